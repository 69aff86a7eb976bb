/*
 * Opens whole editors through EditorHarness and checks when they ask for passes, what those passes
 * paint, and whether OpenGL or software draws the frame. A typical test opens an editor, pumps
 * messages until a pass has come or the editor is quiet, notes some counters or a picture, causes
 * one change and compares. The tests reach into the editor through static hooks in
 * KilnEditorSeams, so a hook that must affect the first frame is set before the editor is opened,
 * and the fixture clears the hooks after each test. Where the display gives no OpenGL, tests skip
 * themselves or leave out their OpenGL half. Pixel checks read frames from FrameCapture for OpenGL
 * and from the CPU frame for software.
 */
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "gui/editor/window/KilnEditorFaults.h"
#include "gui/editor/frame/KilnEditorFrameGL.h"
#include "gui/controls/modal/KilnModalViewer.h"
#include "gui/foundation/components/KilnSkiaComponent.h"
#include "gui/foundation/components/KilnTooltipClient.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/sketch/KilnSketchAbstract.h"

#include "ExpectedOpenGL.h"
#include "FrameCapture.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/JuceImagePng.h"
#include "support/SolidPainter.h"
#include "support/TempConfigHome.h"
#include "support/XTestInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{
using juce::KilnAudioProcessorEditor;
using juce::KilnEditorSeams;
using swivel_test::EditorHarness;
using swivel_test::FrameCapture;
using swivel_test::pumpUntil;
using Step = KilnEditorFaults::Step;
namespace Prefs = juce::KilnUserPrefs;

/** Pumps messages for `milliseconds`. */
void pumpFor (int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
    // The deadline is the condition itself, so messages and timers go on being handled for the
    // whole time; a plain sleep would hold up the thread that has to deliver them.
    pumpUntil ([&] { return std::chrono::steady_clock::now() >= end; });
}

/** Passes begun and ended, counted through the editor's seams. */
std::atomic<int> settlePassesBegun { 0 }, settlePassesEnded { 0 };

/** Ticks that must run in a quiet stretch of 300 ms (about eighteen do at
    the editor's 60 Hz). */
constexpr uint64_t minimumTicksWhileQuiet = 10;

/** Pumps until no pass runs and neither a pass nor a request has come for
    300 ms while the editor's ticks ran (every pass asked for has ended);
    false after 20 s without such a stretch. Counts passes through the pass seams, which it sets. */
bool waitUntilSettled (KilnAudioProcessorEditor& editor)
{
    // These replace whatever pass hooks were set, so a test with hooks of its own must set them
    // after this call, and they stay in place until TearDown(). The two counts are not reset
    // between calls or tests, so they mean something only when compared with each other or with an
    // earlier reading. They are atomic because an OpenGL pass can run on another thread than the
    // one pumping here.
    KilnEditorSeams::passStarting = [] (KilnAudioProcessorEditor&) { ++settlePassesBegun; };
    KilnEditorSeams::passEnded = [] (KilnAudioProcessorEditor&) { ++settlePassesEnded; };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    while (std::chrono::steady_clock::now() < giveUp)
    {
        // All readings are taken before the 300 ms, so whatever happens in that stretch shows as a
        // difference after it. A failed stretch is simply followed by another with fresh readings.
        const auto passes = editor.getRenderPass().getCompletedPasses(), requests = editor.getPassScheduler().getRepaintsRequested();
        // Guards against a stalled message thread, which would look just like a quiet editor: with
        // 100 ticks started here, at least 110 must have started when the stretch ends.
        const auto ticks = editor.getPassScheduler().getTicksStarted();
        // Compared on its own because a pass that began in the stretch and is still running has
        // not yet raised the count of completed passes.
        const int begun = settlePassesBegun.load();
        pumpFor (300);
        // A pass that began before the seams were set counts only its end:
        // a pass runs while fewer have ended than begun.
        if (editor.getRenderPass().getCompletedPasses() == passes && editor.getPassScheduler().getRepaintsRequested() == requests
            && settlePassesBegun.load() == begun && settlePassesEnded.load() >= settlePassesBegun.load()
            && editor.getPassScheduler().getTicksStarted() >= ticks + minimumTicksWhileQuiet)
            return true;
    }
    return false;
}

// Holds what the tests share: the temporary configuration and the static hooks. googletest builds
// a new object of this class for each test, so nothing stored in it carries over to the next one;
// the hooks are static and would, which is why they are cleared by hand.
class EditorFrame : public ::testing::Test
{
protected:
    // Set before the test body runs, so FrameCapture hears of frames from the first one the editor
    // draws.
    void SetUp() override { KilnEditorSeams::frameDrawn = &FrameCapture::onFrameDrawn; }

    // The harness is a local of the test body and is gone by now, so no editor of this test runs
    // while the hooks are cleared. A hook left behind would act on the next test's editor: a
    // passMayDraw that returns false, for one, would keep it from drawing with OpenGL. A new seam
    // used in this file needs its line here too.
    void TearDown() override
    {
        KilnEditorSeams::frameDrawn = nullptr;
        KilnEditorSeams::passStarting = nullptr;
        KilnEditorSeams::passEnded = nullptr;
        KilnEditorSeams::beforeLayoutPaint = nullptr;
        KilnEditorSeams::glLoader = nullptr;
        KilnEditorSeams::passMayDraw = nullptr;
        KilnEditorSeams::sketchHostReady = nullptr;
    }

    // As a member it is built before SetUp() and destroyed after TearDown(), so it spans the whole
    // test, including the preferences some tests write before they open an editor.
    TempConfigHome configHome;
};

//==============================================================================
TEST_F (EditorFrame, ASettledEditorAsksForNoPassAndAScaleChangeRepaintsTheBackgroundOnce)
{
    if (! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    ASSERT_TRUE (harness.waitForPasses (1));
    ASSERT_TRUE (waitUntilSettled (editor));

    // Read only once the editor has settled, since late passes from opening it would otherwise be
    // counted as idle work. At 60 Hz the 500 ms below span about thirty ticks, and none of them
    // may raise any of the three counts.
    const auto requested = editor.getPassScheduler().getRepaintsRequested();
    const auto passes = editor.getRenderPass().getCompletedPasses();
    const auto paints = editor.getRenderPass().getBackgroundPaints();
    EXPECT_GE (paints, 1u);
    pumpFor (500);
    EXPECT_EQ (editor.getPassScheduler().getRepaintsRequested(), requested) << "an idle editor asked for passes";
    EXPECT_EQ (editor.getRenderPass().getCompletedPasses(), passes);
    EXPECT_EQ (editor.getRenderPass().getBackgroundPaints(), paints);

    // A new scale makes the painted background the wrong size, so it has to be painted again. The
    // final count is read after the editor has settled once more, so a second, needless paint in a
    // later pass would fail the test as well.
    harness.setHostScaleFactor (2.0f);
    ASSERT_TRUE (harness.waitForPasses (1));
    EXPECT_TRUE (waitUntilSettled (editor)) << "the editor did not settle again";
    EXPECT_EQ (editor.getRenderPass().getBackgroundPaints(), paints + 1);
}

/** Pumps until the editor has asked for no pass (on either path) for 300
    ms while its ticks ran; false after 20 s without such a stretch. */
bool waitUntilNoPassIsAsked (KilnAudioProcessorEditor& editor)
{
    // Weaker than waitUntilSettled(): it sets no hooks, so a test's own stay in place, and it does
    // not notice a pass that is still running. Use it where only the asking matters.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    while (std::chrono::steady_clock::now() < giveUp)
    {
        const auto requests = editor.getPassScheduler().getRepaintsRequested();
        const auto ticks = editor.getPassScheduler().getTicksStarted();
        pumpFor (300);
        // Ticks that stalled on a loaded machine asked for nothing either.
        if (editor.getPassScheduler().getRepaintsRequested() == requests
            && editor.getPassScheduler().getTicksStarted() >= ticks + minimumTicksWhileQuiet)
            return true;
    }
    return false;
}

/** Whether the editor asks for a pass within `milliseconds`. */
bool asksForAPassWithin (KilnAudioProcessorEditor& editor, int milliseconds)
{
    const auto requests = editor.getPassScheduler().getRepaintsRequested();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
    // pumpUntil() ends with true for a request and for the deadline alike, so the second
    // comparison decides which it was. The answer yes comes as soon as a request is made; the
    // answer no takes the whole time.
    return pumpUntil ([&] { return editor.getPassScheduler().getRepaintsRequested() > requests || std::chrono::steady_clock::now() >= end; })
           && editor.getPassScheduler().getRepaintsRequested() > requests;
}

TEST_F (EditorFrame, BlocksThatLeaveTheGoniometerAsItIsAskForNoPassNoiseAndAParameterMoveDo)
{
    using swivel_test::TestSignal;
    EditorHarness harness (TestSignal::silence);
    auto& editor = harness.openEditor();
    ASSERT_TRUE (harness.waitForPassesOnEitherPath (1));
    ASSERT_TRUE (pumpUntil ([&] { return editor.getSketchHost().isSketchPresent(); }));

    ASSERT_TRUE (waitUntilNoPassIsAsked (editor)) << "silence after the afterglow kept asking for passes";
    // Without this count a quiet editor would prove little, as it might be quiet because no blocks
    // reached it. The count must rise during the same 400 ms in which no pass is asked for.
    const auto fed = harness.blocksFed();
    EXPECT_FALSE (asksForAPassWithin (editor, 400));
    EXPECT_GT (harness.blocksFed(), fed) << "silence went on flowing";

    harness.signal.store (TestSignal::noise);
    EXPECT_TRUE (asksForAPassWithin (editor, 2000)) << "noise changes the goniometer";
    harness.signal.store (TestSignal::silence);
    // The editor has to be at rest again before the parameter moves; otherwise a request made for
    // the fading noise would be taken for one made by the move.
    ASSERT_TRUE (waitUntilNoPassIsAsked (editor)) << "the afterglow of the noise never came to rest";

    auto& parameter = harness.processor->getKilnParameter (5);
    // The new value lies on the other side of the middle, so the move is at least a quarter of the
    // range and never leaves the value as it was: 0.3 becomes 0.75, and 0.5 becomes 0.25.
    parameter.setValueNotifyingHost (parameter.getValue() < 0.5f ? 0.75f : 0.25f);
    EXPECT_TRUE (asksForAPassWithin (editor, 1000)) << "a parameter move draws at once";
    EXPECT_TRUE (waitUntilNoPassIsAsked (editor)) << "the move's glide never ended";
}

/** A forced-only layer sketch over the goniometer's area whose draw layer
    each frame leaves dirty (not forced): only the sketch's full redraw,
    once a second, draws it. */
class FullRedrawLayer : public LYRSketch
{
public:
    FullRedrawLayer() : LYRSketch (4)
    {
        // The callback keeps a bare pointer to this object, so the layer must outlive every sketch
        // that draws it and must not be copied. The tests hold it in a shared_ptr, of which the
        // factory keeps a copy.
        setDrawLayer (0, [this] (SkCanvas*) { ++draws; });
        forcedOnly = true;
    }

    // Marks the layer again at each advance, so it is dirty once more after a full redraw has
    // drawn it.
    void advance (float) override { layers[0].redrawState = dirty; }

    // Raised where the layer is drawn, which can be the OpenGL thread, and read by the test while
    // it pumps.
    std::atomic<int> draws { 0 };
};

/** The layer the sketch factory installed by useFullRedrawLayerSketch() adds. */
std::shared_ptr<FullRedrawLayer> fullRedrawLayer;

/** Makes the next editor's sketch host build sketches of fullRedrawLayer
    alone, before any pass of the editor's can build the product's sketch. */
void useFullRedrawLayerSketch()
{
    // fullRedrawLayer must be filled before the editor opens, because the factory copies the
    // pointer when this hook runs. Changing the global afterwards does not reach a host that
    // already has its factory.
    KilnEditorSeams::sketchHostReady = [] (KilnSketchPublic& host) {
        host.sketchFactory = [layer = fullRedrawLayer] (const KilnSketchAbstract::Setup& setup, const ForgeSketchAudioParams&,
                                                        const std::shared_ptr<MeterMessaging>&) {
            // Each sketch the factory builds gets the same layer object, so the count of draws
            // runs on even if the host builds its sketch anew.
            auto sketch = std::make_unique<KilnSketchAbstract> (setup);
            sketch->addSketch (layer);
            return sketch;
        };
    };
}

TEST_F (EditorFrame, ALayerLeftForTheFullRedrawIsDrawnByOnePassWithinTheSecond)
{
    // The order matters: first the layer, then the hook that hands it on, then the editor whose
    // sketch host runs the hook.
    fullRedrawLayer = std::make_shared<FullRedrawLayer>();
    const auto layer = fullRedrawLayer;
    useFullRedrawLayerSketch();
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    ASSERT_TRUE (pumpUntil ([&] { return layer->draws.load() > 0; })) << "the first full redraw";
    ASSERT_TRUE (waitUntilNoPassIsAsked (editor));

    // A pass advances the layer, which waits dirty for the next full redraw.
    // Passes, not requests: a pass asked for and not yet started is asked
    // for again after a few milliseconds. On a loaded machine the context
    // may have begun the pass before the second request and then runs one
    // more; a layer kept waiting would cost a pass at every tick instead.
    const int draws = layer->draws.load();
    // The test runs with and without OpenGL, so it adds the passes of both paths; whichever path
    // is in use raises the sum.
    const auto passesOnEitherPath = [&] { return editor.getRenderPass().getCompletedPasses() + editor.getCPUFrame().getPasses(); };
    const auto passes = passesOnEitherPath();
    editor.getPassScheduler().requestPass();
    // Longer than the one second between two full redraws and shorter than two seconds, so one
    // full redraw falls due after the pass asked for above.
    pumpFor (1500);
    EXPECT_EQ (layer->draws.load() - draws, 1) << "drawn at the full redraw";
    EXPECT_LE (passesOnEitherPath() - passes, 3u) << "one pass asked for, and one for the full redraw";
    EXPECT_TRUE (waitUntilNoPassIsAsked (editor));
}

/** The centre, in screen pixels, of a shown component of `parent`'s that
    has a tip to show on hover and is the component found there; the origin when there is
    none. */
juce::Point<int> tippedComponentCentre (juce::Component& parent)
{
    // Searches depth first in child order and stops at the first match. A hidden child is passed
    // over together with everything inside it.
    for (auto* child : parent.getChildren())
    {
        if (! child->isShowing())
            continue;
        const auto centre = child->getLocalBounds().getCentre();
        const auto* client = dynamic_cast<KilnTooltipClient*> (child);
        // The last condition refuses a component whose centre is covered by a child of its own, or
        // which does not take the pointer there: hovering at that point would reach something
        // other than the component with the tip.
        if (client != nullptr && client->getStoredTooltip().isNotEmpty() && child->getComponentAt (centre) == child)
            return child->localPointToGlobal (centre);
        // The origin stands for no match, so a branch without a tip lets the search go on with the
        // next child.
        if (const auto inside = tippedComponentCentre (*child); inside != juce::Point<int>())
            return inside;
    }
    return {};
}

TEST_F (EditorFrame, TheTooltipWindowLivesOnlyWhileThePointerIsOverTheEditorAndStillShowsTips)
{
    swivel_test::XTestInput pointer;
    if (! pointer.isAvailable())
        GTEST_SKIP() << "the display has no test extension";
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    // The bottom right corner of a rectangle lies just past its last pixel, so one is taken off
    // each way: a 1920 by 1080 screen at the origin gives (1919, 1079).
    const auto outside = screen.getBottomRight() - juce::Point<int> (1, 1);
    ASSERT_FALSE (editor.getScreenBounds().contains (outside));
    const auto tipped = tippedComponentCentre (editor);
    ASSERT_NE (tipped, juce::Point<int>()) << "nothing gives a tip";

    // The pointer may start anywhere, so it is first sent away from the editor. Only when the
    // window is known to be gone does its later presence show that the pointer brought it.
    pointer.moveTo (outside.x, outside.y);
    EXPECT_TRUE (pumpUntil ([&] { return editor.getTooltipWindow() == nullptr; })) << "kept with the pointer elsewhere";

    // JUCE shows tips only in the process that has the keyboard focus.
    editor.getTopLevelComponent()->toFront (true);
    ASSERT_TRUE (pumpUntil ([] { return juce::Process::isForegroundProcess(); }));
    pointer.moveTo (tipped.x, tipped.y);
    EXPECT_TRUE (pumpUntil ([&] {
        // Fetched anew at each turn, because the editor makes and removes this window as the
        // pointer comes and goes; a pointer kept from an earlier turn could point at a window that
        // no longer exists.
        const auto* window = editor.getTooltipWindow();
        return window != nullptr && window->isVisible();
    })) << "no tip shown";

    pointer.moveTo (outside.x, outside.y);
    EXPECT_TRUE (pumpUntil ([&] { return editor.getTooltipWindow() == nullptr; })) << "kept after the pointer left";
}

TEST_F (EditorFrame, AParameterChangeReachesTheSketchSlotAndAskForAPass)
{
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    pumpFor (100);
    const auto requested = editor.getPassScheduler().getRepaintsRequested();
    const auto passesOnEitherPath = [&] { return editor.getRenderPass().getCompletedPasses() + editor.getCPUFrame().getPasses(); };
    // Noted before the parameter moves, so that a pass which has already taken the raised flag can
    // still be recognised below by the higher count.
    const auto passesBefore = passesOnEitherPath();

    auto& parameter = harness.processor->getKilnParameter (5);
    const float target = parameter.getValue() < 0.5f ? 0.75f : 0.25f;
    parameter.setValueNotifyingHost (target);
    // The pair holds the parameter's plain value second and its UI value first. The comparison is
    // with what the parameter reports and not with the target, so it still holds if the parameter
    // adjusts the value it is given.
    ASSERT_TRUE (pumpUntil ([&] { return editor.getSketchHost().getValue (5).second == parameter.getValue(); }));
    EXPECT_EQ (editor.getSketchHost().getValue (5).first, parameter.getUIValue());
    // The render pass hands the raised flag to the sketch and lowers it; on a
    // slow machine a pass (on either path) may have done so before this check,
    // and may still be running: it is counted when it completes.
    EXPECT_TRUE (pumpUntil ([&] { return editor.getSketchHost().valuesChanged.load() || passesOnEitherPath() > passesBefore; }));
    if (swivel_test::editorRunExpectsOpenGL())
    {
        EXPECT_GE (editor.getPassScheduler().getRepaintsRequested(), requested);
    }
}

TEST_F (EditorFrame, AHostConfigurationCountsAsNewWhenOnlyTheHostSampleRateDiffers)
{
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    pumpFor (50);
    const int taken = editor.getHostConfigurationsTaken();
    ASSERT_GE (taken, 1);
    EXPECT_EQ (editor.getHostConfiguration().sampleRate, EditorHarness::sampleRate);

    // Starts from a copy of the current parameters and changes one field, so any new configuration
    // taken below can come only from the host sample rate.
    auto params = harness.processor->uiParamsForTimer.current();
    params.hostSampleRate = 44100.0;
    harness.processor->uiParamsForTimer.write (params);
    ASSERT_TRUE (pumpUntil ([&] { return editor.getHostConfigurationsTaken() == taken + 1; }));
    EXPECT_EQ (editor.getHostConfiguration().hostSampleRate, 44100.0);

    harness.processor->uiParamsForTimer.write (params); // the same again
    // About six ticks at 60 Hz, time enough for the editor to look at the repeated parameters; the
    // count must stay where the first write left it.
    pumpFor (100);
    EXPECT_EQ (editor.getHostConfigurationsTaken(), taken + 1);
}

//==============================================================================
/** The GL state at the start and at the end of the passes a test watches. */
struct PassStates
{
    // One instance for the whole process, because the hooks are static functions and need a common
    // place for what the start of a pass leaves for its end. The counts are not reset here, so
    // they add up over all the passes watched.
    static PassStates& get()
    {
        static PassStates states;
        return states;
    }

    static void atStart (KilnAudioProcessorEditor&)
    {
        auto& states = get();
        const std::lock_guard lock (states.mutex);
        states.start = KilnEditorFrameGL::readPassState();
        states.started = true;
    }

    static void atEnd (KilnAudioProcessorEditor&)
    {
        auto& states = get();
        const std::lock_guard lock (states.mutex);
        // Lowering the flag while reading it pairs each end with one start. If the hooks are set
        // in the middle of a pass, that end finds false and is left out, and the next start and
        // end make the first pass counted.
        if (! std::exchange (states.started, false))
            return; // the seams were set while this pass was running
        const auto end = KilnEditorFrameGL::readPassState();
        states.mismatches += end == states.start ? 0 : 1;
        ++states.passes;
    }

    // Guards all the fields below: the hooks write them on the thread that runs the pass, while
    // the test reads them on its own.
    std::mutex mutex;
    KilnEditorFrameGL::PassState start;
    bool started = false;
    int passes = 0, mismatches = 0;
};

// How many of the coming layout paints are to throw; at zero or below, none do.
std::atomic<int> layoutPaintsToFail { 0 };

TEST_F (EditorFrame, AThrowingJobOrLayoutPaintSkipsItsStepAndTheGLStateIsGivenBack)
{
    if (! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    ASSERT_TRUE (harness.waitForPasses (1));

    auto& states = PassStates::get();
    KilnEditorSeams::passStarting = &PassStates::atStart;
    KilnEditorSeams::passEnded = &PassStates::atEnd;
    KilnEditorSeams::beforeLayoutPaint = [] {
        // fetch_sub gives the value from before the subtraction. Set to 1, the first paint gets 1
        // and throws, the next gets 0 and goes on, and later ones get negative numbers and go on
        // too.
        if (layoutPaintsToFail.fetch_sub (1) > 0)
            throw std::runtime_error ("layout paint failed");
    };
    layoutPaintsToFail = 1;
    // The failure counts belong to the process and not to this editor, so the checks compare them
    // with the values noted here instead of expecting a fixed number.
    const auto failures = [] (Step step) { return KilnEditorFaults::getFailures (step); };
    const auto timerFailures = failures (Step::timerJob), renderFailures = failures (Step::renderJob),
               paintFailures = failures (Step::layoutPaint);

    static std::atomic<bool> timerJobAfterRan { false }, renderJobAfterRan { false };
    // Static variables keep their values if the test is run again in the same process, so they are
    // lowered by hand before any job is pushed.
    timerJobAfterRan = renderJobAfterRan = false;
    auto& processor = *harness.processor;
    // In both queues the job that throws goes in ahead of the one that sets a flag. The flag thus
    // shows that the exception cost one job and not the rest of the queue.
    ASSERT_TRUE (processor.editorTimerQueue.push ([] (KilnAudioProcessorEditor*) { throw std::runtime_error ("timer job"); }));
    ASSERT_TRUE (processor.editorTimerQueue.push ([] (KilnAudioProcessorEditor*) { timerJobAfterRan = true; }));
    ASSERT_TRUE (processor.editorRenderQueue.push ([] (KilnAudioProcessorEditor*) { throw std::logic_error ("render job"); }));
    ASSERT_TRUE (processor.editorRenderQueue.push ([] (KilnAudioProcessorEditor*) { renderJobAfterRan = true; }));

    harness.setHostScaleFactor (1.5f);       // the background must be painted again
    ASSERT_TRUE (harness.waitForPasses (4)); // the first may have begun before the seams were set
    EXPECT_TRUE (timerJobAfterRan.load());
    EXPECT_TRUE (renderJobAfterRan.load());
    EXPECT_EQ (failures (Step::timerJob), timerFailures + 1);
    EXPECT_EQ (failures (Step::renderJob), renderFailures + 1);
    EXPECT_EQ (failures (Step::layoutPaint), paintFailures + 1);
    // After three failures in three different steps, the pass must still count as completed and
    // the editor must still be drawing with OpenGL.
    EXPECT_EQ (editor.getRenderPass().getRenderStatus(), KilnEditorRenderPass::passCompleted);
    EXPECT_TRUE (editor.isOpenGLAttached());

    KilnEditorSeams::passStarting = nullptr;
    KilnEditorSeams::passEnded = nullptr;
    // A pass may still be inside one of the two hooks, which clearing them does not stop, so the
    // counts are read under the lock.
    const std::lock_guard lock (states.mutex);
    // Four passes were awaited, less the one that may have begun before the hooks were set.
    EXPECT_GE (states.passes, 3);
    EXPECT_EQ (states.mismatches, 0) << "viewport or blending not given back";
}

//==============================================================================
// The GL check, on a display whose version text the test chooses: the
// registration names the text (SWIVEL_TEST_GL_VERSION), whether the editor
// must draw with it (SWIVEL_EXPECT_GL_DRAWS) and optionally a locale.
const char* chosenGLVersion = nullptr;
using GLGetStringFunction = const unsigned char* (*) (unsigned int);
// Filled by loaderWithChosenVersion() when glGetString is looked up, and used for all texts except
// the version.
GLGetStringFunction realGLGetString = nullptr;

int linesContaining (const std::string& text, const std::string& part)
{
    // Counts lines and not occurrences: a line that holds the part twice adds one.
    int count = 0;
    std::istringstream lines (text);
    for (std::string line; std::getline (lines, line);)
        count += line.find (part) != std::string::npos ? 1 : 0;
    return count;
}

const unsigned char* glGetStringWithChosenVersion (unsigned int name)
{
    constexpr unsigned int versionName = 0x1F02; // GL_VERSION
    // Replaces the version text alone. The other texts still come from the real driver, so the
    // version is the one thing that changes what the editor decides.
    if (name == versionName)
        return reinterpret_cast<const unsigned char*> (chosenGLVersion);
    return realGLGetString (name);
}

void* loaderWithChosenVersion (const char* name)
{
    void* real = juce::OpenGLHelpers::getExtensionFunction (name);
    if (std::strcmp (name, "glGetString") != 0)
        return real;
    // Stored before the replacement is handed out, because the replacement calls it. All other
    // functions are passed on as they were found.
    realGLGetString = reinterpret_cast<GLGetStringFunction> (real);
    return reinterpret_cast<void*> (&glGetStringWithChosenVersion);
}

TEST_F (EditorFrame, TheVersionTextOfTheContextDecidesWhetherTheEditorDrawsWithOpenGL)
{
    chosenGLVersion = std::getenv ("SWIVEL_TEST_GL_VERSION");
    if (chosenGLVersion == nullptr || ! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "run by the registrations that choose a version text";
    const char* locale = std::getenv ("SWIVEL_TEST_LOCALE");
    if (locale != nullptr)
    {
        if (std::setlocale (LC_ALL, locale) == nullptr)
            GTEST_SKIP() << "the locale " << locale << " was not made (Debian's locale sources missing?)";
        // atof() follows the locale: where the decimal sign is a comma it stops at the point and
        // reads "3.2" as 3. This shows that the locale is one in which reading the version text
        // that way would go wrong.
        ASSERT_LT (std::atof ("3.2"), 3.2) << "the locale reads no comma decimals";
    }
    // A registration that sets the version text must set this variable too, since a string cannot
    // be made from a null pointer. Any value other than 1 means that the editor must turn to
    // software.
    const bool mustDraw = std::string (std::getenv ("SWIVEL_EXPECT_GL_DRAWS")) == "1";
    // Set before the harness is made, so the context of this editor looks its functions up through
    // the replacement.
    KilnEditorSeams::glLoader = &loaderWithChosenVersion;

    // Starts before the editor opens, as the reason for leaving OpenGL is written while it starts
    // up.
    testing::internal::CaptureStderr();
    EditorHarness harness;
    auto& editor = harness.openEditor();
    if (mustDraw)
    {
        EXPECT_TRUE (harness.waitForPasses (3)) << chosenGLVersion;
        EXPECT_EQ (editor.getRenderPass().getRenderStatus(), KilnEditorRenderPass::passCompleted);
        EXPECT_TRUE (editor.isOpenGLAttached());
    }
    else
    {
        EXPECT_TRUE (pumpUntil ([&] { return ! editor.isOpenGLAttached(); })) << chosenGLVersion;
        EXPECT_EQ (editor.getRenderPass().getRenderStatus(), KilnEditorRenderPass::gpuUnusable);
        EXPECT_EQ (editor.getRenderPass().getCompletedPasses(), 0u);
        // The same frame in software, and why, once.
        EXPECT_TRUE (pumpUntil ([&] { return editor.getCPUFrame().getFramesComposed() > 0; }));
        EXPECT_TRUE (editor.isOnCPUPath());
        EXPECT_TRUE (editor.getCPUFrame().getNotice().isShown());
        EXPECT_TRUE (editor.getCPUFrame().getNotice().getText().contains ("3.2")) << editor.getCPUFrame().getNotice().getText();
        // Losing OpenGL must not hold up the processor: more than ten further blocks have to go
        // through after the editor has turned to software.
        const auto fed = harness.blocksFed();
        EXPECT_TRUE (pumpUntil ([&] { return harness.blocksFed() > fed + 10; })) << "the audio stopped";
    }
    const auto written = testing::internal::GetCapturedStderr();
    if (! mustDraw)
    {
        // Exactly one line, so neither silence nor a message repeated at each attempt to draw
        // passes.
        EXPECT_EQ (linesContaining (written, "needs OpenGL 3.2 or later"), 1) << written;
    }
    // The locale belongs to the whole process. "C" is the one a program starts with, so later
    // tests in the same run read numbers as usual.
    std::setlocale (LC_ALL, "C");
}

//==============================================================================
TEST_F (EditorFrame, PicturesOfTheWholeEditorLightAndDarkPaneOpenAndClosedAtOneAndTwo)
{
    if (! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    for (const bool dark : { false, true })
        for (const bool paneOpen : { false, true })
        {
            {
                // The inner scope ends the registry's life before the harness is made, so the
                // settings are written by the time the editor opens.
                Prefs::PrefRegistry preferences;
                preferences.darkMode.setValue (dark ? Prefs::DarkMode::on : Prefs::DarkMode::off);
                preferences.alwaysOpenAdvPane.setValue (paneOpen);
            }
            EditorHarness harness (swivel_test::TestSignal::silence, false);
            auto& editor = harness.openEditor();
            ASSERT_TRUE (harness.waitForPasses (1));
            for (const float factor : { 1.0f, 2.0f })
            {
                harness.setHostScaleFactor (factor);
                auto& capture = FrameCapture::get();
                const auto name = std::string ("editor-gl-") + (dark ? "dark" : "light") + (paneOpen ? "-pane-open" : "-pane-closed")
                                  + "-" + std::to_string (int (factor * 100));
                // Asks for a frame by its width, because the next frame drawn after a change of
                // scale may still have the old size. The picture of the dark editor with the pane
                // open at factor 2 is named editor-gl-dark-pane-open-200.
                ASSERT_TRUE (capture.takeFrameOfWidth (editor, int (std::lround (editor.getWidth() * factor)))) << name;
                EXPECT_TRUE (swivel_test::writeJuceImagePng (capture.image(), name));
            }
        }
}
} // namespace

namespace
{
/** The editor's sidebar, a known purple, at (420, 200) editor units, between its buttons. */
void expectSidebarPurple (const juce::Image& frame, float scale, const std::string& what)
{
    // The point is scaled to the frame: at scale 2 it is pixel (840, 400). In this purple blue is
    // well above red, so if the two channels were swapped, the check below would see red above
    // blue and fail.
    const auto colour = frame.getPixelAt (int (420 * scale), int (200 * scale));
    EXPECT_GT (int (colour.getBlue()), int (colour.getRed()) + 40) << what << ": red and blue swapped?";
    EXPECT_EQ (colour.getAlpha(), 255) << what;
}

int largestChannelDifference (juce::Colour a, juce::Colour b)
{
    // Takes the largest of the three differences and not their sum, and leaves alpha out: (10, 10,
    // 10) against (14, 9, 10) gives 4.
    return std::max ({ std::abs (int (a.getRed()) - int (b.getRed())), std::abs (int (a.getGreen()) - int (b.getGreen())),
                       std::abs (int (a.getBlue()) - int (b.getBlue())) });
}

/** The share of pixels whose channels differ by more than `levels`. */
double shareDifferent (const juce::Image& a, const juce::Image& b, int levels)
{
    // Walks over the size of the first image, so both must have the same size, which the caller
    // checks first. For an empty image the divisor is 1 and the share 0.
    int different = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            different += largestChannelDifference (a.getPixelAt (x, y), b.getPixelAt (x, y)) > levels ? 1 : 0;
    return double (different) / double (std::max (1, a.getWidth() * a.getHeight()));
}

/** The bottom strip, one colour from the window's left edge across the
    sidebar (the caption in the pane's part of it starts further right),
    at a host factor: no darker column where the strip's fills meet. */
void expectStripWithoutSeams (const juce::Image& frame, float factor, const std::string& what)
{
    // At factor 1.25 this is row 497 (from 497.5) and the check ends before column 575. The first
    // pixel of the row gives the colour that all the others must match within two levels.
    const int y = int (398.0f * factor);
    const int end = std::min (frame.getWidth(), int (460.0f * factor));
    const auto strip = frame.getPixelAt (0, y);
    int seams = 0;
    // The count goes up for each column that differs, but only the first one is reported, so a
    // wide fault gives one message and not hundreds.
    for (int x = 0; x < end; ++x)
        if (const auto colour = frame.getPixelAt (x, y); largestChannelDifference (colour, strip) > 2 && seams++ == 0)
            ADD_FAILURE() << what << ": column " << x << " is " << colour.toDisplayString (false) << ", the strip "
                          << strip.toDisplayString (false);
    EXPECT_EQ (seams, 0) << what;
}

bool everyPixelOpaque (const juce::Image& frame)
{
    // An empty image counts as opaque, so the callers first make sure that the frame has the size
    // they expect.
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x)
            if (frame.getPixelAt (x, y).getAlpha() != 255)
                return false;
    return true;
}
} // namespace

TEST_F (EditorFrame, WithoutOpenGLTheSameFrameIsComposedInSoftwareAndTheNoticeSaysWhyUntilClicked)
{
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    // Stays invalid where there is no OpenGL; the comparison of the two paths further down is then
    // left out.
    juce::Image glFrame;
    if (swivel_test::editorRunExpectsOpenGL())
    {
        ASSERT_TRUE (harness.waitForPasses (1));
        auto& capture = FrameCapture::get();
        // The OpenGL frame must be taken before the switch, after which the context is no longer
        // attached. On a display without OpenGL the editor has to reach the software path without
        // that call.
        ASSERT_TRUE (capture.takeNextFrame (editor));
        glFrame = capture.image();
        expectSidebarPurple (glFrame, 1.0f, "GL");
        editor.drawWithoutOpenGL ("The test draws without OpenGL.");
    }
    ASSERT_TRUE (pumpUntil ([&] { return editor.getCPUFrame().getFramesComposed() > 0; }));
    EXPECT_TRUE (editor.isOnCPUPath());
    EXPECT_FALSE (editor.isOpenGLAttached());
    EXPECT_TRUE (editor.getCPUFrame().getNotice().isShown());

    // The first 300 ms let the editor come to rest after the switch, and the second 300 ms are the
    // ones measured.
    pumpFor (300);
    const auto composed = editor.getCPUFrame().getFramesComposed();
    pumpFor (300);
    EXPECT_EQ (editor.getCPUFrame().getFramesComposed(), composed) << "a settled editor composed frames";

    auto frame = editor.getCPUFrame().copyShownFrame();
    ASSERT_EQ (frame.getWidth(), editor.getWidth());
    ASSERT_EQ (frame.getHeight(), editor.getHeight());
    expectSidebarPurple (frame, 1.0f, "CPU");
    EXPECT_TRUE (everyPixelOpaque (frame));
    EXPECT_TRUE (swivel_test::writeJuceImagePng (frame, "editor-cpu-light-pane-closed-100"));
    if (glFrame.isValid())
    {
        ASSERT_EQ (glFrame.getBounds(), frame.getBounds());
        // Edges and text may come out slightly different on the two paths, so a pixel counts only
        // when a channel is more than four levels off, and fewer than one in a hundred may be.
        EXPECT_LT (shareDifferent (glFrame, frame, 4), 0.01) << "the CPU frame differs from the GL frame";
    }
    EXPECT_TRUE (swivel_test::writeJuceImagePng (editor.createComponentSnapshot (editor.getLocalBounds()),
                                                 "editor-cpu-notice"));

    harness.setHostScaleFactor (2.0f);
    // The shown frame keeps its old size until one has been composed at the new scale, so the
    // width tells when the new one is there.
    ASSERT_TRUE (pumpUntil ([&] { return editor.getCPUFrame().copyShownFrame().getWidth() == 2 * editor.getWidth(); }));
    frame = editor.getCPUFrame().copyShownFrame();
    EXPECT_EQ (frame.getHeight(), 2 * editor.getHeight());
    expectSidebarPurple (frame, 2.0f, "CPU at 2");
    EXPECT_TRUE (everyPixelOpaque (frame));
    EXPECT_TRUE (swivel_test::writeJuceImagePng (frame, "editor-cpu-light-pane-closed-200"));

    auto& notice = editor.getCPUFrame().getNotice();
    // The miss comes first, because the hit below hides the notice and leaves nothing to miss.
    EXPECT_FALSE (notice.click ({ 10.0f, 10.0f })) << "a click elsewhere hides nothing";
    EXPECT_TRUE (notice.click (notice.getArea().getCentre()));
    EXPECT_FALSE (notice.isShown());
}

TEST_F (EditorFrame, AtFractionalScalesEveryPixelOfTheComposedFrameIsOpaqueOnBothPaths)
{
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    const float factors[] { 1.25f, 1.5f, 1.75f };
    if (swivel_test::editorRunExpectsOpenGL())
    {
        ASSERT_TRUE (harness.waitForPasses (1));
        for (const float factor : factors)
        {
            harness.setHostScaleFactor (factor);
            auto& capture = FrameCapture::get();
            // The frame's width is rounded up: an editor 501 units wide at 1.25 needs 626.25 and
            // gets 627 pixels. The last column is then covered only in part, which is where a
            // pixel that is not opaque would show.
            ASSERT_TRUE (capture.takeFrameOfWidth (editor, int (std::ceil (float (editor.getWidth()) * factor)))) << factor;
            EXPECT_TRUE (everyPixelOpaque (capture.image())) << "GL at " << factor;
            expectStripWithoutSeams (capture.image(), factor, "GL at " + std::to_string (factor));
        }
        editor.drawWithoutOpenGL ("The test draws without OpenGL.");
    }
    for (const float factor : factors)
    {
        harness.setHostScaleFactor (factor);
        const int width = int (std::ceil (float (editor.getWidth()) * factor));
        // After the OpenGL half the scale is still 1.75, so without this wait the first check
        // could look at a frame of another factor.
        ASSERT_TRUE (pumpUntil ([&] { return editor.getCPUFrame().copyShownFrame().getWidth() == width; })) << factor;
        EXPECT_TRUE (everyPixelOpaque (editor.getCPUFrame().copyShownFrame())) << "CPU at " << factor;
        expectStripWithoutSeams (editor.getCPUFrame().copyShownFrame(), factor, "CPU at " + std::to_string (factor));
    }
}

TEST_F (EditorFrame, AChangedControlRepaintsOnlyItsOwnPixelsAndNotTheBackground)
{
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    KilnSkiaComponent changing, steady;
    auto changingPainter = std::make_shared<swivel_test::SolidPainter> (0xff3366cc);
    auto steadyPainter = std::make_shared<swivel_test::SolidPainter> (0xffcc6633);
    changing.setPainter (changingPainter);
    steady.setPainter (steadyPainter);
    // The two lie side by side with a gap: the first ends before 117 and the second starts at 140.
    // An area repainted for one therefore does not reach the other unless it is larger than the
    // component.
    changing.setBounds (20, 120, 97, 60);
    steady.setBounds (140, 120, 97, 60);
    editor.getRootLayer().addAndMakeVisible (changing);
    editor.getRootLayer().addAndMakeVisible (steady);
    ASSERT_TRUE (pumpUntil ([&] { return changingPainter->paints > 0 && steadyPainter->paints > 0; }));
    // Both painters have painted once by now; the extra time lets further passes from opening the
    // editor and adding the components go by, so the counts noted next stand still.
    pumpFor (300);

    const int changingPaints = changingPainter->paints, steadyPaints = steadyPainter->paints;
    const auto backgroundPaints = editor.getRenderPass().getBackgroundPaints();
    changing.getScaffold()->markDirty();
    ASSERT_TRUE (pumpUntil ([&] { return changingPainter->paints > changingPaints; }));
    // Gives a second, needless paint the time to show before the exact counts are compared.
    pumpFor (300);
    EXPECT_EQ (changingPainter->paints, changingPaints + 1);
    EXPECT_EQ (steadyPainter->paints, steadyPaints);
    EXPECT_EQ (editor.getRenderPass().getBackgroundPaints(), backgroundPaints);

    // The root layer does not own the components, which are locals of this test, so they are taken
    // out before they are destroyed.
    editor.getRootLayer().removeChildComponent (&changing);
    editor.getRootLayer().removeChildComponent (&steady);
}

TEST_F (EditorFrame, WithoutAFirstOpenGLFrameWithinTwoSecondsOfShowingTheEditorDrawsInSoftware)
{
    if (! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    // The context itself works, but no pass may draw, so the first frame stays out and the time
    // limit is what moves the editor to software.
    KilnEditorSeams::passMayDraw = [] { return false; };
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    // Noted before the editor opens, and so before it is shown. That can only make the measured
    // time longer, so an editor that waits its full two seconds meets the lower bound.
    const auto opened = std::chrono::steady_clock::now();
    auto& editor = harness.openEditor();
    ASSERT_TRUE (pumpUntil ([&] { return editor.isOnCPUPath(); }));
    EXPECT_GE (std::chrono::steady_clock::now() - opened, std::chrono::seconds (2));
    EXPECT_EQ (editor.getRenderPass().getCompletedPasses(), 0u);
    EXPECT_FALSE (editor.isOpenGLAttached());
    EXPECT_TRUE (pumpUntil ([&] { return editor.getCPUFrame().getFramesComposed() > 0; }));
    EXPECT_TRUE (editor.getCPUFrame().getNotice().isShown());
    EXPECT_TRUE (editor.getCPUFrame().getNotice().getText().contains ("2 s")) << editor.getCPUFrame().getNotice().getText();
}

namespace
{
enum class EditorPath
{
    openGL,
    software
};

const char* editorPathName (EditorPath path)
{
    return path == EditorPath::openGL ? "GL" : "CPU";
}

/** The editor's frame on its path, from a pass that began after this call:
    the GL framebuffer read back, or the software frame two passes on. */
juce::Image nextEditorFrame (EditorHarness& harness, EditorPath path)
{
    auto& editor = *harness.editor;
    if (path == EditorPath::openGL)
    {
        auto& capture = FrameCapture::get();
        // Two passes, as the first one counted may already have been running. On failure the
        // function returns an invalid image, which the callers must check for.
        if (! harness.waitForPasses (2) || ! capture.takeNextFrame (editor))
            return {};
        return capture.image();
    }
    // The first pass counted may have begun before this call.
    const auto target = editor.getCPUFrame().getPasses() + 2;
    // A settled editor asks for no passes, so one is requested at each turn or the count might
    // stand still. With 10 passes done the target is 12: the 11th may have begun before the call,
    // but the 12th cannot have.
    if (! pumpUntil ([&] {
            editor.getPassScheduler().requestPass();
            return editor.getCPUFrame().getPasses() >= target;
        }))
        return {};
    return editor.getCPUFrame().copyShownFrame();
}

/** Switches a fresh editor to `path`; false when this display cannot give it. */
bool useEditorPath (KilnAudioProcessorEditor& editor, EditorPath path)
{
    if (path == EditorPath::openGL)
        return swivel_test::editorRunExpectsOpenGL();
    // Works on any display, so the software half of a test runs everywhere; for OpenGL there is
    // nothing to switch, as a fresh editor starts there.
    editor.drawWithoutOpenGL ("The test draws without OpenGL.");
    return true;
}

KilnModalViewer* findModalViewer (KilnAudioProcessorEditor& editor)
{
    for (auto* child : editor.getRootLayer().getChildren())
        if (auto* viewer = dynamic_cast<KilnModalViewer*> (child))
            return viewer;
    return nullptr;
}

/** `over` at `opacity` composited over `under`, per channel. */
juce::Colour blendedOver (juce::Colour over, float opacity, juce::Colour under)
{
    // Rounds to the nearest level: at opacity 0.5, 200 over 100 gives 150, and 51 over 100 gives
    // 75.5 and so 76.
    const auto mix = [opacity] (juce::uint8 a, juce::uint8 b) {
        return juce::uint8 (std::lround (float (a) * opacity + float (b) * (1.0f - opacity)));
    };
    return juce::Colour (mix (over.getRed(), under.getRed()), mix (over.getGreen(), under.getGreen()),
                         mix (over.getBlue(), under.getBlue()));
}

} // namespace

TEST_F (EditorFrame, TheBackgroundShowsThroughTheModalViewersDimmingOnBothPaths)
{
    for (const auto path : { EditorPath::openGL, EditorPath::software })
    {
        // Each path gets an editor of its own, since the software half switches its editor away
        // from OpenGL.
        EditorHarness harness (swivel_test::TestSignal::silence, false);
        auto& editor = harness.openEditor();
        if (! useEditorPath (editor, path))
            continue;
        auto* viewer = findModalViewer (editor);
        ASSERT_NE (viewer, nullptr);
        // The reference for the mixture, so it must be taken before the viewer covers the editor.
        const auto before = nextEditorFrame (harness, path);
        ASSERT_TRUE (before.isValid()) << editorPathName (path);

        viewer->setBounds (editor.getRootLayer().getLocalBounds());
        viewer->presentContent (nullptr, {});
        // At one half both colours weigh the same, so a missing background and a missing dimming
        // would each move the result.
        constexpr float opacity = 0.5f;
        viewer->getPainter().alpha = opacity;
        viewer->getScaffold()->markDirty();
        const auto dimming = juce::Colour (viewer->getScaffold()->findColour (KilnColourIds::brandDeep));
        const auto dimmed = nextEditorFrame (harness, path);
        ASSERT_TRUE (dimmed.isValid()) << editorPathName (path);
        EXPECT_TRUE (swivel_test::writeJuceImagePng (dimmed, std::string ("editor-modal-dimming-") + editorPathName (path)));

        // The sidebar, the main area and the bottom strip: three backgrounds.
        for (const auto point : { juce::Point<int> (420, 30), juce::Point<int> (200, 60), juce::Point<int> (200, 390) })
        {
            const auto under = before.getPixelAt (point.x, point.y);
            const auto expected = blendedOver (dimming, opacity, under);
            const auto shown = dimmed.getPixelAt (point.x, point.y);
            // Three levels leave room for rounding on the two paths and are far less than the loss
            // of either colour would cost, unless the two are nearly equal.
            EXPECT_LE (largestChannelDifference (shown, expected), 3)
                << editorPathName (path) << " at " << point.toString() << ": " << shown.toDisplayString (false)
                << " for " << expected.toDisplayString (false) << " (background " << under.toDisplayString (false) << ")";
        }
        viewer->closeModal();
    }
}

namespace
{
/** Sum of squared luminance steps between neighbouring pixels of `area`
    (editor units) in a frame drawn at `scale`: larger for sharper edges.
    Scaled up by two, a picture's steps each appear in two rows and two
    columns, at most as steep: at most twice the energy. */
double edgeEnergy (const juce::Image& frame, juce::Rectangle<int> area, int scale)
{
    const auto luminance = [&frame] (int x, int y) { return double (frame.getPixelAt (x, y).getPerceivedBrightness()) * 255.0; };
    // The area grows with the scale: (460, 4) with size 80 by 26 becomes (920, 8) with size 160 by
    // 52 at scale 2, so both frames are measured over the same part of the editor.
    const auto pixels = area * scale;
    double energy = 0.0;
    // Stops one short of the edge, so the neighbours to the right and below still lie inside the
    // area.
    for (int y = pixels.getY(); y + 1 < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x + 1 < pixels.getRight(); ++x)
        {
            const double here = luminance (x, y);
            const double right = luminance (x + 1, y) - here, below = luminance (x, y + 1) - here;
            // Squaring is what favours sharp edges: one step of 100 levels adds 10000, while the
            // same rise spread over two steps of 50 adds 5000.
            energy += right * right + below * below;
        }
    return energy;
}
} // namespace

TEST_F (EditorFrame, TheFrameAtTwoIsDrawnAtTwoNotAFrameAtOneScaledUpOnBothPaths)
{
    {
        Prefs::PrefRegistry preferences;
        preferences.alwaysOpenAdvPane.setValue (true);
    }
    for (const auto path : { EditorPath::openGL, EditorPath::software })
    {
        EditorHarness harness (swivel_test::TestSignal::silence, false);
        auto& editor = harness.openEditor();
        if (! useEditorPath (editor, path))
            continue;
        ASSERT_TRUE (editor.getAdvancedPane().isOpen());
        const auto atOne = nextEditorFrame (harness, path);
        // A frame that could not be taken has width 0, so this also catches a failure of
        // nextEditorFrame().
        ASSERT_EQ (atOne.getWidth(), editor.getWidth()) << editorPathName (path);
        harness.setHostScaleFactor (2.0f);
        juce::Image atTwo;
        // Takes a whole new frame at each turn until one has the doubled width, since passes after
        // the change may still give the old size.
        ASSERT_TRUE (pumpUntil ([&] {
            atTwo = nextEditorFrame (harness, path);
            return atTwo.getWidth() == 2 * atOne.getWidth();
        })) << editorPathName (path);

        // The pane's first caption: text drawn at two has steeper edges
        // than the text drawn at one, scaled up (a ratio of at most 1).
        const juce::Rectangle<int> caption (460, 4, 80, 26);
        // Doubling the energy at one gives the most that a scaled-up copy could reach. With 1000
        // at one, such a copy has at most 2000 and a ratio of at most 1, while text really drawn
        // at two with 2600 gives 1.3.
        const double ratio = edgeEnergy (atTwo, caption, 2) / (2.0 * edgeEnergy (atOne, caption, 1));
        EXPECT_GT (ratio, 1.05) << editorPathName (path);
        // Writes the ratio into the test report, so it can be read there even when the check
        // passes.
        RecordProperty (std::string ("caption_sharpness_ratio_") + editorPathName (path), std::to_string (ratio));
    }
}

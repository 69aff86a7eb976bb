/*
 * Opens the plug-in's editor in a harness, feeds it test signals and judges the goniometer by the
 * pixels of the frames it draws. A test writes its preferences first, then builds the harness,
 * opens the editor and takes frames; the goniometer's square is cut out by scale, and either its
 * contrast or its difference from an empty frame is measured. Frames come from the CPU path's
 * shown frame or from an OpenGL read-back hooked in through the static frameDrawn seam. The last
 * test replaces that hook with LastFrame, because it must look at an editor that has stopped
 * drawing.
 */
#include "dsp/host/LYRPublicDSP.h"
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "gui/sketch/product/LYR0417KilnSketch.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnPluginInfo.h"

#include "../../editor/ExpectedOpenGL.h"
#include "../../editor/FrameCapture.h"
#include "../../editor/FramePixels.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/JuceImagePng.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using swivel_test::EditorHarness;
using swivel_test::FrameCapture;
using swivel_test::TestSignal;
namespace Prefs = juce::KilnUserPrefs;

/** The goniometer's square in a frame of the editor drawn at `scale`. */
struct GoniometerSquare
{
    int left, top, size;

    // Turns the area's bounds from editor units into frame pixels. With a frame 1.5 times as wide
    // as the editor, an x of 101 becomes 151.5 and rounds to 152. The height is not read: the
    // width serves for both sides.
    static GoniometerSquare in (const juce::Image& frame, int editorWidth)
    {
        const float scale = float (frame.getWidth()) / float (editorWidth);
        const auto& bounds = KilnPluginInfo::get().sketchInfo (LYR0417KilnSketch::goniometerId).bounds;
        return { int (std::round (bounds.x * scale)), int (std::round (bounds.y * scale)),
                 int (std::round (bounds.width * scale)) };
    }

    // The centre is a continuous coordinate: from 100 with a size of 53 it is 126.5, the middle of
    // pixel 126. That is why tracePixels adds 0.5 to a pixel's index before subtracting it.
    float centre (int from) const { return float (from) + float (size) / 2.0f; }
};

// Ranges from 0 to 765 and leaves alpha out; the thresholds of 90 and 20 in this file are on this
// scale.
int channelDistance (juce::Colour a, juce::Colour b)
{
    return std::abs (int (a.getRed()) - int (b.getRed())) + std::abs (int (a.getGreen()) - int (b.getGreen()))
           + std::abs (int (a.getBlue()) - int (b.getBlue()));
}

/** The pixels inside the square that differ clearly from the same pixels of
    `empty` (the goniometer before any signal), as offsets from its centre. */
std::vector<std::pair<float, float>> tracePixels (const juce::Image& frame, const juce::Image& empty,
                                                  const GoniometerSquare& square)
{
    std::vector<std::pair<float, float>> trace;
    // Leaves out two pixels along each edge of the square. Both frames are read at the same
    // coordinates, so they must have the same size. A change of 30 in each channel gives exactly
    // 90 and does not count; 31 in each does.
    for (int y = square.top + 2; y < square.top + square.size - 2; ++y)
        for (int x = square.left + 2; x < square.left + square.size - 2; ++x)
            if (channelDistance (frame.getPixelAt (x, y), empty.getPixelAt (x, y)) > 90)
                trace.emplace_back (float (x) + 0.5f - square.centre (square.left),
                                    float (y) + 0.5f - square.centre (square.top));
    return trace;
}

/** The largest difference between a pixel of the square and its top left
    pixel (the goniometer's ground): the contrast of what it draws. */
int squareContrast (const juce::Image& frame, const GoniometerSquare& square)
{
    // The sample lies one pixel inside the corner, so the result is only meaningful while nothing
    // is drawn there. A square of one colour gives 0.
    const auto ground = frame.getPixelAt (square.left + 1, square.top + 1);
    int contrast = 0;
    for (int y = square.top + 1; y < square.top + square.size - 1; ++y)
        for (int x = square.left + 1; x < square.left + square.size - 1; ++x)
            contrast = std::max (contrast, channelDistance (frame.getPixelAt (x, y), ground));
    return contrast;
}

// Image y grows downwards, so a falling trace runs from top left to bottom right, where dx equals
// dy.
enum class Trace
{
    vertical,
    horizontal,
    falling,
    everywhere
};

/** Whether the trace lies where the signal puts it: on one line through the
    centre (within 2.5 device pixels for nine in ten of its pixels), or, for
    noise, in all four quadrants. */
bool traceMatches (const std::vector<std::pair<float, float>>& trace, Trace expected, float scale)
{
    // Without a minimum, an empty trace would pass as a line, since 0 of 0 pixels satisfies the
    // nine-in-ten test below.
    if (trace.size() < 20)
        return false;
    if (expected == Trace::everywhere)
    {
        std::array<int, 4> quadrants {};
        // The index is 0 or 1 for right or left, plus 2 for the lower half: (-3, 4) lands in 3. An
        // offset of exactly 0 counts as left or upper.
        for (auto [dx, dy] : trace)
            ++quadrants[size_t ((dx > 0 ? 0 : 1) + (dy > 0 ? 2 : 0))];
        // Each quadrant needs more than a twentieth of the trace: with 400 pixels, at least 21.
        return std::all_of (quadrants.begin(), quadrants.end(), [&] (int n) { return n > int (trace.size()) / 20; });
    }
    const auto distance = [expected] (float dx, float dy) {
        switch (expected)
        {
            case Trace::vertical: return std::abs (dx);
            case Trace::horizontal: return std::abs (dy);
            // Distance at right angles to the line dx = dy: the offset (10, 13) gives 3 / 1.41,
            // about 2.1, and is still near at scale 1.
            default: return std::abs (dx - dy) / std::sqrt (2.0f);
        }
    };
    const auto near = std::count_if (trace.begin(), trace.end(),
                                     [&] (auto offset) { return distance (offset.first, offset.second) <= 2.5f * scale; });
    return float (near) >= 0.9f * float (trace.size());
}

/** The editor of a harness and its frames, read back from OpenGL where the
    display gives it, otherwise composed without it. */
class SketchInEditor : public ::testing::Test
{
protected:
    // The seam is static and outlasts the test, so TearDown has to take the hook out again.
    void SetUp() override { juce::KilnEditorSeams::frameDrawn = &FrameCapture::onFrameDrawn; }
    void TearDown() override { juce::KilnEditorSeams::frameDrawn = nullptr; }

    // Called before the harness is built, so that the editor finds the values when it opens. The
    // registry lives only for this call.
    static void writePreferences (bool dark)
    {
        Prefs::PrefRegistry preferences;
        preferences.darkMode.setValue (dark ? Prefs::DarkMode::on : Prefs::DarkMode::off);
        preferences.alwaysOpenAdvPane.setValue (false);
    }

    /** Opens the editor, off OpenGL when the display has none, and waits
        until the sketch is drawn. */
    static juce::KilnAudioProcessorEditor& open (EditorHarness& harness)
    {
        auto& editor = harness.openEditor();
        if (! swivel_test::editorRunExpectsOpenGL())
            editor.drawWithoutOpenGL ("The display gives no OpenGL.");
        // Asks for a pass on each round of pumping, so the sketch's appearance does not depend on
        // the editor asking by itself. The last test avoids this helper for that reason.
        EXPECT_TRUE (swivel_test::pumpUntil ([&] {
            editor.getPassScheduler().requestPass();
            return editor.getSketchHost().isSketchPresent();
        }));
        EXPECT_TRUE (harness.waitForPassesOnEitherPath (3));
        return editor;
    }

    /** The next frame the editor draws after `passes` more passes. */
    static juce::Image frame (EditorHarness& harness, int passes = 2)
    {
        auto& editor = *harness.editor;
        EXPECT_TRUE (harness.waitForPassesOnEitherPath (uint64_t (passes)));
        // On the CPU path the shown frame can be copied at once; with OpenGL the capture has to
        // wait for another frame to be drawn.
        if (editor.isOnCPUPath())
            return editor.getCPUFrame().copyShownFrame();
        auto& capture = FrameCapture::get();
        EXPECT_TRUE (capture.takeNextFrame (editor));
        return capture.image();
    }

    /** Feeds the signal for a while (blocks of about a fifth of a second),
        then returns a frame. */
    static juce::Image frameAfterFeeding (EditorHarness& harness)
    {
        // Counts from the blocks already fed, so a feeder that has been running for a while still
        // delivers 40 new blocks before the frame is taken.
        const auto fed = harness.blocksFed();
        EXPECT_TRUE (swivel_test::pumpUntil ([&] { return harness.blocksFed() >= fed + 40; }));
        return frame (harness, 4);
    }

    // Frame pixels per editor unit: a frame 1200 wide of an editor 800 wide gives 1.5, which
    // widens the 2.5 pixel tolerance of traceMatches to 3.75.
    static float scaleOf (const juce::Image& image, const juce::Component& editor)
    {
        return float (image.getWidth()) / float (editor.getWidth());
    }

    // As a fixture member it exists before the test body writes preferences and goes only after
    // the body's harness is gone.
    TempConfigHome configHome;
};

/** The last frame the editor drew with OpenGL, read back after every pass. */
struct LastFrame
{
    // Reads the pixels before taking the lock, to hold it briefly, then stores them together with
    // their size, so that image() cannot index a frame with the width of another.
    static void onFrameDrawn (juce::KilnAudioProcessorEditor&, int width, int height)
    {
        auto read = swivel_test::readFramePixels (width, height);
        const std::lock_guard lock (mutex);
        pixels = std::move (read);
        frameWidth = width;
        frameHeight = height;
    }

    // Called before each opening; otherwise the picture of the previous editor could pass for one
    // the new editor drew.
    static void clear()
    {
        const std::lock_guard lock (mutex);
        pixels.clear();
        frameWidth = frameHeight = 0;
    }

    static juce::Image image()
    {
        const std::lock_guard lock (mutex);
        // With nothing captured this is a single transparent pixel. It counts as a valid image,
        // but the goniometer's square shrinks to nothing in it, so the contrast is 0 and the
        // caller's check fails.
        juce::Image result (juce::Image::ARGB, std::max (frameWidth, 1), std::max (frameHeight, 1), true);
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < frameWidth; ++x)
                result.setPixelAt (x, y, juce::Colour (pixels[size_t (y) * size_t (frameWidth) + size_t (x)]));
        return result;
    }

    static inline std::mutex mutex;
    static inline std::vector<uint32_t> pixels;
    static inline int frameWidth = 0, frameHeight = 0;
};

/** Ticks that must run in a quiet stretch of 300 ms (about eighteen do at
    the editor's 60 Hz). */
constexpr uint64_t minimumTicksWhileQuiet = 10;

/** Pumps, asking for nothing, until the editor has asked for no pass for
    300 ms while its ticks ran; false after 20 s without such a stretch. */
bool waitUntilNoPassIsAsked (juce::KilnAudioProcessorEditor& editor)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    while (std::chrono::steady_clock::now() < giveUp)
    {
        // Both counters are taken afresh for each stretch, so a single request spoils only the
        // stretch it falls in. The time limit is looked at between stretches, so the wait can run
        // about 300 ms past 20 s.
        const auto requests = editor.getPassScheduler().getRepaintsRequested();
        const auto ticks = editor.getPassScheduler().getTicksStarted();
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (300);
        // The condition watches nothing but the clock; asking for a pass here would spoil the
        // quiet that is being measured.
        swivel_test::pumpUntil ([&] { return std::chrono::steady_clock::now() >= end; });
        // Ticks that stalled on a loaded machine asked for nothing either.
        if (editor.getPassScheduler().getRepaintsRequested() == requests
            && editor.getPassScheduler().getTicksStarted() >= ticks + minimumTicksWhileQuiet)
            return true;
    }
    return false;
}

std::string pictureName (TestSignal signal, bool dark)
{
    // Indexed by the signal's numeric value, so the names must keep the order of TestSignal's
    // enumerators, and a new signal needs an entry here.
    static const char* const names[] = { "hard-left", "mono", "anti-phase", "silence", "noise" };
    return std::string ("goniometer-") + names[int (signal)] + (dark ? "-dark" : "-light");
}
} // namespace

TEST_F (SketchInEditor, TheGoniometerFollowsEachSignalLightAndDark)
{
    struct Case
    {
        TestSignal signal;
        Trace trace;
    };
    // Equal channels have no side signal and stay on the vertical axis, opposite ones have no mid
    // signal and stay on the horizontal one, and the left channel alone lies on the diagonal
    // between them.
    const std::vector<Case> cases { { TestSignal::mono, Trace::vertical },
                                    { TestSignal::leftOnlySine, Trace::falling },
                                    { TestSignal::antiPhase, Trace::horizontal },
                                    { TestSignal::noise, Trace::everywhere } };
    for (const bool dark : { false, true })
        for (const auto& c : cases)
        {
            const auto name = pictureName (c.signal, dark);
            SCOPED_TRACE (name);
            writePreferences (dark);
            // The false keeps the feeder still until startFeeder(), so that the empty frame shows
            // the goniometer before any signal.
            EditorHarness harness (c.signal, false);
            auto& editor = open (harness);
            const auto empty = frame (harness);
            harness.startFeeder();
            const auto image = frameAfterFeeding (harness);
            EXPECT_TRUE (swivel_test::writeJuceImagePng (image, "editor-" + name));
            const auto square = GoniometerSquare::in (image, editor.getWidth());
            const auto trace = tracePixels (image, empty, square);
            EXPECT_TRUE (traceMatches (trace, c.trace, scaleOf (image, editor))) << trace.size() << " trace pixels";
        }
}

TEST_F (SketchInEditor, WithoutAnyPrepareTheSketchAppearsWithItsEmptyGoniometer)
{
    writePreferences (false);
    // The third argument leaves out the prepare before opening; the axes must show without any
    // audio configuration.
    EditorHarness harness (TestSignal::silence, false, false);
    auto& editor = open (harness);
    const auto image = frame (harness);
    EXPECT_TRUE (swivel_test::writeJuceImagePng (image, "editor-no-configuration"));
    EXPECT_GT (squareContrast (image, GoniometerSquare::in (image, editor.getWidth())), 20) << "the cross is drawn";
}

TEST_F (SketchInEditor, SwitchingThePlugInOffDimsTheGoniometerAndOnRestoresIt)
{
    writePreferences (false);
    EditorHarness harness (TestSignal::noise);
    auto& editor = open (harness);
    auto& onOff = harness.processor->getKilnParameter (KilnParam::MasterOnOff);

    const auto on = frameAfterFeeding (harness);
    // One square serves the three frames, as the editor keeps its size throughout.
    const auto square = GoniometerSquare::in (on, editor.getWidth());
    onOff.setValueNotifyingHost (0.0f);
    const auto off = frameAfterFeeding (harness);
    EXPECT_TRUE (swivel_test::writeJuceImagePng (off, "editor-plug-in-off"));
    onOff.setValueNotifyingHost (1.0f);
    const auto onAgain = frameAfterFeeding (harness);

    // The limits are relative to the first frame, so they do not depend on the colours in use:
    // with a contrast of 500, the dimmed frame must stay below 350 and the restored one must
    // exceed 400.
    const int lit = squareContrast (on, square);
    EXPECT_LT (squareContrast (off, square), lit * 7 / 10);
    EXPECT_GT (squareContrast (onAgain, square), lit * 8 / 10);
}

TEST_F (SketchInEditor, AfterTheWindowIsHiddenAndShownTheGoniometerFollowsTheSignalWithOneRegistration)
{
    writePreferences (true);
    EditorHarness harness (TestSignal::mono);
    auto& editor = open (harness);
    // Taken before the window is hidden, so that the checks at the end question the same transport
    // that served the first showing.
    const auto transport = harness.processor->getEngineHost()->getEngine()->getMeterMessaging();
    ASSERT_NE (transport, nullptr);

    harness.window->setVisible (false);
    // Waits for each state in turn, so that the editor really goes through being hidden before it
    // is shown again.
    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return ! editor.isShowing(); }));
    harness.window->setVisible (true);
    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return editor.isShowing(); }));
    ASSERT_TRUE (harness.waitForPassesOnEitherPath (3));

    // The feeder has been running since the start, so silence is fed to get an empty frame to
    // compare with. Mono drew a vertical trace before; anti-phase demands a horizontal one, which
    // a picture left over from earlier cannot pass for.
    harness.signal = TestSignal::silence;
    const auto empty = frameAfterFeeding (harness);
    harness.signal = TestSignal::antiPhase;
    const auto image = frameAfterFeeding (harness);
    EXPECT_TRUE (swivel_test::writeJuceImagePng (image, "editor-after-hide-and-show"));
    const auto trace = tracePixels (image, empty, GoniometerSquare::in (image, editor.getWidth()));
    EXPECT_TRUE (traceMatches (trace, Trace::horizontal, scaleOf (image, editor))) << trace.size() << " trace pixels";

    constexpr int meter = LYR0417KilnSketch::goniometerId;
    EXPECT_NE (transport->getQueue (meter, 0), nullptr);
    // Two would mean that showing the window registered again without removing the first callback,
    // none that hiding removed it for good.
    EXPECT_EQ (transport->getNumCallbacks (meter, 0), 1u);
    EXPECT_TRUE (transport->isActive (meter, 0));
    EXPECT_FALSE (transport->isClosing());
}

TEST_F (SketchInEditor, AfterEveryOpeningTheGoniometersAxesAreDrawnWithoutAPassAskedFor)
{
    // Keeps the latest frame as it is drawn, since a settled editor gives no next frame to wait
    // for. The fixture's TearDown clears this hook too.
    juce::KilnEditorSeams::frameDrawn = &LastFrame::onFrameDrawn;
    for (int opening = 0; opening < 8; ++opening)
    {
        // Prepared before opening, never, or once the editor has settled;
        // at 100 % and at 150 %.
        const int preparation = opening % 3;
        // Three preparations and two scales meet in all six combinations over the first six
        // openings; openings 6 and 7 repeat the first two.
        const int scale = opening % 2 == 0 ? 100 : 150;
        {
            // The block ends the registry's life before the harness is built.
            Prefs::PrefRegistry preferences;
            preferences.darkMode.setValue (Prefs::DarkMode::off);
            preferences.uiScale.setValue (scale);
        }
        LastFrame::clear();
        EditorHarness harness (TestSignal::silence, false, preparation == 0);
        auto& editor = harness.openEditor();
        if (! swivel_test::editorRunExpectsOpenGL())
            editor.drawWithoutOpenGL ("The display gives no OpenGL.");
        // Only waits and asks for nothing: a pass requested by the test would hide an editor that
        // fails to repaint by itself.
        ASSERT_TRUE (waitUntilNoPassIsAsked (editor));
        if (preparation == 2)
        {
            // Preparing an editor that has gone quiet must lead to whatever drawing is needed, so
            // the quiet is awaited a second time.
            harness.processor->prepareToPlay (EditorHarness::sampleRate, EditorHarness::blockSize);
            ASSERT_TRUE (waitUntilNoPassIsAsked (editor));
        }
        const auto context = "opening " + std::to_string (opening) + " at " + std::to_string (scale) + " %";
        EXPECT_TRUE (editor.getSketchHost().isSketchPresent()) << context;
        const auto image = editor.isOnCPUPath() ? editor.getCPUFrame().copyShownFrame() : LastFrame::image();
        ASSERT_TRUE (image.isValid()) << context;
        EXPECT_GT (squareContrast (image, GoniometerSquare::in (image, editor.getWidth())), 20)
            << context << ": the cross is drawn";
        if (opening == 7)
        {
            EXPECT_TRUE (swivel_test::writeJuceImagePng (image, "editor-opened-settled"));
        }
    }
}

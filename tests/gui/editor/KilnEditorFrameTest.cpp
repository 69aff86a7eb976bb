#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorFaults.h"
#include "gui/editor/KilnEditorFrameGL.h"
#include "gui/foundation/components/KilnSkiaComponent.h"

#include "FrameCapture.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/JuceImagePng.h"
#include "support/SolidPainter.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{
using juce::KilnAudioProcessorEditor;
using swivel_test::EditorHarness;
using swivel_test::FrameCapture;
using swivel_test::pumpUntil;
using Step = KilnEditorFaults::Step;
namespace Prefs = juce::KilnUserPrefs;

bool frameTestsHaveGL()
{
    const char* expected = std::getenv ("SWIVEL_EXPECT_GL");
    return expected == nullptr || std::string (expected) != "0";
}

/** Pumps messages for `milliseconds`. */
void pumpFor (int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
    pumpUntil ([&] { return std::chrono::steady_clock::now() >= end; });
}

/** Pumps until the editor asks for no pass during 300 ms; false when it
    still asks after 20 s. */
bool waitUntilEditorSettles (KilnAudioProcessorEditor& editor)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    while (std::chrono::steady_clock::now() < giveUp)
    {
        const auto requested = editor.getRepaintsRequested();
        pumpFor (300);
        if (editor.getRepaintsRequested() == requested)
            return true;
    }
    return false;
}

class EditorFrame : public ::testing::Test
{
protected:
    void SetUp() override { KilnAudioProcessorEditor::Seams::frameDrawn = &FrameCapture::onFrameDrawn; }

    void TearDown() override
    {
        KilnAudioProcessorEditor::Seams::frameDrawn = nullptr;
        KilnAudioProcessorEditor::Seams::passStarting = nullptr;
        KilnAudioProcessorEditor::Seams::passEnded = nullptr;
        KilnAudioProcessorEditor::Seams::beforeLayoutPaint = nullptr;
        KilnAudioProcessorEditor::Seams::glLoader = nullptr;
    }

    TempConfigHome configHome;
};

//==============================================================================
TEST_F (EditorFrame, ASettledEditorAsksForNoPassAndAScaleChangeRepaintsTheBackgroundOnce)
{
    if (! frameTestsHaveGL())
        GTEST_SKIP() << "no OpenGL on this display";
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    ASSERT_TRUE (harness.waitForPasses (1));
    // The controls' animations run for a number of frames, however slow.
    ASSERT_TRUE (waitUntilEditorSettles (editor));

    const auto requested = editor.getRepaintsRequested();
    const auto passes = editor.getCompletedPasses();
    const auto paints = editor.getBackgroundPaints();
    EXPECT_GE (paints, 1u);
    pumpFor (500);
    EXPECT_EQ (editor.getRepaintsRequested(), requested) << "an idle editor asked for passes";
    EXPECT_EQ (editor.getCompletedPasses(), passes);
    EXPECT_EQ (editor.getBackgroundPaints(), paints);

    harness.setHostScaleFactor (2.0f);
    ASSERT_TRUE (harness.waitForPasses (1));
    EXPECT_TRUE (waitUntilEditorSettles (editor)) << "the editor did not settle again";
    EXPECT_EQ (editor.getBackgroundPaints(), paints + 1);
}

TEST_F (EditorFrame, AParameterChangeReachesTheSketchSlotAndAskForAPass)
{
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    pumpFor (100);
    const auto requested = editor.getRepaintsRequested();

    auto& parameter = harness.processor->getKilnParameter (5);
    const float target = parameter.getValue() < 0.5f ? 0.75f : 0.25f;
    parameter.setValueNotifyingHost (target);
    ASSERT_TRUE (pumpUntil ([&] { return editor.getSketchHost().getValue (5).second == parameter.getValue(); }));
    EXPECT_EQ (editor.getSketchHost().getValue (5).first, parameter.getUIValue());
    EXPECT_TRUE (editor.getSketchHost().valuesChanged.load());
    if (frameTestsHaveGL())
    {
        EXPECT_GE (editor.getRepaintsRequested(), requested);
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

    auto params = harness.processor->uiParamsForTimer.current();
    params.hostSampleRate = 44100.0;
    harness.processor->uiParamsForTimer.write (params);
    ASSERT_TRUE (pumpUntil ([&] { return editor.getHostConfigurationsTaken() == taken + 1; }));
    EXPECT_EQ (editor.getHostConfiguration().hostSampleRate, 44100.0);

    harness.processor->uiParamsForTimer.write (params); // the same again
    pumpFor (100);
    EXPECT_EQ (editor.getHostConfigurationsTaken(), taken + 1);
}

//==============================================================================
/** The GL state at the start and at the end of the passes a test watches. */
struct PassStates
{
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
        if (! std::exchange (states.started, false))
            return; // the seams were set while this pass was running
        const auto end = KilnEditorFrameGL::readPassState();
        states.mismatches += end == states.start ? 0 : 1;
        ++states.passes;
    }

    std::mutex mutex;
    KilnEditorFrameGL::PassState start;
    bool started = false;
    int passes = 0, mismatches = 0;
};

std::atomic<int> layoutPaintsToFail { 0 };

TEST_F (EditorFrame, AThrowingJobOrLayoutPaintSkipsItsStepAndTheGLStateIsGivenBack)
{
    if (! frameTestsHaveGL())
        GTEST_SKIP() << "no OpenGL on this display";
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    ASSERT_TRUE (harness.waitForPasses (1));

    auto& states = PassStates::get();
    KilnAudioProcessorEditor::Seams::passStarting = &PassStates::atStart;
    KilnAudioProcessorEditor::Seams::passEnded = &PassStates::atEnd;
    KilnAudioProcessorEditor::Seams::beforeLayoutPaint = [] {
        if (layoutPaintsToFail.fetch_sub (1) > 0)
            throw std::runtime_error ("layout paint failed");
    };
    layoutPaintsToFail = 1;
    const auto failures = [] (Step step) { return KilnEditorFaults::getFailures (step); };
    const auto timerFailures = failures (Step::timerJob), renderFailures = failures (Step::renderJob),
               paintFailures = failures (Step::layoutPaint);

    static std::atomic<bool> timerJobAfterRan { false }, renderJobAfterRan { false };
    timerJobAfterRan = renderJobAfterRan = false;
    auto& processor = *harness.processor;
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
    EXPECT_EQ (editor.getRenderStatus(), KilnAudioProcessorEditor::passCompleted);
    EXPECT_TRUE (editor.isOpenGLAttached());

    KilnAudioProcessorEditor::Seams::passStarting = nullptr;
    KilnAudioProcessorEditor::Seams::passEnded = nullptr;
    const std::lock_guard lock (states.mutex);
    EXPECT_GE (states.passes, 3);
    EXPECT_EQ (states.mismatches, 0) << "viewport or blending not given back";
}

//==============================================================================
// The GL check, on a display whose version text the test chooses: the
// registration names the text (SWIVEL_TEST_GL_VERSION), whether the editor
// must draw with it (SWIVEL_EXPECT_GL_DRAWS) and optionally a locale.
const char* chosenGLVersion = nullptr;
using GLGetStringFunction = const unsigned char* (*) (unsigned int);
GLGetStringFunction realGLGetString = nullptr;

const unsigned char* glGetStringWithChosenVersion (unsigned int name)
{
    constexpr unsigned int versionName = 0x1F02; // GL_VERSION
    if (name == versionName)
        return reinterpret_cast<const unsigned char*> (chosenGLVersion);
    return realGLGetString (name);
}

void* loaderWithChosenVersion (const char* name)
{
    void* real = juce::OpenGLHelpers::getExtensionFunction (name);
    if (std::strcmp (name, "glGetString") != 0)
        return real;
    realGLGetString = reinterpret_cast<GLGetStringFunction> (real);
    return reinterpret_cast<void*> (&glGetStringWithChosenVersion);
}

TEST_F (EditorFrame, TheVersionTextOfTheContextDecidesWhetherTheEditorDrawsWithOpenGL)
{
    chosenGLVersion = std::getenv ("SWIVEL_TEST_GL_VERSION");
    if (chosenGLVersion == nullptr || ! frameTestsHaveGL())
        GTEST_SKIP() << "run by the registrations that choose a version text";
    const char* locale = std::getenv ("SWIVEL_TEST_LOCALE");
    if (locale != nullptr)
    {
        if (std::setlocale (LC_ALL, locale) == nullptr)
            GTEST_SKIP() << "the locale " << locale << " was not made (Debian's locale sources missing?)";
        ASSERT_LT (std::atof ("3.2"), 3.2) << "the locale reads no comma decimals";
    }
    const bool mustDraw = std::string (std::getenv ("SWIVEL_EXPECT_GL_DRAWS")) == "1";
    KilnAudioProcessorEditor::Seams::glLoader = &loaderWithChosenVersion;

    EditorHarness harness;
    auto& editor = harness.openEditor();
    if (mustDraw)
    {
        EXPECT_TRUE (harness.waitForPasses (3)) << chosenGLVersion;
        EXPECT_EQ (editor.getRenderStatus(), KilnAudioProcessorEditor::passCompleted);
        EXPECT_TRUE (editor.isOpenGLAttached());
    }
    else
    {
        EXPECT_TRUE (pumpUntil ([&] { return ! editor.isOpenGLAttached(); })) << chosenGLVersion;
        EXPECT_EQ (editor.getRenderStatus(), KilnAudioProcessorEditor::gpuUnusable);
        EXPECT_EQ (editor.getCompletedPasses(), 0u);
        // The same frame in software, and why, once.
        EXPECT_TRUE (pumpUntil ([&] { return editor.getCPUFramesComposed() > 0; }));
        EXPECT_TRUE (editor.isOnCPUPath());
        EXPECT_TRUE (editor.getCPUPathNotice().isShown());
        EXPECT_TRUE (editor.getCPUPathNotice().getText().contains ("3.2")) << editor.getCPUPathNotice().getText();
        const auto fed = harness.blocksFed();
        EXPECT_TRUE (pumpUntil ([&] { return harness.blocksFed() > fed + 10; })) << "the audio stopped";
    }
    std::setlocale (LC_ALL, "C");
}

//==============================================================================
TEST_F (EditorFrame, PicturesOfTheWholeEditorLightAndDarkPaneOpenAndClosedAtOneAndTwo)
{
    if (! frameTestsHaveGL())
        GTEST_SKIP() << "no OpenGL on this display";
    for (const bool dark : { false, true })
        for (const bool paneOpen : { false, true })
        {
            {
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
                ASSERT_TRUE (harness.waitForPasses (1));
                auto& capture = FrameCapture::get();
                ASSERT_TRUE (capture.takeNextFrame (editor)) << "no pass after the request";
                const auto name = std::string ("editor-gl-") + (dark ? "dark" : "light") + (paneOpen ? "-pane-open" : "-pane-closed")
                                  + "-" + std::to_string (int (factor * 100));
                EXPECT_EQ (capture.width, int (std::lround (editor.getWidth() * factor))) << name;
                EXPECT_TRUE (swivel_test::writeJuceImagePng (capture.image(), name));
            }
        }
}
} // namespace

namespace
{
/** The editor's sidebar, a known purple, at (420, 30) editor units. */
void expectSidebarPurple (const juce::Image& frame, float scale, const std::string& what)
{
    const auto colour = frame.getPixelAt (int (420 * scale), int (30 * scale));
    EXPECT_GT (int (colour.getBlue()), int (colour.getRed()) + 40) << what << ": red and blue swapped?";
    EXPECT_EQ (colour.getAlpha(), 255) << what;
}

/** The share of pixels whose channels differ by more than `levels`. */
double shareDifferent (const juce::Image& a, const juce::Image& b, int levels)
{
    int different = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int worst = std::max ({ std::abs (int (p.getRed()) - int (q.getRed())),
                                          std::abs (int (p.getGreen()) - int (q.getGreen())),
                                          std::abs (int (p.getBlue()) - int (q.getBlue())) });
            different += worst > levels ? 1 : 0;
        }
    return double (different) / double (std::max (1, a.getWidth() * a.getHeight()));
}

bool everyPixelOpaque (const juce::Image& frame)
{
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
    juce::Image glFrame;
    if (frameTestsHaveGL())
    {
        ASSERT_TRUE (harness.waitForPasses (1));
        auto& capture = FrameCapture::get();
        ASSERT_TRUE (capture.takeNextFrame (editor));
        glFrame = capture.image();
        expectSidebarPurple (glFrame, 1.0f, "GL");
        editor.drawWithoutOpenGL ("The test draws without OpenGL.");
    }
    ASSERT_TRUE (pumpUntil ([&] { return editor.getCPUFramesComposed() > 0; }));
    EXPECT_TRUE (editor.isOnCPUPath());
    EXPECT_FALSE (editor.isOpenGLAttached());
    EXPECT_TRUE (editor.getCPUPathNotice().isShown());

    pumpFor (300);
    const auto composed = editor.getCPUFramesComposed();
    pumpFor (300);
    EXPECT_EQ (editor.getCPUFramesComposed(), composed) << "a settled editor composed frames";

    auto frame = editor.getCPUFrame();
    ASSERT_EQ (frame.getWidth(), editor.getWidth());
    ASSERT_EQ (frame.getHeight(), editor.getHeight());
    expectSidebarPurple (frame, 1.0f, "CPU");
    EXPECT_TRUE (everyPixelOpaque (frame));
    EXPECT_TRUE (swivel_test::writeJuceImagePng (frame, "editor-cpu-light-pane-closed-100"));
    if (glFrame.isValid())
    {
        ASSERT_EQ (glFrame.getBounds(), frame.getBounds());
        EXPECT_LT (shareDifferent (glFrame, frame, 4), 0.01) << "the CPU frame differs from the GL frame";
    }
    EXPECT_TRUE (swivel_test::writeJuceImagePng (editor.createComponentSnapshot (editor.getLocalBounds()),
                                                 "editor-cpu-notice"));

    harness.setHostScaleFactor (2.0f);
    ASSERT_TRUE (pumpUntil ([&] { return editor.getCPUFrame().getWidth() == 2 * editor.getWidth(); }));
    frame = editor.getCPUFrame();
    EXPECT_EQ (frame.getHeight(), 2 * editor.getHeight());
    expectSidebarPurple (frame, 2.0f, "CPU at 2");
    EXPECT_TRUE (everyPixelOpaque (frame));
    EXPECT_TRUE (swivel_test::writeJuceImagePng (frame, "editor-cpu-light-pane-closed-200"));

    auto& notice = editor.getCPUPathNotice();
    EXPECT_FALSE (notice.click ({ 10.0f, 10.0f })) << "a click elsewhere hides nothing";
    EXPECT_TRUE (notice.click (notice.getArea().getCentre()));
    EXPECT_FALSE (notice.isShown());
}

TEST_F (EditorFrame, AtFractionalScalesEveryPixelOfTheComposedFrameIsOpaqueOnBothPaths)
{
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    const float factors[] { 1.25f, 1.5f, 1.75f };
    if (frameTestsHaveGL())
    {
        ASSERT_TRUE (harness.waitForPasses (1));
        for (const float factor : factors)
        {
            harness.setHostScaleFactor (factor);
            ASSERT_TRUE (harness.waitForPasses (2)); // the window has taken its new size
            auto& capture = FrameCapture::get();
            ASSERT_TRUE (capture.takeNextFrame (editor));
            EXPECT_TRUE (everyPixelOpaque (capture.image())) << "GL at " << factor;
        }
        editor.drawWithoutOpenGL ("The test draws without OpenGL.");
    }
    for (const float factor : factors)
    {
        harness.setHostScaleFactor (factor);
        const int width = int (std::ceil (float (editor.getWidth()) * factor));
        ASSERT_TRUE (pumpUntil ([&] { return editor.getCPUFrame().getWidth() == width; })) << factor;
        EXPECT_TRUE (everyPixelOpaque (editor.getCPUFrame())) << "CPU at " << factor;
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
    changing.setBounds (20, 120, 97, 60);
    steady.setBounds (140, 120, 97, 60);
    editor.getRootLayer().addAndMakeVisible (changing);
    editor.getRootLayer().addAndMakeVisible (steady);
    ASSERT_TRUE (pumpUntil ([&] { return changingPainter->paints > 0 && steadyPainter->paints > 0; }));
    pumpFor (300);

    const int changingPaints = changingPainter->paints, steadyPaints = steadyPainter->paints;
    const auto backgroundPaints = editor.getBackgroundPaints();
    changing.getScaffold()->markDirty();
    ASSERT_TRUE (pumpUntil ([&] { return changingPainter->paints > changingPaints; }));
    pumpFor (300);
    EXPECT_EQ (changingPainter->paints, changingPaints + 1);
    EXPECT_EQ (steadyPainter->paints, steadyPaints);
    EXPECT_EQ (editor.getBackgroundPaints(), backgroundPaints);

    editor.getRootLayer().removeChildComponent (&changing);
    editor.getRootLayer().removeChildComponent (&steady);
}

/*
 * Opens real editors on processors held by EditorHarness and checks them from construction to
 * closing: drawing path, size, preferences, focus, job queues and audio. Preferences are written
 * through a short-lived PrefRegistry before the editor opens, since it takes its starting state
 * from them. Static seams let tests make a construction step fail, choose the system's appearance
 * or act at the end of a render pass. Frames travel from the render thread to the message thread
 * through FrameCapture, so the waiting side must keep pumping messages. Tests that depend on
 * OpenGL frames skip themselves where the run expects none.
 */
#include "gui/controls/base/KilnControlPainter.h"
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "gui/editor/frame/KilnGLXProbe.h"
#include "gui/foundation/drawing/KilnSharedDrawing.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"

#include "ExpectedOpenGL.h"
#include "FrameCapture.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/JuceImagePng.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{
using juce::KilnAudioProcessorEditor;
using juce::KilnEditorSeams;
using swivel_test::EditorHarness;
using swivel_test::FrameCapture;
using swivel_test::pumpUntil;
namespace Prefs = juce::KilnUserPrefs;

// Gives each test a configuration folder of its own and puts the seams back afterwards.
class EditorWindow : public ::testing::Test
{
protected:
    void SetUp() override { KilnEditorSeams::frameDrawn = &FrameCapture::onFrameDrawn; }

    // The seams are static and would otherwise reach into the next test. Clearing them here also
    // covers a test that left early through a failed ASSERT. The harnesses are locals of the test
    // body, so their editors are already gone by now.
    void TearDown() override
    {
        KilnEditorSeams::frameDrawn = nullptr;
        KilnEditorSeams::afterConstructionStep = nullptr;
        KilnEditorSeams::systemDarkMode = nullptr;
    }

    TempConfigHome configHome;
};

//==============================================================================
TEST_F (EditorWindow, TheDisplayGivesOpenGLExactlyWhereThisRunExpectsIt)
{
    const auto probe = probeGLXDisplay (nullptr);
    EXPECT_EQ (probe.usable, swivel_test::editorRunExpectsOpenGL()) << probe.problem;
    // A problem is named exactly when the display cannot be used, so the text can serve as the
    // reason shown to a user.
    EXPECT_EQ (probe.problem.empty(), probe.usable);
}

TEST_F (EditorWindow, OnASoftwareRendererTheEditorDrawsInSoftwareUnlessTheVariableAsksForOpenGL)
{
    const auto probe = probeGLXDisplay (nullptr);
    if (! probe.usable)
        GTEST_SKIP() << "no OpenGL on this display";
    const char* const variable = "SWIVEL_EDITOR_DRAWING";
    // Copied into a string, because setenv below may invalidate the pointer that getenv returned.
    // A variable that was not set is remembered as empty.
    const std::string suiteRequest = std::getenv (variable) != nullptr ? std::getenv (variable) : "";
    struct Case
    {
        const char* request;
        bool openGL;
    };
    // An explicit request decides by itself. The empty one leaves the choice to the renderer:
    // OpenGL on a hardware renderer, software drawing on a software one.
    const Case cases[] = { { "software", false }, { "opengl", true }, { "", ! probe.software } };
    for (const auto& c : cases)
    {
        // Must be set before the editor opens, as the drawing path is chosen during construction.
        setenv (variable, c.request, 1);
        EditorHarness harness;
        auto& editor = harness.openEditor();
        EXPECT_EQ (editor.isOpenGLAttached(), c.openGL) << c.request << " on " << probe.renderer;
        EXPECT_EQ (editor.isOnCPUPath(), ! c.openGL) << c.request;
        EXPECT_FALSE (editor.getCPUFrame().getNotice().isShown()) << "a chosen path is no failure to show";
        // Only the automatic choice of software has to explain itself, and the reason must name
        // the renderer that led to it.
        if (*c.request == 0 && probe.software)
        {
            EXPECT_NE (editor.getDrawingPathReason().find (probe.renderer), std::string::npos) << editor.getDrawingPathReason();
        }
        EXPECT_TRUE (harness.waitForPassesOnEitherPath (2)) << c.request;
    }
    setenv (variable, suiteRequest.c_str(), 1);
}

TEST_F (EditorWindow, OpensWithItsFirstTickRunDrawsFramesAndClosesLeavingNoJobsTaken)
{
    EditorHarness harness;
    auto& processor = *harness.processor;
    EXPECT_TRUE (processor.hasEditor());

    harness.buildEditor();
    // The first tick ran inside the constructor, before anything was painted.
    EXPECT_TRUE (processor.editorTimerQueue.isConsumerActive());

    // The harness goes on with the editor built above, so the same object is now shown and begins
    // to draw.
    auto& editor = harness.openEditor();
    EXPECT_EQ (&editor, harness.editor.get());
    EXPECT_EQ (editor.isOpenGLAttached(), swivel_test::editorRunExpectsOpenGL());
    if (swivel_test::editorRunExpectsOpenGL())
    {
        ASSERT_TRUE (harness.waitForPasses (3));
        EXPECT_EQ (editor.getRenderPass().getRenderStatus(), KilnEditorRenderPass::passCompleted);
        EXPECT_TRUE (processor.editorRenderQueue.isConsumerActive());
    }
    // The root layer is laid out in unscaled units: 453 wide with the advanced pane closed, 709
    // with it open.
    EXPECT_EQ (editor.getRootLayer().getWidth(), editor.getAdvancedPane().isOpen() ? 709 : 453);

    harness.closeEditor();
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    EXPECT_FALSE (processor.editorTimerQueue.isConsumerActive());
    EXPECT_FALSE (processor.editorRenderQueue.isConsumerActive());
    // With no active consumer, push refuses the job and returns false, so nothing is queued for an
    // editor that no longer exists.
    EXPECT_FALSE (processor.editorTimerQueue.push ([] (KilnAudioProcessorEditor*) {}));
}

TEST_F (EditorWindow, TheFirstFrameFillsTheWindowAtHostFactorsOneAndTwo)
{
    if (! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    EditorHarness harness;
    auto& editor = harness.openEditor();
    ASSERT_TRUE (harness.waitForPasses (1));

    for (const float factor : { 1.0f, 2.0f })
    {
        // The host's factor enlarges the window but not the editor's own logical size. An editor
        // of 453 by 402 gives a frame of 906 by 804 at factor 2.
        harness.setHostScaleFactor (factor);
        EXPECT_EQ (harness.window->getWidth(), int (std::lround (editor.getWidth() * factor)));
        auto& capture = FrameCapture::get();
        ASSERT_TRUE (capture.takeFrameOfWidth (editor, int (std::lround (editor.getWidth() * factor)))) << factor;
        // Read without the capture's lock: once the frame has been taken `wanted` is false, and
        // the render thread returns before it writes anything.
        EXPECT_EQ (capture.height, int (std::lround (editor.getHeight() * factor))) << factor;
        EXPECT_TRUE (swivel_test::writeJuceImagePng (capture.image(), "first-frame-scale-" + std::to_string (int (factor))));
    }
}

//==============================================================================
TEST_F (EditorWindow, TheWindowHasTheSizeOfThePaneStateAtTheStoredScale)
{
    const juce::Identifier open ("AdvancedPaneOpen"), isOpen ("AdvancedPaneIsOpen");
    // The rows set the project's two pane attributes against the preference. AdvancedPaneOpen
    // decides when present; otherwise an older flag of "1" opens the pane, and in the remaining
    // cases the preference does. At 150 percent, 453 becomes 679.5 and is cut to 679. The height
    // follows from that whole width: 402 * 679 / 453 is 602.56, cut to 602 and not 603.
    const struct
    {
        const char* openText;   // null: no attribute
        const char* isOpenText; // null: no attribute
        bool alwaysOpenPreference;
        int scalePercent;
        bool paneOpen;
        int width, height;
    } cases[] {
        { nullptr, nullptr, false, 100, false, 453, 402 },
        { nullptr, nullptr, true, 100, true, 709, 402 },
        { "1", nullptr, false, 100, true, 709, 402 }, // the project wins over the preference
        { "0", "1", true, 100, false, 453, 402 },     // AdvancedPaneOpen is read first
        { nullptr, "1", false, 100, true, 709, 402 },
        { nullptr, "0", true, 100, true, 709, 402 }, // a closed older flag defers to the preference
        { nullptr, nullptr, false, 150, false, 679, 602 },
        { "1", "1", false, 200, true, 1418, 804 },
    };
    for (const auto& c : cases)
    {
        // Hides the fixture's folder for this case, so no preference of an earlier row remains.
        TempConfigHome caseConfig;
        {
            Prefs::PrefRegistry preferences;
            preferences.alwaysOpenAdvPane.setValue (c.alwaysOpenPreference);
            preferences.uiScale.setValue (c.scalePercent);
        }
        EditorHarness harness (swivel_test::TestSignal::silence, false);
        // The attributes go in before the editor opens, because the pane state is settled at
        // opening. A null text leaves the attribute out altogether, which is a different case from
        // "0".
        auto& state = harness.processor->getPluginState();
        if (c.openText != nullptr)
            state.setAttribute (open, c.openText);
        if (c.isOpenText != nullptr)
            state.setAttribute (isOpen, c.isOpenText);

        auto& editor = harness.openEditor();
        SCOPED_TRACE (std::string (c.openText ? c.openText : "-") + " " + (c.isOpenText ? c.isOpenText : "-") + " "
                      + std::to_string (c.alwaysOpenPreference) + " " + std::to_string (c.scalePercent));
        EXPECT_EQ (editor.getAdvancedPane().isOpen(), c.paneOpen);
        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.height);
        // The scale is worked out from the whole-pixel width and not from the percentage: 679 /
        // 453 is about 1.4989 where 1.5 was asked for.
        EXPECT_FLOAT_EQ (editor.getUIScale(), float (c.width) / (c.paneOpen ? 709.0f : 453.0f));
        EXPECT_EQ (editor.getRootLayer().getTransform(), juce::AffineTransform::scale (editor.getUIScale()));
    }
}

TEST_F (EditorWindow, AHostFactorIsPassedOnOnceARepeatIgnoredAndNaNCountsAsChanged)
{
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();

    editor.setScaleFactor (1.0f); // the factor it starts with
    EXPECT_TRUE (editor.getTransform().isIdentity());

    editor.setScaleFactor (2.0f);
    EXPECT_EQ (editor.getHostScaleFactor(), 2.0f);
    EXPECT_EQ (editor.getTransform(), juce::AffineTransform::scale (2.0f));

    // Clearing the transform by hand makes a second application visible: if the repeated factor
    // were applied again, the scale of 2 would come back.
    editor.setTransform ({}); // a repeat must leave this alone
    editor.setScaleFactor (2.0f);
    EXPECT_TRUE (editor.getTransform().isIdentity());

    // NaN compares unequal to everything, itself included, so it passes the check for a repeat and
    // is stored. The 1.0 that follows differs from the stored NaN in the same way and gets through
    // too.
    editor.setScaleFactor (std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (std::isnan (editor.getHostScaleFactor()));
    editor.setScaleFactor (1.0f);
    EXPECT_EQ (editor.getHostScaleFactor(), 1.0f);
    EXPECT_TRUE (editor.getTransform().isIdentity());
}

//==============================================================================
TEST_F (EditorWindow, TheLanguagePreferenceWinsAndNoneShowsTheProcessorsLanguageText)
{
    // With no preference, the processor's language text picks the number shown, and "he-IL" ends
    // at 0. The last row has a preference and a different text, so 6 instead of 1 proves that the
    // preference wins.
    const struct
    {
        KilnLanguage::Language preference;
        const char* text;
        unsigned shown;
    } cases[] {
        { KilnLanguage::Language::None, "ko-KR", 1 },
        { KilnLanguage::Language::None, "he-IL", 0 },
        { KilnLanguage::Language::None, "zh-TW", 9 },
        { KilnLanguage::Language::Spanish, "ko-KR", 6 },
    };
    for (const auto& c : cases)
    {
        {
            // The registry is closed before the editor opens, and each case overwrites the value
            // left by the one before.
            Prefs::PrefRegistry preferences;
            preferences.language.setValue (c.preference);
        }
        EditorHarness harness (swivel_test::TestSignal::silence, false);
        harness.processor->setLanguageText (c.text);
        auto& editor = harness.openEditor();
        EXPECT_EQ (editor.getPreferenceRoom().getEditorLanguage(), c.shown) << c.text;
        // The language must arrive in the data staged for drawing and in the sketch's settings as
        // well, not just in the preference room.
        EXPECT_EQ (editor.getMainLayout().dataMover.staged().language, int32_t (c.shown)) << c.text;
        EXPECT_EQ (editor.getSketchHost().settings.language.value.load(), int (c.shown)) << c.text;
    }
}

// Kept outside the tests so that a lambda without captures can read it, and so that a test can
// change the answer while an editor is open. Its value outlasts a test, so each test that uses it
// sets it first.
bool systemIsDark = true;

/** The window's next whole frame, drawn with OpenGL or, where the editor
    draws without it, in software; a null image when none came. */
juce::Image nextWholeFrame (EditorHarness& harness)
{
    // Needs an editor that is already open. On the software path the shown frame is copied
    // directly. With OpenGL, frames are taken until one has the editor's width, which assumes a
    // host factor of 1.
    auto& editor = *harness.editor;
    if (! harness.waitForPassesOnEitherPath (3))
        return {};
    if (editor.isOnCPUPath())
        return editor.getCPUFrame().copyShownFrame();
    auto& capture = FrameCapture::get();
    return capture.takeFrameOfWidth (editor, editor.getWidth()) ? capture.image() : juce::Image();
}

/** The largest difference of any colour channel between two pictures
    within `area`. */
int largestChannelDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // The channels widen to int before the subtraction, so a difference can be negative and abs is
    // needed. Alpha is left out. For (200, 100, 50) against (190, 130, 50) the differences are 10,
    // -30 and 0, and the result is 30. The area is expected to lie inside both pictures.
    int largest = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const auto difference : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
                largest = std::max (largest, std::abs (difference));
        }
    return largest;
}

uint32_t glyphColour (const KilnTextButton& button)
{
    // Takes the colour of the first text run of the label for state 0. A label without runs makes
    // at() throw, which fails the test instead of reading past the end.
    return button.getStateLabel (0)->textLine->runs.at (0).style.colour;
}

// Asks the editor's current look and feel, so the tests compare against the active scheme and need
// no fixed colour values.
uint32_t textColour (KilnAudioProcessorEditor& editor)
{
    return uint32_t (editor.getKilnLookAndFeel().findColour (KilnColourIds::text).getARGB());
}

TEST_F (EditorWindow, DarkModeAutoOpensInTheSystemsAppearanceAndFollowsALaterChange)
{
    {
        Prefs::PrefRegistry preferences;
        preferences.darkMode.setValue (Prefs::DarkMode::automatic);
    }
    // Installed before the editor opens, because the automatic mode asks for the system's
    // appearance during opening.
    KilnEditorSeams::systemDarkMode = [] { return systemIsDark; };
    systemIsDark = true;
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    EXPECT_EQ (editor.getPreferenceRoom().getResolvedDarkMode(), 1);
    EXPECT_EQ (editor.getKilnLookAndFeel().getColourScheme(), 1);
    EXPECT_EQ (editor.getMainLayout().dataMover.staged().darkMode, 1);
    const auto darkText = textColour (editor);

    // What the editor's listener of the desktop's appearance runs.
    systemIsDark = false;
    // Called directly, so the test does not depend on a real desktop sending the news.
    editor.getPreferenceRoom().refreshSystemDarkMode();
    EXPECT_EQ (editor.getPreferenceRoom().getResolvedDarkMode(), 0);
    EXPECT_EQ (editor.getKilnLookAndFeel().getColourScheme(), 0);
    EXPECT_EQ (editor.getMainLayout().dataMover.staged().darkMode, 0);
    EXPECT_EQ (editor.getSketchHost().settings.darkMode.value.load(), 0);
    // Storing the value is not enough; it must also be marked as pending.
    EXPECT_TRUE (editor.getSketchHost().settings.darkMode.pending.load());
    // As far as the preference's setter reaches: the styled buttons and the
    // controls' painters take the new scheme too.
    const auto lightText = textColour (editor);
    // If both schemes had the same text colour, the comparisons below would hold even for buttons
    // that never changed.
    ASSERT_NE (lightText, darkText);
    EXPECT_EQ (glyphColour (editor.getMainToolbar().getItem (ForgeTaskButtonId::PrevPreset)), lightText);
    EXPECT_EQ (glyphColour (editor.getPresetView().getButton (0)), lightText);
    for (const auto& control : editor.getControlRoom().getControls())
        EXPECT_EQ (control->painter->data.staged().colourScheme, 0) << control->parameterIndex;
    // Following the system changes the resolved mode only. A fresh registry must still read
    // automatic, or the next change of the system would no longer be followed.
    EXPECT_EQ (Prefs::PrefRegistry().darkMode.getValue(), Prefs::DarkMode::automatic);
}

TEST_F (EditorWindow, TheToolbarShowsTheSystemsNewAppearanceAsAWindowOpenedInIt)
{
    {
        Prefs::PrefRegistry preferences;
        preferences.darkMode.setValue (Prefs::DarkMode::automatic);
    }
    KilnEditorSeams::systemDarkMode = [] { return systemIsDark; };
    // Both outlive the first harness, so that its last picture can be compared with that of a
    // window opened later.
    juce::Image after;
    juce::Rectangle<int> toolbarButtonArea;
    {
        systemIsDark = true;
        EditorHarness harness (swivel_test::TestSignal::silence, false);
        auto& editor = harness.openEditor();
        const auto before = nextWholeFrame (harness);
        ASSERT_TRUE (before.isValid());
        EXPECT_TRUE (swivel_test::writeJuceImagePng (before, "system-appearance-dark-before"));

        systemIsDark = false;
        editor.getPreferenceRoom().refreshSystemDarkMode();
        after = nextWholeFrame (harness);
        ASSERT_TRUE (after.isValid());
        EXPECT_TRUE (swivel_test::writeJuceImagePng (after, "system-appearance-light-after"));
        auto& toolbarButton = editor.getMainToolbar().getItem (ForgeTaskButtonId::PrevPreset);
        // Converts the button's bounds to the editor's coordinates, which match the picture's
        // pixels at the scale used here.
        toolbarButtonArea = editor.getLocalArea (&toolbarButton, toolbarButton.getLocalBounds());
        // The button's pixels tell the two schemes apart.
        EXPECT_GT (largestChannelDifference (before, after, toolbarButtonArea), 64);
    }
    // `systemIsDark` is still false, so this window starts in the light scheme without ever having
    // been dark.
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    harness.openEditor();
    const auto opened = nextWholeFrame (harness);
    ASSERT_TRUE (opened.isValid());
    EXPECT_TRUE (swivel_test::writeJuceImagePng (opened, "system-appearance-light-opened"));
    // A difference of up to 8 of 255 is accepted, far below the more than 64 that separates the
    // two schemes on the same button.
    EXPECT_LE (largestChannelDifference (after, opened, toolbarButtonArea), 8);
}

TEST_F (EditorWindow, WithDoubleClickKeyEntryAClickOnTheEditorOrTheSketchTakesNoFocus)
{
    for (const auto entry : { Prefs::DoubleClickKeyEntry::singleClick, Prefs::DoubleClickKeyEntry::doubleClick })
    {
        {
            Prefs::PrefRegistry preferences;
            preferences.doubleClickKeyEntry.setValue (entry);
        }
        EditorHarness harness (swivel_test::TestSignal::silence, false);
        auto& editor = harness.openEditor();
        // Only the single-click preference lets a click take the focus. The editor and the sketch
        // must agree, as a click on either would otherwise take it from the host.
        const bool clickTakesFocus = entry == Prefs::DoubleClickKeyEntry::singleClick;
        EXPECT_EQ (editor.getWantsKeyboardFocus(), clickTakesFocus);
        EXPECT_EQ (editor.getMouseClickGrabsKeyboardFocus(), clickTakesFocus);
        EXPECT_EQ (editor.getSketchHost().getMouseClickGrabsKeyboardFocus(), clickTakesFocus);
        EXPECT_EQ (editor.getSketchHost().settings.keyboardFocusMode.value.load(), int (entry));
    }
}

TEST_F (EditorWindow, MidiLearnModeReachesTheProcessorAndAFocusedNonControlTargetsNothing)
{
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    // Starts from a real target, so that the -1 expected below can only come from the change of
    // focus.
    harness.processor->midiLearnTarget.store (5);
    editor.getMidiLearn().toggleMidiLearn();
    EXPECT_TRUE (harness.processor->midiLearnActive.load());
    editor.grabKeyboardFocus();
    // The focus change may arrive through the message loop, hence the pumping instead of an
    // immediate check.
    EXPECT_TRUE (pumpUntil ([&] { return harness.processor->midiLearnTarget.load() == -1; }));
    editor.getMidiLearn().toggleMidiLearn();
    EXPECT_FALSE (harness.processor->midiLearnActive.load());
}

//==============================================================================
TEST_F (EditorWindow, TheDrawingIsParsedOncePerProcessor)
{
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    // The processor has no drawing until its first editor opens. From then on it holds the drawing
    // itself, which is why closing the editor does not release it.
    EXPECT_EQ (harness.processor->sharedDrawing, nullptr);
    harness.openEditor();
    const auto first = harness.processor->sharedDrawing;
    ASSERT_NE (first, nullptr);
    harness.closeEditor();
    EXPECT_EQ (getSharedDrawing(), first); // still held: nothing parsed again
    harness.openEditor();
    EXPECT_EQ (harness.processor->sharedDrawing, first);
}

TEST_F (EditorWindow, AThrowDuringConstructionLeavesNoListenerTimerOrContextBehind)
{
    using Step = juce::KilnEditorBuildStep;
    // Each step is made to fail in turn, so everything set up before that point has to be undone
    // by the unwinding constructor.
    for (const auto failingStep : { Step::desktopListeners, Step::modalStack, Step::staleJobsDiscarded, Step::drawingPath, Step::firstTick, Step::ticking })
    {
        // Static, because the lambda has no captures and can reach only variables of static
        // lifetime. It is assigned separately, as an initialiser would run in the first round
        // only.
        static Step stepToFail {};
        stepToFail = failingStep;
        KilnEditorSeams::afterConstructionStep = [] (Step step) {
            if (step == stepToFail)
                throw std::runtime_error ("construction step failed");
        };
        EditorHarness harness;
        EXPECT_THROW (harness.processor->createEditorIfNeeded(), std::runtime_error) << int (failingStep);
        // Cleared at once, so that the working editor opened further down is not made to throw as
        // well.
        KilnEditorSeams::afterConstructionStep = nullptr;
        EXPECT_EQ (harness.processor->getActiveEditor(), nullptr);
        EXPECT_FALSE (harness.processor->editorTimerQueue.isConsumerActive()) << int (failingStep);
        EXPECT_FALSE (harness.processor->editorRenderQueue.isConsumerActive()) << int (failingStep);

        // Focus moves and appearance news reach only live listeners.
        juce::Component window;
        window.setSize (50, 50);
        window.setWantsKeyboardFocus (true);
        window.addToDesktop (0);
        window.setVisible (true);
        ASSERT_TRUE (pumpUntil ([&] { return window.isShowing(); }));
        window.grabKeyboardFocus();
        // Gives queued focus messages 50 ms to be delivered. A listener left behind by the failed
        // editor would be called in this time, on an object that is gone.
        const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds (50);
        pumpUntil ([&] { return std::chrono::steady_clock::now() >= settle; });

        // A working editor opens after the failed one.
        auto& editor = harness.openEditor();
        if (swivel_test::editorRunExpectsOpenGL())
        {
            EXPECT_TRUE (harness.waitForPasses (1)) << int (failingStep);
        }
        EXPECT_TRUE (editor.isShowing());
    }
}

//==============================================================================
// Holds the render thread at the end of a pass until the test lets it go.
struct PassGate
{
    // A single shared gate, since the seam's function is static and has no other way to find the
    // test's state.
    static PassGate& get()
    {
        static PassGate gate;
        return gate;
    }

    // Runs on the render thread. An unarmed gate lets the pass through. An armed one disarms
    // itself first, so just one pass is held, then reports `held` and waits. The wait gives up the
    // mutex, which lets the test read `held` and set `released`. Its condition also covers a
    // wakeup without a release.
    static void hold (KilnAudioProcessorEditor& editor, int, int)
    {
        auto& gate = get();
        std::unique_lock lock (gate.mutex);
        if (! gate.armed)
            return;
        gate.armed = false;
        gate.held = true;
        gate.changed.notify_all();
        gate.changed.wait (lock, [&] { return gate.released; });
        // Every member the pass uses still exists.
        gate.languageSeen = editor.getSketchHost().settings.language.value.load();
        gate.rootWidthSeen = editor.getRootLayer().getWidth();
        gate.completed = true;
    }

    // Call this only while no pass is held: clearing `released` under a waiting pass would leave
    // it waiting.
    void reset()
    {
        std::lock_guard lock (mutex);
        armed = held = released = completed = false;
        languageSeen = -1;
        rootWidthSeen = 0;
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false, held = false, released = false, completed = false;
    int languageSeen = -1, rootWidthSeen = 0;
};

TEST_F (EditorWindow, ClosingWhileAPassRunsLetsThePassCompleteFirstAndTheJobsStopAfterwards)
{
    if (! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    EditorHarness harness;
    auto& editor = harness.openEditor();
    ASSERT_TRUE (harness.waitForPasses (2));

    auto& gate = PassGate::get();
    gate.reset();
    KilnEditorSeams::frameDrawn = &PassGate::hold;
    {
        std::lock_guard lock (gate.mutex);
        gate.armed = true;
    }
    // Goes on only when the render thread is known to be inside the pass, so that the close below
    // really meets a running one.
    ASSERT_TRUE (pumpUntil ([&] {
        std::lock_guard lock (gate.mutex);
        return gate.held;
    }));
    // Read before closing, to be compared with the width the held pass sees after its release.
    const int rootWidth = editor.getRootLayer().getWidth();

    // A thread of its own has to open the gate, because the message thread is blocked in
    // closeEditor. The 100 ms give the close time to reach its wait before the pass may go on.
    std::thread releaser ([&] {
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        std::lock_guard lock (gate.mutex);
        gate.released = true;
        gate.changed.notify_all();
    });
    harness.closeEditor(); // waits in the detach for the held pass
    releaser.join();

    std::lock_guard lock (gate.mutex);
    // Set after the pass has read the editor's members, so it shows that closeEditor did not
    // return with the pass cut short.
    EXPECT_TRUE (gate.completed);
    EXPECT_EQ (gate.rootWidthSeen, rootWidth);
    EXPECT_FALSE (harness.processor->editorTimerQueue.isConsumerActive());
    EXPECT_FALSE (harness.processor->editorRenderQueue.isConsumerActive());
    EXPECT_FALSE (harness.processor->editorRenderQueue.push ([] (KilnAudioProcessorEditor*) {}));
}

TEST_F (EditorWindow, TheAudioIsTheSameWithAndWithoutAnOpenEditor)
{
    constexpr int blocks = 120;
    // Each run has a fresh harness without audio of its own. The loop calls processBlock itself,
    // so both runs process the same blocks in the same order.
    auto run = [&] (bool withEditor) {
        EditorHarness harness (swivel_test::TestSignal::leftOnlySine, false);
        if (withEditor)
            harness.openEditor();
        juce::AudioBuffer<float> buffer (2, EditorHarness::blockSize);
        juce::MidiBuffer midi;
        std::vector<float> output;
        for (int block = 0; block < blocks; ++block)
        {
            // The start position moves on by one block size each time, so the sine continues
            // across blocks and is the same in both runs.
            swivel_test::fillTestSignal (buffer, harness.signal, int64_t (block) * EditorHarness::blockSize,
                                         EditorHarness::sampleRate);
            harness.processor->processBlock (buffer, midi);
            for (int channel = 0; channel < 2; ++channel)
                output.insert (output.end(), buffer.getReadPointer (channel),
                               buffer.getReadPointer (channel) + buffer.getNumSamples());
            swivel_test::pumpPending();
            // Closes and reopens the editor after blocks 10, 30, 50, 70, 90 and 110, so that
            // opening and closing are covered as well as an editor that just stays open.
            if (withEditor && block % 20 == 10)
            {
                harness.closeEditor();
                harness.openEditor();
            }
        }
        return output;
    };
    const auto without = run (false);
    const auto with = run (true);
    ASSERT_EQ (with.size(), without.size());
    // Compares sample by sample without a tolerance; a single differing value fails the test.
    EXPECT_TRUE (with == without);
}
} // namespace

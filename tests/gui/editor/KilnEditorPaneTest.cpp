/*
 * Drives the advanced pane and the window scale of real editors, and checks that window size,
 * scale, task button, layers and stored state agree after each step. Preferences are written
 * first, because an editor takes its starting scale and pane from them when it is made. Size
 * requests then go through a host that can grant or refuse them, and the editor must follow the
 * size it really got. Other tests feed in extreme or damaged scales, change the scale while the
 * OpenGL context is rebuilt, and trace the keyboard focus when the pane closes.
 */
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "gui/editor/window/KilnEditorWindowSize.h"

#include "ExpectedOpenGL.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/NonFiniteFloats.h"
#include "support/SizeKeepingHost.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

namespace
{
using juce::KilnAudioProcessorEditor;
using juce::KilnEditorSeams;
using swivel_test::EditorHarness;
using swivel_test::pumpUntil;
using swivel_test::SizeKeepingHost;
namespace Prefs = juce::KilnUserPrefs;

// Gives each test a configuration directory of its own. A test calls setPreferences() before
// creating its harness, since an editor built earlier would have started from other values.
class EditorPane : public ::testing::Test
{
protected:
    // Writes through a registry that lives only for this call, so the values reach the editor
    // through the stored preferences and not through a shared object.
    void setPreferences (int scalePercent, bool alwaysOpen, bool doubleClickEntry = false)
    {
        Prefs::PrefRegistry preferences;
        preferences.uiScale.setValue (scalePercent);
        preferences.alwaysOpenAdvPane.setValue (alwaysOpen);
        preferences.doubleClickKeyEntry.setValue (doubleClickEntry ? Prefs::DoubleClickKeyEntry::doubleClick
                                                                   : Prefs::DoubleClickKeyEntry::singleClick);
    }

    // Reads through a new registry, so the answer is what was stored and not a value an editor
    // holds in memory.
    static int storedScalePercent()
    {
        Prefs::PrefRegistry preferences;
        return preferences.uiScale.getValue();
    }

    TempConfigHome configHome;
};

//==============================================================================
TEST_F (EditorPane, OpeningAndClosingAskTheHostForTheSizeAtTheScaleAndARefusalChangesNothing)
{
    // The pane is 453 wide closed and 709 open, and 402 high. At 120 percent, 709 gives 850.8, cut
    // to 850; the scale is then taken back from the whole width, 850 / 709, and 402 times that is
    // 481.95, cut to 481. Hence 481 and not the 482 that 402 times 1.2 would give.
    const struct
    {
        int scalePercent;
        bool startOpen, open, hostRefuses;
        int askedWidth, askedHeight;
        bool paneAfter;
        float scaleAfter;
    } cases[] {
        { 120, false, true, false, 850, 481, true, 850.0f / 709.0f },
        { 120, true, false, false, 543, 481, false, 543.0f / 453.0f },
        { 100, false, true, false, 709, 402, true, 1.0f },
        { 200, true, false, false, 906, 804, false, 2.0f },
        // The host keeps the old size: the scale follows it at the pane's state.
        { 120, false, true, true, 850, 481, false, 543.0f / 453.0f },
        { 100, true, false, true, 453, 402, true, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.scalePercent) + (c.open ? " open" : " close") + (c.hostRefuses ? " refused" : ""));
        setPreferences (c.scalePercent, c.startOpen);
        EditorHarness harness (swivel_test::TestSignal::silence, false);
        auto& editor = harness.buildEditor();
        ASSERT_EQ (editor.getAdvancedPane().isOpen(), c.startOpen);
        const auto sizeBefore = editor.getBounds();
        // Created after the bounds are noted. It records the size asked for and, when refusing,
        // keeps the old one.
        SizeKeepingHost host (editor, c.hostRefuses);

        // A click on "Advanced Controls" moves the button to its next state first.
        auto& button = editor.getTaskButtons().getButton (ForgeTaskButtonId::AdvancedControls);
        ASSERT_EQ (button.getState(), c.startOpen ? 1u : 0u);
        const unsigned clickedState = c.open ? 1u : 0u;
        // The button already shows the new state when clicked() runs, so after a refusal the
        // editor has to set it back to match the pane.
        button.setState (clickedState, KilnTextButton::Animation::none);
        button.clicked (clickedState, unsigned (ForgeTaskButtonId::AdvancedControls));
        EXPECT_EQ (button.getState(), c.paneAfter ? 1u : 0u);
        EXPECT_EQ (host.asked.getWidth(), c.askedWidth);
        EXPECT_EQ (host.asked.getHeight(), c.askedHeight);
        EXPECT_EQ (editor.getAdvancedPane().isOpen(), c.paneAfter);
        EXPECT_FLOAT_EQ (editor.getUIScale(), c.scaleAfter);
        EXPECT_EQ (editor.getRootLayer().getWidth(), c.paneAfter ? 709 : 453);
        EXPECT_EQ (editor.getAdvancedPaneLayer().isVisible(), c.paneAfter);
        EXPECT_EQ (editor.getSketchHost().settings.paneOpen.value.load(), c.paneAfter ? 1 : 0);
        EXPECT_EQ (harness.processor->getPluginState().getAttribute ("AdvancedPaneOpen").toStdString(),
                   c.paneAfter ? "1" : "0");
        // The scale follows whole pixels, for example 543 / 453 in place of 1.2, but this must not
        // leak into the stored percentage, or it would drift with every toggle.
        EXPECT_EQ (storedScalePercent(), c.scalePercent);
        if (c.hostRefuses)
        {
            // After a refusal the requested size must return to the real one too, so that no unmet
            // request is left behind.
            EXPECT_EQ (editor.getBounds(), sizeBefore);
            EXPECT_EQ (editor.getRequestedSize(), sizeBefore.withZeroOrigin());
        }
    }
}

TEST_F (EditorPane, AskingForTheStateThePaneHasDoesNothingUnlessForced)
{
    setPreferences (100, true);
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.buildEditor();
    SizeKeepingHost host (editor, false);

    editor.getAdvancedPane().setOpen (true, false);
    // Nothing recorded means the call returned before asking the host.
    EXPECT_TRUE (host.asked.isEmpty());

    // Changes the window behind the pane's back and clears the record, so that what is found
    // afterwards can only come from the forced call. That call asks for the full 709 by 402 though
    // the pane is already open.
    editor.setSize (500, 300); // the host's own doing
    host.asked = {};
    editor.getAdvancedPane().setOpen (true, true);
    EXPECT_EQ (host.asked, juce::Rectangle<int> (0, 0, 709, 402));
}

//==============================================================================
TEST_F (EditorPane, AHugeScaleGivesTheWidestWindowAndOneThatIsNoNumberChangesNothing)
{
    using swivel_test::inf;
    // Scales far outside the range give the limits to compare with. The closed pane's widest
    // window is 2000, so the largest scale is 2000 / 453, about 4.415, and 4.416 is just cut back.
    const auto widest = KilnEditorWindowSize::forPane (false, 10.0f);
    const auto narrowest = KilnEditorWindowSize::forPane (false, 0.0f);
    const auto standard = KilnEditorWindowSize::forPane (false, 1.0f);
    // Finite values are brought into range, negative ones to the narrowest window; infinities and
    // NaN are refused and leave everything as it was.
    const struct
    {
        float scale;
        const KilnEditorWindowSize* size; // null: the window keeps its size
    } cases[] {
        { 1e9f, &widest },
        { 1e30f, &widest },
        { 4.416f, &widest }, // just beyond the closed pane's widest, 2000 / 453
        { -1.0f, &narrowest },
        { inf, nullptr },
        { -inf, nullptr },
        { swivel_test::quietNaN, nullptr },
    };
    setPreferences (100, false);
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.buildEditor();
    auto& percentPreference = editor.getPreferences().uiScale;
    const struct
    {
        const char* name;
        // Both ways of setting a scale are brought to one signature. The percentage setter reports
        // nothing itself, so a preference that has moved from 100 stands for success.
        std::function<bool (float)> apply; // true when the window took the scale
    } entryPoints[] {
        { "applyWindowScale", [&] (float scale) { return editor.applyWindowScale (false, scale); } },
        { "setWindowScalePercent", [&] (float scale) {
             editor.getPreferenceRoom().setWindowScalePercent (scale * 100.0f);
             return percentPreference.getValue() != 100;
         } },
    };
    for (const auto& entry : entryPoints)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (entry.name) + " " + std::to_string (c.scale));
            // Back to 100 percent before every case; the refused cases rely on it, as they expect
            // the standard size to remain.
            editor.getPreferenceRoom().setWindowScalePercent (100.0f);
            ASSERT_EQ (editor.getWidth(), standard.width);

            EXPECT_EQ (entry.apply (c.scale), c.size != nullptr);
            const auto& expected = c.size != nullptr ? *c.size : standard;
            EXPECT_EQ (editor.getWidth(), expected.width);
            EXPECT_EQ (editor.getHeight(), expected.height);
            EXPECT_FLOAT_EQ (editor.getUIScale(), expected.scale);
            // The stored percentage asks for the window shown.
            if (std::string (entry.name) == "setWindowScalePercent")
            {
                // Turns the stored percentage into a size again, so a value beyond the limit must
                // not be stored if it would describe another window than the one shown.
                EXPECT_EQ (KilnEditorWindowSize::forPane (false, 0.01f * float (percentPreference.getValue())).width,
                           expected.width);
            }
        }
}

TEST_F (EditorPane, AWindowSizeFromADamagedPreferenceFileOpensTheStandardWindow)
{
    const auto standard = KilnEditorWindowSize::forPane (false, 1.0f);
    // Unlike a scale set at run time, a stored one out of range is not cut to the limit but
    // replaced by 100 percent. 1e400 is too large for a double, 2147483648 is one more than a
    // 32-bit int holds, and 4.416e2 is barely above the widest window's 441.5 percent.
    for (const char* stored : { "1e9", "1e30", "1e400", "-1e400", "-1", "2147483648", "4.416e2" })
    {
        SCOPED_TRACE (stored);
        TempConfigHome damagedHome;
        // The file has to be written before the harness exists, because the editor reads the scale
        // as it is built.
        damagedHome.writeFile (Prefs::domainForScope (Prefs::productScope),
                               std::string (R"({"AlwaysOpenAdvPane":0,"UIScale":)") + stored + "}");
        EditorHarness harness (swivel_test::TestSignal::silence, false);
        auto& editor = harness.buildEditor();
        EXPECT_EQ (editor.getWidth(), standard.width);
        EXPECT_EQ (editor.getHeight(), standard.height);
        EXPECT_FLOAT_EQ (editor.getUIScale(), 1.0f);
    }
}

//==============================================================================
/** The width of the next frame the render pass draws. */
std::atomic<int> paneTestFrameWidth { 0 };

// The hook is a plain function pointer and cannot capture, so the width goes into a global. It is
// atomic because the render thread writes it while the test polls.
void notePaneTestFrame (KilnAudioProcessorEditor&, int width, int)
{
    paneTestFrameWidth.store (width);
}

TEST_F (EditorPane, ANewWindowScaleReachesTheRenderPassWhileItsContextIsMadeAgain)
{
    if (! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    setPreferences (100, false);
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    // One finished pass proves that a context exists before the loop starts closing and remaking
    // it.
    ASSERT_TRUE (harness.waitForPasses (1));
    KilnEditorSeams::frameDrawn = &notePaneTestFrame;

    // Hiding the window closes the context and showing it makes a new one on
    // the render thread while the scale changes here.
    for (const float scale : { 2.0f, 1.0f, 1.5f, 2.0f })
    {
        // The scale changes once while hidden and again right after showing, when the new context
        // may still be in the making. The second size is the one that must finally be drawn.
        harness.window->setVisible (false);
        editor.applyWindowScale (false, scale);
        harness.window->setVisible (true);
        editor.applyWindowScale (true, scale);
        const int width = editor.getWidth();
        // Neighbouring scales differ, so a width left over from the round before cannot end the
        // wait. A pass is requested on every poll, so the test does not hang on a single request.
        EXPECT_TRUE (pumpUntil ([&] {
            editor.getPassScheduler().requestPass();
            return paneTestFrameWidth.load() == width;
        })) << scale;
    }
    // The hook is shared by all editors of the process and would otherwise stay set for later
    // tests.
    KilnEditorSeams::frameDrawn = nullptr;
}

TEST_F (EditorPane, ClosingThePaneMovesTheFocusOutOfItAndLeavesAMainPaneFocus)
{
    // Focus inside the closing pane goes to the editor with single-click key entry and leaves the
    // editor altogether with double-click entry. A control of the main pane keeps it in either
    // pane state.
    const struct
    {
        bool doubleClickEntry;
        unsigned focused;
        const char* focusAfter; // "editor", "none" or "same"
    } cases[] {
        { false, KilnParam::LeftTrim, "editor" },
        { true, KilnParam::LeftTrim, "none" },
        { false, KilnParam::MasterPan, "same" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.doubleClickEntry) + " " + std::to_string (c.focused));
        setPreferences (100, true, c.doubleClickEntry);
        EditorHarness harness (swivel_test::TestSignal::silence, false);
        auto& editor = harness.openEditor();
        auto& control = *editor.getControlRoom().getControls()[c.focused];
        control.grabKeyboardFocus();
        // Focus arrives through the window system. Closing the pane before it is there would test
        // nothing.
        ASSERT_TRUE (pumpUntil ([&] { return control.hasKeyboardFocus (false); }));

        editor.getAdvancedPane().setOpen (false, false);
        ASSERT_FALSE (editor.getAdvancedPane().isOpen());
        // For "none", focus may be nowhere or on something outside the editor; only a component
        // inside it is wrong.
        auto* focusedNow = juce::Component::getCurrentlyFocusedComponent();
        if (std::string (c.focusAfter) == "editor")
            EXPECT_EQ (focusedNow, &editor);
        else if (std::string (c.focusAfter) == "none")
            EXPECT_TRUE (focusedNow == nullptr || ! editor.isParentOf (focusedNow));
        else
            EXPECT_EQ (focusedNow, &control);
    }
}

TEST_F (EditorPane, AWindowOpensThePaneAndClosesItAndTheStateKeepsEachStep)
{
    setPreferences (150, false);
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    auto& state = harness.processor->getPluginState();
    // 453 times 1.5 is 679.5, cut to 679; open, 709 gives 1063. Both lead to a height of 602, so
    // only the width changes when the pane is toggled.
    ASSERT_EQ (editor.getWidth(), 679);

    editor.getAdvancedPane().setOpen (true, false);
    // The desktop window follows the editor's request through the message loop, so its width is
    // polled.
    EXPECT_TRUE (pumpUntil ([&] { return harness.window->getWidth() == 1063; }));
    EXPECT_EQ (editor.getHeight(), 602);
    EXPECT_TRUE (editor.getAdvancedPaneLayer().isShowing());
    // The state keeps the pane under two attribute names, and both must change with every step.
    EXPECT_EQ (state.getAttribute ("AdvancedPaneOpen"), "1");
    EXPECT_EQ (state.getAttribute ("AdvancedPaneIsOpen"), "1");

    auto& trim = *editor.getControlRoom().getControls()[KilnParam::RightTrim];
    trim.grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return trim.hasKeyboardFocus (false); }));

    editor.getAdvancedPane().setOpen (false, false);
    EXPECT_TRUE (pumpUntil ([&] { return harness.window->getWidth() == 679; }));
    EXPECT_EQ (editor.getHeight(), 602);
    EXPECT_FALSE (editor.getAdvancedPaneLayer().isVisible());
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &editor);
    EXPECT_EQ (state.getAttribute ("AdvancedPaneOpen"), "0");
    EXPECT_EQ (state.getAttribute ("AdvancedPaneIsOpen"), "0");

    // The next window opens as this one was left.
    harness.closeEditor();
    // The state belongs to the processor, which stays alive while the editor is closed, so the new
    // editor finds the pane as it was left.
    EXPECT_FALSE (harness.openEditor().getAdvancedPane().isOpen());
}
} // namespace

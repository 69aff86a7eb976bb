// The editor on a display where no window manager has run and no client has
// made a top-level window: JUCE finds none of the window-manager atoms when
// it opens the display. The registrations that run these tests set
// SWIVEL_TEST_BARE_DISPLAY (the suite's environment then creates none), each
// test on a virtual display of its own; JUCE keeps what it looked up for the
// whole process. Without the atoms, JUCE's first window raises BadAtom, and
// Xlib's default error handler ends the process.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/window/KilnWindowManagerAtoms.h"

#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class EditorOnABareDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv ("SWIVEL_TEST_BARE_DISPLAY") == nullptr)
            GTEST_SKIP() << "run by the registrations on a display without window-manager atoms";
    }

    TempConfigHome configHome;
};

TEST_F (EditorOnABareDisplay, TheAtomsAreCreatedOnceAndAWindowMadeThenIsShown)
{
    ASSERT_TRUE (kilnEnsureWindowManagerAtoms()) << "JUCE found the atoms: the display was not bare";
    EXPECT_FALSE (kilnEnsureWindowManagerAtoms());

    juce::Component window;
    window.setBounds (10, 10, 200, 100);
    window.addToDesktop (0);
    window.setVisible (true);
    // showing asks the server for the window's state: a round trip that
    // brings back any error of the window's making
    EXPECT_TRUE (swivel_test::pumpUntil ([&] { return window.isShowing(); }));
}

TEST_F (EditorOnABareDisplay, TheEditorOpensDrawsAndCloses)
{
    swivel_test::EditorHarness harness;
    harness.buildEditor();
    EXPECT_FALSE (kilnEnsureWindowManagerAtoms()) << "the editor was built without creating the atoms";
    auto& editor = harness.openEditor();
    EXPECT_TRUE (editor.isShowing());
    EXPECT_TRUE (harness.waitForPassesOnEitherPath (3));
    harness.closeEditor();
}
} // namespace

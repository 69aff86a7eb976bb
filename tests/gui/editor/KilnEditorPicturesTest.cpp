/*
 * Renders the editor in chosen states and writes each frame as a PNG. The fixture hooks the frame
 * capture into the editor's draw seam for the length of a test. Its helper stores the preferences,
 * builds a harness, lets the caller alter the processor, and only then opens the editor and takes
 * a frame. The pictures are written here, not compared with a reference.
 */
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "product/KilnParameterConversions.h"

#include "ExpectedOpenGL.h"
#include "FrameCapture.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/JuceImagePng.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using swivel_test::EditorHarness;
using swivel_test::FrameCapture;
namespace Prefs = juce::KilnUserPrefs;

class EditorPictures : public ::testing::Test
{
protected:
    void SetUp() override { juce::KilnEditorSeams::frameDrawn = &FrameCapture::onFrameDrawn; }
    // The seam is shared by the whole process and outlives the fixture, so it is cleared for the
    // tests that follow.
    void TearDown() override { juce::KilnEditorSeams::frameDrawn = nullptr; }

    /** Opens an editor on the preferences, lets `prepare` change the
        processor before it opens, and writes its frame as `name`. */
    void picture (const std::string& name, int scalePercent, bool dark, bool paneOpen,
                  const std::function<void (EditorHarness&)>& prepare = {})
    {
        SCOPED_TRACE (name);
        TempConfigHome configHome;
        {
            // Set before the harness exists, so the editor opens with these values instead of
            // changing to them.
            Prefs::PrefRegistry preferences;
            preferences.uiScale.setValue (scalePercent);
            preferences.darkMode.setValue (dark ? Prefs::DarkMode::on : Prefs::DarkMode::off);
            preferences.alwaysOpenAdvPane.setValue (paneOpen);
        }
        EditorHarness harness (swivel_test::TestSignal::leftOnlySine);
        if (prepare)
            prepare (harness);
        auto& editor = harness.openEditor();
        // A failed assertion returns from this helper only, so the test still goes on to its next
        // picture.
        ASSERT_TRUE (harness.waitForPasses (3));
        auto& capture = FrameCapture::get();
        ASSERT_TRUE (capture.takeNextFrame (editor));
        EXPECT_EQ (capture.width, editor.getWidth());
        EXPECT_TRUE (swivel_test::writeJuceImagePng (capture.image(), name));
    }
};

// The whole editor light and dark, pane open and closed, at 1 and 2 is
// pictured by the frame suite (editor-gl-*).
TEST_F (EditorPictures, TheEditorSwitchedOffAndWithTwoParametersLocked)
{
    if (! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    picture ("editor-switched-off", 100, false, true, [] (EditorHarness& harness) {
        harness.processor->getKilnParameter (KilnParam::MasterOnOff).setValueNotifyingHost (0.0f);
    });
    picture ("editor-two-locked", 100, false, true, [] (EditorHarness& harness) {
        // Value-initialised, so only the two entries set below are locked.
        KilnPluginStateFormat::LockStates locks {};
        locks[KilnParam::MasterPan] = true;
        locks[KilnParam::LeftTrim] = true;
        harness.processor->getPluginState().setParameterLockStates (locks);
    });
}
} // namespace

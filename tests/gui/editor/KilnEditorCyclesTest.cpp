/*
 * Opens and closes one harness's editor twenty times on the same processor, checking after each
 * close that the render queue has no active consumer and, after the last, that audio blocks were
 * fed.
 */
#include "gui/editor/KilnAudioProcessorEditor.h"

#include "ExpectedOpenGL.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

namespace
{
using swivel_test::EditorHarness;

class EditorCycles : public ::testing::Test
{
protected:
    TempConfigHome configHome;
};

TEST_F (EditorCycles, TwentyOpenCloseCyclesWhileTheFeederProcesses)
{
    EditorHarness harness;
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        auto& editor = harness.openEditor();
        if (swivel_test::editorRunExpectsOpenGL())
        {
            // Where no OpenGL is expected, the cycle closes the editor without waiting for a drawn
            // pass.
            ASSERT_TRUE (harness.waitForPassesOnEitherPath (2)) << cycle;
        }
        EXPECT_TRUE (editor.isShowing());
        harness.closeEditor();
        EXPECT_FALSE (harness.processor->editorRenderQueue.isConsumerActive()) << cycle;
    }
    EXPECT_GT (harness.blocksFed(), 0);
}
} // namespace

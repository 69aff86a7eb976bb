// The text field's painter on raster canvases: the caret's blink, the
// field colour only the owner sets, the wider outline of the focused field
// and no caret in read-only fields.

#include "gui/controls/texteditor/KilnTextEditor.h"
#include "support/JuceGuiEnvironment.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

using namespace swivel_test;

namespace
{
struct PaintedField
{
    PaintedField()
    {
        field.setBounds (0, 0, 120, 30);
        field.getScaffold()->focusRelation = 1;
    }

    /** Paints one frame; whether the caret was drawn visible. */
    bool frame()
    {
        field.getPainter().paint (canvas.canvas());
        return field.getPainter().caretShown();
    }

    KilnTextEditor field;
    RasterCanvas canvas { 120, 30 };
};
} // namespace

TEST (KilnTextEditorPainter, TheCaretBlinksWithAPeriodOf66FramesAndStartsVisibleAfterAnEdit)
{
    PaintedField painted;
    painted.field.setText ("ab");
    painted.field.moveCaret (2, false);
    int visible = 0;
    for (int frame = 0; frame < 66; ++frame)
        visible += painted.frame() ? 1 : 0;
    EXPECT_EQ (visible, 34) << "phases 0 to 0.5 of 66 steps";

    for (int frame = 0; frame < 40; ++frame)
        painted.frame();
    EXPECT_FALSE (painted.frame()) << "in the hidden half";
    painted.field.keyPressed (juce::KeyPress ('c', 0, 'c'));
    EXPECT_TRUE (painted.frame()) << "an edit restarts the blink";

    painted.field.setReadOnly (true);
    painted.field.moveCaret (1, false);
    EXPECT_FALSE (painted.frame()) << "read-only fields draw no caret";
}

TEST (KilnTextEditorPainter, TheFieldIsTransparentUntilTheOwnerSetsItsColour)
{
    PaintedField painted;
    painted.field.getScaffold()->focusRelation = 0;
    painted.frame();
    EXPECT_EQ (painted.canvas.alpha (60, 15), 0);

    painted.field.getScaffold()->setColour (KilnTextEditor::Painter::fieldColourId, 0xff102030);
    painted.frame();
    EXPECT_EQ (painted.canvas.pixel (60, 15), 0xff102030u);
}

TEST (KilnTextEditorPainter, TheFocusedOutlineIsTwoPixelsWide)
{
    // R's left edge is at margin 2 + 1 = 3: a 1-pixel stroke covers half of
    // column 2, a 2-pixel one all of it.
    PaintedField focused, unfocused;
    unfocused.field.getScaffold()->focusRelation = 0;
    focused.frame();
    unfocused.frame();
    EXPECT_GT (focused.canvas.alpha (2, 15), 240);
    EXPECT_LT (unfocused.canvas.alpha (2, 15), 200);
}

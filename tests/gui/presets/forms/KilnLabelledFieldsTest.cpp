// The captioned fields (geometry, the redraw question handed to the wrapped
// element, the caption and "Optional" drawn in the caption area) and the
// row of two buttons.

#include "gui/presets/forms/KilnTextButtonRow.h"
#include "gui/presets/forms/KilnTextEditorWithLabel.h"
#include "support/JuceGuiEnvironment.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
/** Whether any pixel in the columns [left, right) of the canvas holds ink. */
bool inkInColumns (const swivel_test::RasterCanvas& raster, int left, int right)
{
    // The range is half open and `right` must not exceed the canvas width. Any alpha above 0
    // counts, so the faint edge of an antialiased glyph is ink too, and an empty range holds none.
    for (int y = 0; y < raster.height(); ++y)
        for (int x = left; x < right; ++x)
            if (raster.alpha (x, y) > 0)
                return true;
    return false;
}

/** The caption painter of a field drawn on a transparent canvas of the field's size. */
template <typename Field>
std::unique_ptr<swivel_test::RasterCanvas> paintedCaption (Field& field)
{
    // The canvas takes the size the field gave itself in its constructor. Only the caption painter
    // runs, so the wrapped editor or button leaves no ink that the column checks could mistake for
    // the caption.
    auto raster = std::make_unique<swivel_test::RasterCanvas> (field.getWidth(), field.getHeight());
    field.painter->paint (raster->canvas());
    return raster;
}
} // namespace

TEST (KilnLabelledFields, GeometryAsTheDialogsMakeThem)
{
    // Nothing here calls setBounds, so the sizes checked below are the ones the constructors set.
    // A field ends where its wrapped element ends: 104 + 192 = 296 for the text fields and 108 +
    // 192 = 300 for the toggle. The height is 4 + 26 + 4 = 34.
    KilnTextEditorWithLabel text ("Preset Name", false);
    KilnTextEditorWithLabel optionalText ("Notes", true);
    auto box = std::make_shared<KilnTextButton> (0, 2);
    KilnComponentWithLabel<KilnTextButton> toggle (box, "Make Default", false, { 108, 4, 192, 26 });

    // `wrappedBounds` and `width` are expected values, whereas `labelArea`, `optional` and `label`
    // are copied from the painters. What those should be stands in the two arrays after the rows,
    // or in the loop when all rows share it.
    struct Row
    {
        const char* what;
        juce::Component& field;
        juce::Component* wrapped;
        juce::Rectangle<int> wrappedBounds;
        int width;
        juce::Rectangle<int> labelArea;
        bool optional;
        std::string label;
    };
    const Row rows[] = {
        { "text field", text, text.editor.get(), { 104, 4, 192, 26 }, 296, text.painter->labelArea, text.painter->optional, text.painter->label },
        { "optional text field", optionalText, optionalText.editor.get(), { 104, 4, 192, 26 }, 296, optionalText.painter->labelArea, optionalText.painter->optional, optionalText.painter->label },
        { "toggle", toggle, box.get(), { 108, 4, 192, 26 }, 300, toggle.painter->labelArea, toggle.painter->optional, toggle.painter->label },
    };
    // Matched to the rows by index, so a new row needs an entry at the same place in both arrays.
    const bool optionals[] = { false, true, false };
    const char* labels[] = { "Preset Name", "Notes", "Make Default" };
    for (std::size_t i = 0; i < std::size (rows); ++i)
    {
        const auto& row = rows[i];
        EXPECT_EQ (row.wrapped->getBounds(), row.wrappedBounds) << row.what;
        EXPECT_EQ (row.wrapped->getParentComponent(), &row.field) << row.what;
        EXPECT_TRUE (row.wrapped->isVisible()) << row.what;
        EXPECT_EQ (row.field.getBounds(), juce::Rectangle<int> (0, 0, row.width, 34)) << row.what;
        EXPECT_EQ (row.labelArea, juce::Rectangle<int> (0, 4, 96, 26)) << row.what;
        EXPECT_EQ (row.optional, optionals[i]) << row.what;
        EXPECT_EQ (row.label, labels[i]) << row.what;
    }
    EXPECT_EQ (text.editor, text.component) << "the handle is the wrapped editor";
}

TEST (KilnLabelledFields, TheRedrawQuestionIsTheWrappedElements)
{
    auto box = std::make_shared<KilnTextButton> (0, 2);
    KilnComponentWithLabel<KilnTextButton> field (box, "Make Default", false, { 108, 4, 192, 26 });
    EXPECT_TRUE (field.needsRedraw (true)) << "force reaches the wrapped element";
    box->setNeedsRedraw();
    EXPECT_TRUE (field.needsRedraw (false)) << "the wrapped element asks";

    // A field may be built around no element at all. It must then answer without reaching for one,
    // and even a forced question gets no.
    KilnComponentWithLabel<KilnTextButton> empty (nullptr, "Nothing", false, { 108, 4, 192, 26 });
    EXPECT_FALSE (empty.needsRedraw (true)) << "the caption alone never needs drawing again";
}

TEST (KilnLabelledFields, OptionalIsDrawnRightAlignedInTheCaptionAreaOnlyWhenAskedFor)
{
    KilnTextEditorWithLabel plain ("Notes", false);
    KilnTextEditorWithLabel optional ("Notes", true);
    const auto plainInk = paintedCaption (plain);
    const auto optionalInk = paintedCaption (optional);

    // The caption area covers columns 0 to 95. "Notes" starts within the first 20 columns and ends
    // before column 60, which leaves the right end of the area free to show whether the mark was
    // drawn.
    EXPECT_TRUE (inkInColumns (*plainInk, 0, 20)) << "the caption, left-aligned";
    EXPECT_FALSE (inkInColumns (*plainInk, 60, plain.getWidth())) << "a short caption alone";
    EXPECT_TRUE (inkInColumns (*optionalInk, 80, 96)) << "the mark ends at the caption area's right edge";
    EXPECT_FALSE (inkInColumns (*optionalInk, 97, optional.getWidth())) << "nothing beyond the caption area";
    // The plain field had no ink from column 60 on, so the strongest alpha in columns 80 to 95 is
    // that of the mark and not of the caption. The limit of 0x89 leaves one step above 0x88 for
    // rounding.
    int strongest = 0;
    for (int y = 0; y < optionalInk->height(); ++y)
        for (int x = 80; x < 96; ++x)
            strongest = std::max (strongest, optionalInk->alpha (x, y));
    EXPECT_LE (strongest, 0x89) << "the mark is translucent (alpha 0x88)";
}

TEST (KilnTextButtonRow, TwoButtonsOfTwoStatesInARowOf166By40)
{
    KilnTextButtonRow row;
    EXPECT_EQ (row.getBounds(), juce::Rectangle<int> (0, 0, 166, 40));
    // The loop below indexes two buttons, so a wrong count has to stop the test here.
    ASSERT_EQ (row.buttons.size(), 2u);
    // Two buttons of 80 px with 6 px between them fill the width: 80 + 6 + 80 = 166. Above and
    // below the 24 px button 8 px stay free, which makes 40.
    const juce::Rectangle<int> expected[] = { { 0, 8, 80, 24 }, { 86, 8, 80, 24 } };
    for (unsigned i = 0; i < 2; ++i)
    {
        const auto& button = *row.buttons[i];
        EXPECT_EQ (button.getBounds(), expected[i]);
        EXPECT_EQ (button.getKindWord(), i);
        EXPECT_EQ (button.getNumStates(), 2u);
        EXPECT_EQ (button.getParentComponent(), &row);
        EXPECT_TRUE (button.isVisible());
        EXPECT_EQ (row.childComponents[i], row.buttons[i]) << "polled for redraws";
    }
}

// Pictures of a dialog-like form, light and dark at scale 2, written into
// png/ in this folder of the build tree: a title block, a text field, a
// note and a plain box standing in for a button, stacked at the golden
// section of the form's free height. Each member's painter draws at the
// place the form's transform puts it.

#include "gui/controls/form/KilnGenericForm.h"
#include "gui/controls/textblock/KilnTextBlock.h"
#include "gui/controls/texteditor/KilnTextEditor.h"
#include "support/JuceGuiEnvironment.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/core/SkRRect.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace swivel_test;

namespace
{
/** Fills a rounded box of the member's size. */
class FormBoxPainter : public KilnPainterBase
{
public:
    FormBoxPainter (SkColor fill, float boxWidth, float boxHeight) : colour (fill), width (boxWidth), height (boxHeight) {}
    void paint (SkCanvas* canvas) override
    {
        SkPaint paint;
        paint.setAntiAlias (true);
        paint.setColor (colour);
        canvas->drawRRect (SkRRect::MakeRectXY (SkRect::MakeWH (width, height), 4, 4), paint);
    }
    const SkColor colour;
    const float width, height;
};

std::shared_ptr<KilnComponent> formBox (SkColor colour, int x, int y, int width, int height)
{
    auto box = std::make_shared<KilnComponent>();
    box->setBounds (x, y, width, height);
    box->setPainter (std::make_shared<FormBoxPainter> (colour, static_cast<float> (width), static_cast<float> (height)));
    return box;
}
} // namespace

TEST (FormPictures, TitleFieldAndBoxesAtTheGoldenSection)
{
    constexpr int formWidth = 360, formHeight = 260;
    constexpr float scale = 2;
    for (const int scheme : { 0, 1 })
    {
        auto title = std::make_shared<KilnTextBlock>();
        title->style = KilnTextStyle (2, 0xffffffff, 1, 0xff111111, 0, 17);
        title->setText ("Save Preset");
        const float titleHeight = title->publish (300);
        title->setBounds (0, 0, 300, static_cast<int> (titleHeight) + 12);

        auto name = std::make_shared<KilnTextEditor>();
        name->setBounds (0, 0, 260, 30);
        name->getScaffold()->setColour (KilnTextEditor::Painter::fieldColourId, scheme == 1 ? 0xff2b2b33 : 0xff4a4e6e);
        name->setPlaceholder ("Preset name", 0x80ffffff);

        auto note = std::make_shared<KilnTextBlock>();
        note->style = KilnTextStyle (1, 0xffffffff, 1, 0xff111111, 0, 12);
        note->setText ("A preset of the same name is replaced.");
        const float noteHeight = note->publish (260);
        note->setBounds (0, 8, 260, static_cast<int> (noteHeight));

        auto save = formBox (0xff42a1c7, 0, 12, 100, 26);

        KilnGenericForm form;
        form.setComponents ({ title, name, note, save });
        form.setBounds (0, 0, formWidth, formHeight);

        RasterCanvas sheet (static_cast<int> (scale * formWidth), static_cast<int> (scale * formHeight));
        sheet.canvas()->clear (scheme == 1 ? 0xff1a1a1a : 0xff8c8fa6);
        sheet.canvas()->scale (scale, scale);
        for (auto* child : form.getChildren())
        {
            const auto at = child->getBoundsInParent().getPosition();
            auto* drawn = dynamic_cast<KilnSkiaComponent*> (child);
            ASSERT_NE (drawn, nullptr);
            sheet.canvas()->save();
            sheet.canvas()->translate (static_cast<float> (at.x), static_cast<float> (at.y));
            drawn->getScaffold()->painter.load()->paint (sheet.canvas());
            sheet.canvas()->restore();
        }
        sheet.writePng (std::string ("form-") + (scheme == 1 ? "dark" : "light") + "-x2");

        // Each member below the one before, spaced by its own y.
        EXPECT_EQ (name->getBoundsInParent().getY(), title->getBoundsInParent().getBottom());
        EXPECT_EQ (note->getBoundsInParent().getY(), name->getBoundsInParent().getBottom() + 8);
        EXPECT_EQ (save->getBoundsInParent().getY(), note->getBoundsInParent().getBottom() + 12);
    }
}

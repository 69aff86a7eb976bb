// Pictures of text blocks: a left-aligned sentence wrapped over lines and a
// centred title, on the light and dark backgrounds at scale 2, written into
// png/ in this folder of the build tree.

#include "gui/controls/textblock/KilnTextBlock.h"
#include "support/JuceGuiEnvironment.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <string>

using namespace swivel_test;

TEST (TextBlockPictures, LeftAlignedAndCentredBlocksLightAndDark)
{
    constexpr float scale = 2, blockWidth = 280;
    for (const int scheme : { 0, 1 })
    {
        RasterCanvas sheet (static_cast<int> (scale * 320), static_cast<int> (scale * 170));
        sheet.canvas()->clear (scheme == 1 ? 0xff1a1a1a : 0xff8c8fa6);
        sheet.canvas()->scale (scale, scale);

        KilnTextBlock title;
        title.style = KilnTextStyle (2, 0xffffffff, 1, 0xff111111, 0, 17);
        title.setText ("Save Preset");
        const float titleHeight = title.publish (blockWidth);

        KilnTextBlock sentence;
        sentence.setText ("The preset is saved in your user folder. ");
        sentence.setText ("Its name must not be empty, and a preset of the same name is replaced.");
        sentence.publish (blockWidth);

        sheet.canvas()->translate (20, 16);
        title.getPainter().paint (sheet.canvas());
        sheet.canvas()->translate (0, titleHeight + 18);
        sentence.getPainter().paint (sheet.canvas());

        sheet.writePng (std::string ("text-blocks-") + (scheme == 1 ? "dark" : "light") + "-x2");
        EXPECT_GT (sheet.inkBounds().right, 0);
    }
}

// The help link: its text centred over an underline as wide as the text,
// the pointing hand, and clicks that open the address through a stand-in
// xdg-open on the search path only when there is an address.

#include "gui/foundation/components/KilnScaffold.h"
#include "gui/presets/forms/KilnClickableLink.h"
#include "platform/browser/BrowserLauncher.h"
#include "support/JuceGuiEnvironment.h"
#include "support/RasterCanvas.h"
#include "support/SyntheticMouse.h"
#include "support/StandInXdgOpen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace
{
/** The first and last inked columns of a row, or (-1, -1). */
std::pair<int, int> inkedSpanOfRow (const swivel_test::RasterCanvas& raster, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < raster.width(); ++x)
        if (raster.alpha (x, y) > 0)
        {
            first = first < 0 ? x : first;
            last = x;
        }
    return { first, last };
}

/** A stand-in `xdg-open` as the whole search path, and clicks on a link. */
class LinkOpenerOnPath : public testing::Test, protected swivel_test::StandInXdgOpen
{
protected:
    void SetUp() override { installOpener(); }

    void click (KilnClickableLink& link)
    {
        link.mouseDown (swivel_test::mouseEventOn (link, { 15, 12 }, juce::ModifierKeys::leftButtonModifier, 1000, { 15, 12 }, 1000));
    }
};
} // namespace

TEST (KilnClickableLink, ANewTextIsDrawnCentredOverAnUnderlineAsWideAsTheText)
{
    constexpr int width = 320, height = 40;
    KilnClickableLink link;
    link.setBounds (0, 0, width, height);
    link.getScaffold()->bounds = { 0, 0, width, height };

    for (const char* text : { "?", "A much longer link" })
    {
        link.setLink (text, "https://example.org/faq");
        swivel_test::RasterCanvas raster (width, height);
        link.getPainter().paint (raster.canvas());

        const auto& shaped = link.getPainter().shapedText;
        EXPECT_EQ (shaped.text, text) << "the new text was shaped";
        const SkPoint at = KilnClickableLink::Painter::textOffset (shaped, width, height);
        EXPECT_NEAR (at.x() + shaped.bounds.centerX(), width / 2.0f, 0.01f) << text;
        EXPECT_NEAR (at.y() + shaped.bounds.centerY(), height / 2.0f - 2, 0.01f) << "2 px above the middle: " << text;

        // The underline's middle row: 3 px below the text's bottom.
        const int lineY = int (std::floor (shaped.bounds.bottom() + at.y() + 3));
        const auto [first, last] = inkedSpanOfRow (raster, lineY);
        EXPECT_NEAR (first, shaped.bounds.left() + at.x(), 1.5f) << text;
        EXPECT_NEAR (last + 1, shaped.bounds.right() + at.x(), 1.5f) << text;
        EXPECT_LE (raster.alpha ((first + last) / 2, lineY), 0x56) << "translucent underline";
    }
}

TEST (KilnClickableLink, ThePointerIsAlwaysTheHand)
{
    KilnClickableLink link;
    link.setBounds (0, 0, 30, 24);
    link.mouseMove (swivel_test::pointerEntering (link));
    EXPECT_TRUE (link.getMouseCursor() == juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST_F (LinkOpenerOnPath, AClickOpensTheAddressThroughXdgOpenAsItsOnlyArgument)
{
    KilnClickableLink link;
    link.setBounds (0, 0, 30, 24);
    link.setLink ("?", "https://swivel-audio.example/faq#copypaste");
    click (link);
    EXPECT_EQ (waitForRecord(), "1\nhttps://swivel-audio.example/faq#copypaste\n");
}

TEST_F (LinkOpenerOnPath, AClickWithoutAnAddressOpensNothing)
{
    int launches = 0;
    const auto previous = replaceBrowserLaunch ([&launches] (const std::string&) { return ++launches > 0; });
    KilnClickableLink link;
    link.setBounds (0, 0, 30, 24);
    click (link);
    link.setLink ("?", "");
    click (link);
    replaceBrowserLaunch (previous);
    EXPECT_EQ (launches, 0);
    EXPECT_FALSE (std::filesystem::exists (record()));
}

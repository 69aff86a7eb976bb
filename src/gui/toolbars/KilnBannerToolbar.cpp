#include "gui/toolbars/KilnBannerToolbar.h"

#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "gui/toolbars/KilnZoomSteps.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* zoomInGlyph = "\xee\x88\xbb";  // U+E23B of the symbols font
constexpr const char* zoomOutGlyph = "\xee\x88\xba"; // U+E23A
constexpr float bannerGlyphSize = 14.0f;
constexpr uint32_t bannerGlyphOn = 0xf2ffffff;
constexpr uint32_t bannerGlyphOff = 0x3fffffff;
constexpr uint32_t bannerTransparentWhite = 0x00ffffff;

unsigned bannerWidthArgument (int width)
{
    return static_cast<unsigned> (std::max (width, 0));
}
} // namespace

KilnBannerToolbar::KilnBannerToolbar() : KilnToolbar (2)
{
    for (const auto& [id, glyph] : { std::pair { ForgeTaskButtonId::ZoomIn, zoomInGlyph }, std::pair { ForgeTaskButtonId::ZoomOut, zoomOutGlyph } })
    {
        getItem (id).setSlotColour (KilnTextButton::fillOff, bannerTransparentWhite);
        getItem (id).setSlotColour (KilnTextButton::fillOn, bannerTransparentWhite);
        setItemGlyph (id, glyph, bannerGlyphSize, bannerGlyphOff, bannerGlyphOn);
    }
}

KilnBannerToolbar::~KilnBannerToolbar() = default;

void KilnBannerToolbar::resetMenuButtons()
{
    using Id = ForgeTaskButtonId;
    for (const auto id : { Id::Preferences, Id::Diagnostics, Id::MidiLearn })
        getItem (id).setState (0, false);
    if (hasItem (Id::Language))
        getItem (Id::Language).setState (0, false);
}

std::string KilnBannerToolbar::zoomTooltip (float percent)
{
    const auto tenths = static_cast<long> (std::lround (percent / 100.0f / 0.1f));
    return itemName (ForgeTaskButtonId::ZoomIn) + ": " + std::to_string (tenths / 10) + "." + std::to_string (tenths % 10) + "x";
}

void KilnBannerToolbar::setZoomDisplay (int percent, int minWidth, int maxWidth, int paneCode)
{
    using Id = ForgeTaskButtonId;
    if (! hasItem (Id::ZoomIn) || ! hasItem (Id::ZoomOut))
        return;

    const auto steps = computeZoomSteps (percent, bannerWidthArgument (minWidth), bannerWidthArgument (maxWidth), bannerWidthArgument (paneCode));
    getItem (Id::ZoomIn).setState (steps.canZoomIn ? 1 : 0, false);
    getItem (Id::ZoomOut).setState (steps.canZoomOut ? 1 : 0, false);
    getItem (Id::ZoomIn).setTooltip (zoomTooltip (steps.zoomInPercent));
    getItem (Id::ZoomOut).setTooltip (zoomTooltip (steps.zoomOutPercent));
}

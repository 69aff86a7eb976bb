/*
 * Hands signed widths on to updateZoomButtons() as unsigned ones; clamping at 0 before the cast
 * keeps a negative width from wrapping to a huge value.
 */
#include "gui/toolbars/KilnBannerToolbar.h"

#include <algorithm>

namespace
{
unsigned bannerWidthArgument (int width)
{
    return static_cast<unsigned> (std::max (width, 0));
}
} // namespace

KilnBannerToolbar::KilnBannerToolbar() : KilnToolbar (2)
{
}

KilnBannerToolbar::~KilnBannerToolbar() = default;

void KilnBannerToolbar::setZoomDisplay (int percent, int minWidth, int maxWidth, int paneCode)
{
    updateZoomButtons (percent, bannerWidthArgument (minWidth), bannerWidthArgument (maxWidth), bannerWidthArgument (paneCode));
}

#pragma once

// A control's painter painted onto a raster canvas of the control's size
// (times a scale), as the scaffold paints it into the control's surface.
//
//   auto raster = swivel_test::paintControl (control);
//   EXPECT_EQ (raster->alpha (60, 12), 255);

#include "gui/controls/base/KilnControl.h"
#include "gui/controls/base/KilnControlPainter.h"
#include "support/RasterCanvas.h"

#include <memory>

namespace swivel_test
{
inline std::unique_ptr<RasterCanvas> paintControl (KilnControl& control, float scale = 1.0f)
{
    const auto& bounds = control.info.bounds;
    auto raster = std::make_unique<RasterCanvas> (static_cast<int> (bounds.width * scale), static_cast<int> (bounds.height * scale));
    raster->canvas()->scale (scale, scale);
    control.painter->paint (raster->canvas());
    return raster;
}

/** The alpha summed over a rectangle of pixels (right and bottom excluded). */
inline int alphaSum (const RasterCanvas& raster, int left, int top, int right, int bottom)
{
    int sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            sum += raster.alpha (x, y);
    return sum;
}
} // namespace swivel_test

#pragma once

// A copy of a sketch area moved to test bounds that names no parameter,
// lies outside the advanced pane and slides with nothing, so that a test
// layer over it takes the mouse wherever the test puts it.
//
//   ownInfo = swivel_test::plainTestArea (*info, { 0, 0, 100, 50 });
//   info = &ownInfo;

#include "product/KilnPluginInfo.h"

namespace swivel_test
{
inline KilnSketchInfo plainTestArea (const KilnSketchInfo& area, KilnRectF bounds)
{
    auto plain = area;
    plain.bounds = bounds;
    plain.parameter = {};
    plain.shownParameter = {};
    plain.inAdvancedPane = false;
    plain.placement = 0;
    return plain;
}
} // namespace swivel_test

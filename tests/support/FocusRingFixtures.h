#pragma once

// Focus-ring records for the ring's painting tests.
//
//   auto ring = swivel_test::redRing (KilnFocusRing::Data::bracket);

#include "gui/foundation/focus/KilnFocusRing.h"

namespace swivel_test
{
/** A visible, opaque red ring of `shape` around a 40 x 20 element at the
    element's origin, corner radius 4, with the default dashes, outset (3)
    and stroke width (2). */
inline KilnFocusRing::Data redRing (int shape = KilnFocusRing::Data::roundedRectangle)
{
    KilnFocusRing::Data ring;
    ring.visible = true;
    ring.colour = { 1.0f, 0.0f, 0.0f, 1.0f };
    ring.width = 40.0f;
    ring.height = 20.0f;
    ring.cornerRadius = 4.0f;
    ring.shape = shape;
    return ring;
}
} // namespace swivel_test

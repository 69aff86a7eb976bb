#pragma once

#include "platform/skia/core/SkMatrix.h"
#include "platform/skia/effects/SkImageFilter.h"

#include <cairo.h>

namespace sklayer
{
/** Composites a closed layer over cr's target under cr's clip: first the
    shadow (the layer's alpha blurred by the shadow's sigma and moved by its
    offset, both mapped to device pixels by `layerMatrix`, the canvas matrix
    when the layer was saved, painted in the shadow's colour), then the
    layer's pixels over it; the two together at `alpha` (0 to 255).

    `layer` is the surface Cairo's group gave, placed by its own device
    offset. The shadow is computed over the clip grown by the blur's reach,
    so it spills exactly as far into the clip as it would on an unclipped
    surface. A sigma that maps to 0 device pixels gives a sharp shadow; an
    offset that moves the shadow beyond the pixels Cairo can address (2^24)
    leaves only the layer's pixels. */
void compositeWithDropShadow (cairo_t* cr, cairo_surface_t* layer, const SkImageFilter::DropShadowRec& shadow,
                              const SkMatrix& layerMatrix, unsigned alpha);
} // namespace sklayer

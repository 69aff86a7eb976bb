/*
 * Sets the default family and keeps the previous font size when given zero, a negative, NaN or
 * infinity.
 */
#include "platform/skia/textlayout/TextStyle.h"

#include <cmath>

namespace skia::textlayout
{
TextStyle::TextStyle() : families { SkString ("sans-serif") }
{
}

void TextStyle::setFontSize (SkScalar size)
{
    if (std::isfinite (size) && size > 0)
        fontSize = size;
}
} // namespace skia::textlayout

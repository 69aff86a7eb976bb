#pragma once

#include "platform/skia/text/FreeTypeFace.h"
#include "platform/skia/text/SkTypeface.h"

#include <cairo.h>

#include <string>

/** The layer's own access to what a typeface holds. */
class SkTypefacePriv
{
public:
    static const sklayer::FontFile& File (const SkTypeface& typeface);
    static int FaceIndex (const SkTypeface& typeface);

    /** The design coordinates in force, on axes the font has. */
    static const std::vector<sklayer::VariationCoordinate>& Variation (const SkTypeface& typeface);

    /** The coordinates as "wght=600,slnt=-10", empty for none. */
    static std::string VariationString (const SkTypeface& typeface);

    /** Horizontal scale that stands in for a width axis the font lacks (1 for none). */
    static float WidthScale (const SkTypeface& typeface);

    static const sklayer::FaceInfo& Info (const SkTypeface& typeface);

    /** Cairo's face of the typeface (made on first use, owned by it), or
        null when it cannot be made. */
    static cairo_font_face_t* CairoFace (const SkTypeface& typeface);

    /** The typeface fonts use when they are given none: fontconfig's
        "sans-serif" (null only on a machine without fonts). */
    static sk_sp<SkTypeface> Default();
};

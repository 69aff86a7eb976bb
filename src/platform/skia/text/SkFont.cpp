/*
 * Measures text and reads metrics, glyph ids and outlines for a typeface at a size. Text, glyph
 * lookup and outlines go through Cairo: each call builds a scaled font or a context from the
 * font's current state and destroys it before returning. getMetrics needs no Cairo font and scales
 * the typeface's font-unit figures instead. Without a face to use, the results are zero, empty or
 * false.
 */
#include "platform/skia/text/SkFont.h"

#include "platform/skia/text/CairoFont.h"
#include "platform/skia/text/CairoPath.h"
#include "platform/skia/text/SkTypefacePriv.h"
#include "platform/skia/text/Utf8Text.h"

#include <cairo-ft.h>

#include <cmath>

SkFont::SkFont (sk_sp<SkTypeface> face, SkScalar newSize) : typeface (std::move (face))
{
    // Going through setSize means a negative or non-finite size leaves the default of 12.
    setSize (newSize);
}

void SkFont::setSize (SkScalar newSize)
{
    if (std::isfinite (newSize) && newSize >= 0)
        size = newSize;
}

SkScalar SkFont::measureText (const void* text, size_t byteLength, SkTextEncoding, SkRect* bounds) const
{
    if (bounds != nullptr)
        *bounds = SkRect::MakeEmpty();
    const std::string valid = sklayer::validUtf8 (static_cast<const char*> (text), byteLength);
    cairo_scaled_font_t* scaled = valid.empty() ? nullptr : sklayer::makeScaledFont (*this);
    if (scaled == nullptr)
        return 0;

    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents (scaled, valid.c_str(), &extents);
    cairo_scaled_font_destroy (scaled);
    // Text without ink, such as a space, keeps the empty bounds set above but still returns its
    // advance.
    if (bounds != nullptr && extents.width > 0 && extents.height > 0)
        *bounds = SkRect::MakeXYWH (SkScalar (extents.x_bearing), SkScalar (extents.y_bearing),
                                    SkScalar (extents.width), SkScalar (extents.height));
    return SkScalar (extents.x_advance);
}

SkScalar SkFont::getMetrics (SkFontMetrics* metrics) const
{
    SkFontMetrics m;
    if (const sk_sp<SkTypeface> face = sklayer::typefaceOf (*this))
    {
        const auto& info = SkTypefacePriv::Info (*face);
        // At size 12 with 1000 units per em the scale is 0.012: an ascender of 800 gives fAscent
        // -9.6 and a descender of -200 gives fDescent 2.4. The minus signs turn FreeType's y up
        // into y down.
        const float scale = size / info.unitsPerEm;
        m.fTop = -info.top * scale;
        m.fAscent = -info.ascender * scale;
        m.fDescent = -info.descender * scale;
        m.fBottom = -info.bottom * scale;
        m.fLeading = info.lineGap * scale;
        m.fXHeight = info.xHeight * scale;
        m.fCapHeight = info.capHeight * scale;
    }
    if (metrics != nullptr)
        *metrics = m;
    return m.fDescent - m.fAscent + m.fLeading;
}

SkGlyphID SkFont::unicharToGlyph (SkUnichar character) const
{
    cairo_scaled_font_t* scaled = sklayer::makeScaledFont (*this);
    if (scaled == nullptr)
        return 0;

    SkGlyphID glyph = 0;
    // The face belongs to the scaled font and may be used only between lock and unlock, so the
    // lookup ends before the scaled font is destroyed.
    if (FT_Face face = cairo_ft_scaled_font_lock_face (scaled))
    {
        glyph = character < 0 ? 0 : SkGlyphID (FT_Get_Char_Index (face, FT_ULong (character)));
        cairo_ft_scaled_font_unlock_face (scaled);
    }
    cairo_scaled_font_destroy (scaled);
    return glyph;
}

bool SkFont::getPath (SkGlyphID glyph, SkPath* path) const
{
    SkPath outline;
    // A Cairo context needs a target surface; one pixel will do, as the path is only built and
    // never painted.
    cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create (surface);
    const bool hasFace = sklayer::setCairoFont (cr, *this);
    if (hasFace)
    {
        const cairo_glyph_t placed { glyph, 0, 0 };
        cairo_glyph_path (cr, &placed, 1);
        cairo_path_t* read = cairo_copy_path (cr);
        outline = sklayer::toSkPath (*read);
        cairo_path_destroy (read);
    }
    cairo_destroy (cr);
    cairo_surface_destroy (surface);
    if (path != nullptr)
        *path = outline;
    return hasFace;
}

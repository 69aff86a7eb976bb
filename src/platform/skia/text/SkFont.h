#pragma once

#include "platform/skia/core/SkRect.h"
#include "platform/skia/path/SkPath.h"
#include "platform/skia/text/SkFontMetrics.h"
#include "platform/skia/text/SkFontTypes.h"
#include "platform/skia/text/SkTypeface.h"

#include <cstddef>

/** A typeface at a size (in pixels), with how its glyphs are rendered.

    Text is mapped to glyphs through the font's character map and placed by
    the glyphs' advances, without shaping; characters the font lacks show
    its missing-glyph shape. Text that is not valid UTF-8 is read as if each
    bad byte were U+FFFD. Without a typeface the default one is used.
    Glyphs are drawn unhinted with greyscale anti-aliasing (a raster surface
    knows no subpixel layout), or aliased with kAlias.
*/
class SkFont
{
public:
    enum class Edging
    {
        kAlias,
        kAntiAlias,
        kSubpixelAntiAlias
    };

    /** The default typeface at size 12. */
    SkFont() = default;
    SkFont (sk_sp<SkTypeface> typeface, SkScalar size);

    SkTypeface* getTypeface() const { return typeface.get(); }
    sk_sp<SkTypeface> refTypeface() const { return typeface; }
    void setTypeface (sk_sp<SkTypeface> newTypeface) { typeface = std::move (newTypeface); }

    SkScalar getSize() const { return size; }

    /** A size that is negative or not finite is ignored. */
    void setSize (SkScalar newSize);

    Edging getEdging() const { return edging; }
    void setEdging (Edging newEdging) { edging = newEdging; }
    SkFontHinting getHinting() const { return SkFontHinting::kNone; }
    void setHinting (SkFontHinting) {}
    bool isSubpixel() const { return subpixel; }
    void setSubpixel (bool positionedBySubpixels) { subpixel = positionedBySubpixels; }

    /** The advance of the text; its ink bounds relative to the start of the
        baseline go to bounds when asked. */
    SkScalar measureText (const void* text, size_t byteLength, SkTextEncoding encoding, SkRect* bounds = nullptr) const;

    /** Fills metrics (when given) and returns the recommended line spacing,
        descent - ascent + leading. */
    SkScalar getMetrics (SkFontMetrics* metrics) const;

    /** The glyph the typeface's character map gives a code point; 0 (the
        missing glyph) when it has none or the font has no face. */
    SkGlyphID unicharToGlyph (SkUnichar character) const;

    /** The glyph's outline at the font's size, relative to its origin on the
        baseline (y down), as Cairo reads it from FreeType: the same outline
        the canvas fills for text. A glyph without ink (a space) gives an
        empty path. False, with the path emptied, when the font has no face. */
    bool getPath (SkGlyphID glyph, SkPath* path) const;

private:
    sk_sp<SkTypeface> typeface;
    SkScalar size = 12;
    Edging edging = Edging::kAntiAlias;
    bool subpixel = false;
};

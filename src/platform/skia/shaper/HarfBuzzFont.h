#pragma once

#include "platform/skia/core/SkPoint.h"
#include "platform/skia/text/SkTypeface.h"

#include <hb.h>

#include <memory>

namespace sklayer
{
/** A typeface as HarfBuzz shapes with it: a HarfBuzz font over the
    typeface's own font bytes or file and face index, with its variation
    applied, using HarfBuzz's own OpenType functions. Immutable, so any
    number of threads may shape with it at once.

    Positions come in HarfBuzz units: scaleAt converts them to pixels at a
    font size, the typeface's synthesised width included.

    Fonts are made on first request and kept for the most recently used
    typefaces (a typeface's clones count as typefaces of their own), in a
    cache shared by every thread.
*/
class HarfBuzzFont
{
public:
    /** The typeface's font, or null when HarfBuzz cannot read it. */
    static std::shared_ptr<const HarfBuzzFont> of (const sk_sp<SkTypeface>& typeface);

    HarfBuzzFont (const HarfBuzzFont&) = delete;
    HarfBuzzFont& operator= (const HarfBuzzFont&) = delete;
    ~HarfBuzzFont();

    hb_font_t* get() const { return font; }

    /** True when the font's character map has the character. */
    bool hasGlyph (char32_t character) const;

    /** Pixels per HarfBuzz unit at a font size, in x and in y. */
    SkVector scaleAt (SkScalar size) const;

private:
    HarfBuzzFont (hb_font_t* font, float unitsPerEm, float widthScale, sk_sp<SkTypeface> typeface);
    static std::shared_ptr<const HarfBuzzFont> make (const sk_sp<SkTypeface>& typeface);

    hb_font_t* font;
    float unitsPerEm;
    float widthScale;
    sk_sp<SkTypeface> typeface; ///< keeps the bytes HarfBuzz reads
};
} // namespace sklayer

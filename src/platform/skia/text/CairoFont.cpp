#include "platform/skia/text/CairoFont.h"

#include "platform/skia/text/SkTypefacePriv.h"

namespace sklayer
{
namespace
{
/** The variation is in the typeface's face (Cairo 1.16 leaks a variation
    given in the options of every scaled font). */
cairo_font_options_t* optionsFor (const SkFont& font)
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias (options, font.getEdging() == SkFont::Edging::kAlias ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style (options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics (options, CAIRO_HINT_METRICS_OFF);
    return options;
}

cairo_matrix_t fontMatrixFor (const SkFont& font, const SkTypeface& typeface)
{
    cairo_matrix_t matrix;
    cairo_matrix_init_scale (&matrix, font.getSize() * SkTypefacePriv::WidthScale (typeface), font.getSize());
    return matrix;
}
} // namespace

sk_sp<SkTypeface> typefaceOf (const SkFont& font)
{
    sk_sp<SkTypeface> typeface = font.refTypeface();
    return typeface != nullptr ? typeface : SkTypefacePriv::Default();
}

bool setCairoFont (cairo_t* cr, const SkFont& font)
{
    // A face Cairo cannot load would leave cr in an error state for good:
    // try it on a scaled font of its own first.
    cairo_scaled_font_t* trial = makeScaledFont (font);
    if (trial == nullptr)
        return false;
    cairo_scaled_font_destroy (trial);

    const sk_sp<SkTypeface> typeface = typefaceOf (font);
    cairo_set_font_face (cr, SkTypefacePriv::CairoFace (*typeface));
    const cairo_matrix_t matrix = fontMatrixFor (font, *typeface);
    cairo_set_font_matrix (cr, &matrix);
    cairo_font_options_t* options = optionsFor (font);
    cairo_set_font_options (cr, options);
    cairo_font_options_destroy (options);
    return true;
}

cairo_scaled_font_t* makeScaledFont (const SkFont& font)
{
    const sk_sp<SkTypeface> typeface = typefaceOf (font);
    cairo_font_face_t* face = typeface != nullptr ? SkTypefacePriv::CairoFace (*typeface) : nullptr;
    if (face == nullptr)
        return nullptr;
    const cairo_matrix_t matrix = fontMatrixFor (font, *typeface);
    cairo_matrix_t identity;
    cairo_matrix_init_identity (&identity);
    cairo_font_options_t* options = optionsFor (font);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create (face, &matrix, &identity, options);
    cairo_font_options_destroy (options);
    if (cairo_scaled_font_status (scaled) != CAIRO_STATUS_SUCCESS)
    {
        cairo_scaled_font_destroy (scaled);
        return nullptr;
    }
    return scaled;
}
} // namespace sklayer

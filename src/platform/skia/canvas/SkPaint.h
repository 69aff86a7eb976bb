#pragma once

#include "platform/skia/canvas/SkBlendMode.h"
#include "platform/skia/core/SkColor.h"
#include "platform/skia/effects/SkImageFilter.h"
#include "platform/skia/effects/SkMaskFilter.h"
#include "platform/skia/effects/SkPathEffect.h"
#include "platform/skia/effects/SkShader.h"

#include <cstdint>
#include <optional>

/** How to draw: colour or shader, fill or stroke, and the effects.

    Defaults: opaque black, fill, no anti-aliasing, stroke width 0 (a
    hairline of one device pixel whatever the matrix), butt caps, miter
    joins with limit 4, source-over blending, no effects. Copies share the
    immutable effect objects.
*/
class SkPaint
{
public:
    enum Style : uint8_t
    {
        kFill_Style,
        kStroke_Style
    };

    enum Cap
    {
        kButt_Cap,
        kRound_Cap,
        kSquare_Cap
    };

    enum Join : uint8_t
    {
        kMiter_Join,
        kRound_Join,
        kBevel_Join
    };

    SkPaint() = default;

    bool isAntiAlias() const { return antiAlias; }
    void setAntiAlias (bool aa) { antiAlias = aa; }

    Style getStyle() const { return style; }
    void setStyle (Style newStyle) { style = newStyle; }
    void setStroke (bool isStroke) { style = isStroke ? kStroke_Style : kFill_Style; }

    /** Colour as unpremultiplied ARGB; with a shader only its alpha is used. */
    SkColor getColor() const { return color; }
    void setColor (SkColor newColor) { color = newColor; }
    uint8_t getAlpha() const { return uint8_t (SkColorGetA (color)); }
    void setAlpha (U8CPU alpha) { color = SkColorSetA (color, alpha); }

    /** Stroke width in local units; 0 draws a hairline. A negative or
        infinite width (or NaN) is ignored. */
    SkScalar getStrokeWidth() const { return strokeWidth; }
    void setStrokeWidth (SkScalar width);

    /** Miter limit (miter length over stroke width) beyond which miter
        joins are bevelled; a negative or infinite limit (or NaN) is ignored. */
    SkScalar getStrokeMiter() const { return strokeMiter; }
    void setStrokeMiter (SkScalar limit);

    Cap getStrokeCap() const { return cap; }
    void setStrokeCap (Cap newCap) { cap = newCap; }
    Join getStrokeJoin() const { return join; }
    void setStrokeJoin (Join newJoin) { join = newJoin; }

    SkPathEffect* getPathEffect() const { return pathEffect.get(); }
    sk_sp<SkPathEffect> refPathEffect() const { return pathEffect; }
    void setPathEffect (sk_sp<SkPathEffect> effect) { pathEffect = std::move (effect); }

    SkMaskFilter* getMaskFilter() const { return maskFilter.get(); }
    sk_sp<SkMaskFilter> refMaskFilter() const { return maskFilter; }
    void setMaskFilter (sk_sp<SkMaskFilter> filter) { maskFilter = std::move (filter); }

    SkShader* getShader() const { return shader.get(); }
    sk_sp<SkShader> refShader() const { return shader; }
    void setShader (sk_sp<SkShader> newShader) { shader = std::move (newShader); }

    /** The filter of a layer saved with this paint (SkCanvas::saveLayer);
        drawing calls ignore it. */
    SkImageFilter* getImageFilter() const { return imageFilter.get(); }
    sk_sp<SkImageFilter> refImageFilter() const { return imageFilter; }
    void setImageFilter (sk_sp<SkImageFilter> filter) { imageFilter = std::move (filter); }

    std::optional<SkBlendMode> asBlendMode() const { return blendMode; }
    void setBlendMode (SkBlendMode mode) { blendMode = mode; }

private:
    sk_sp<SkPathEffect> pathEffect;
    sk_sp<SkMaskFilter> maskFilter;
    sk_sp<SkShader> shader;
    sk_sp<SkImageFilter> imageFilter;
    SkColor color = SK_ColorBLACK;
    SkScalar strokeWidth = 0;
    SkScalar strokeMiter = 4;
    SkBlendMode blendMode = SkBlendMode::kSrcOver;
    Cap cap = kButt_Cap;
    Join join = kMiter_Join;
    Style style = kFill_Style;
    bool antiAlias = false;
};

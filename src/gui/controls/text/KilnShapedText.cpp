/*
 * Shapes a string into a text blob with bounds, then draws it as often as needed. shapeText fills
 * the KilnShapedText, and draw only reads it, so shaping must come first and be repeated when text
 * or style changes. The bounds stand on the baseline and rise by the cap height, which is why draw
 * places the blob at their bottom edge. When shaping stops early, the blob stays null and the
 * bounds empty, so draw paints nothing but still returns a rectangle.
 */
#include "gui/controls/text/KilnShapedText.h"

#include "gui/controls/text/KilnSkTextBlobBuilderRunHandler.h"
#include "platform/skia/shaper/SkShaper.h"
#include "platform/skia/text/Utf8Text.h"
#include "product/KilnFontId.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace
{
constexpr SkFourByteTag defaultScript = SkSetFourByteTag ('Z', 'y', 'y', 'y');
constexpr uint8_t directionFromText = 0xFE;
// An endless line keeps the shaper from wrapping; the bounds set in shapeText have room for one
// line only.
constexpr SkScalar oneLine = std::numeric_limits<SkScalar>::infinity();

std::vector<SkShaper::Feature> featuresFor (int32_t fontId)
{
    if (fontId == KilnFontId::numbersNarrow)
        return { { SkSetFourByteTag ('s', 's', '0', '1'), 1, 0, 100 } };
    // The last two numbers of a feature are the byte range it covers, so equal-width digits end at
    // byte 100 and kerning at 1000.
    return { { SkSetFourByteTag ('t', 'n', 'u', 'm'), 1, 0, 100 }, { SkSetFourByteTag ('k', 'e', 'r', 'n'), 1, 0, 1000 } };
}

bool sizeCanShape (const KilnTextStyle& style)
{
    return std::isfinite (style.size) && style.size > 0 && style.font.getSize() > 0;
}

/** True when the part was made; otherwise says which one was not. */
template <typename Part>
bool started (const Part& part, const char* failure)
{
    if (part != nullptr)
        return true;
    std::puts (failure);
    std::fflush (stdout);
    return false;
}

/** The text up to its first NUL, as valid UTF-8. */
std::string shapeableText (const std::string& text)
{
    // find gives npos when there is no NUL, and min then picks the whole size.
    return sklayer::validUtf8 (text.data(), std::min (text.size(), text.find ('\0')));
}
} // namespace

KilnShapedText::KilnShapedText() : style (0, 0xFF111111, 1, 0xFF111111, 0, 24)
{
}

void shapeText (KilnShapedText& out, const std::string& text, const KilnTextStyle& style, SkPoint origin)
{
    out.text = shapeableText (text);
    out.style = style;
    SkShaper::PurgeCaches();
    KilnSkTextBlobBuilderRunHandler handler (out.text.c_str());
    out.font = out.style.font;
    // Blob and bounds are reset before the early returns, so a reused object cannot show its
    // previous text.
    out.blob = nullptr;
    out.bounds = SkRect::MakeLTRB (origin.fX, origin.fY, origin.fX, origin.fY);
    const size_t length = out.text.size();
    if (length == 0 || ! sizeCanShape (out.style))
        return;

    // These pointers reach into out.text, which must stay unchanged until shaping is done.
    const char* utf8 = out.text.c_str();
    const auto shaper = SkShaper::Make();
    const auto bidi = SkShaper::MakeBiDiRunIterator (utf8, length, directionFromText);
    const auto language = SkShaper::MakeStdLanguageRunIterator (utf8, length);
    const auto script = SkShaper::MakeScriptRunIterator (utf8, length, defaultScript);
    const auto font = SkShaper::MakeFontMgrRunIterator (utf8, length, out.font, SkFontMgr::RefDefault(), "Times", SkFontStyle::Bold(), language.get());
    bool ready = started (bidi, "no bidi");
    // started stands before && ready so that it runs even after a failure, and each missing part
    // is reported.
    ready = started (language, "no lang") && ready;
    ready = started (script, "no script") && ready;
    ready = started (font, "no font") && ready;
    if (! ready)
        return;

    const auto features = featuresFor (out.style.fontId);
    shaper->shape (utf8, length, *font, *bidi, *script, *language, features.data(), features.size(), oneLine, &handler);
    out.blob = handler.makeBlob();
    // Origin (10, 50), cap height 17 and end point 80 give the bounds 10, 33, 90, 50.
    out.bounds = SkRect::MakeLTRB (origin.fX, origin.fY - handler.capHeight(), origin.fX + handler.endPoint().fX, origin.fY);
}

SkRect KilnShapedText::draw (SkCanvas* canvas, SkPoint position, SkRect box) const
{
    const auto [l, t, r, b] = bounds;
    if (! box.isEmpty())
    {
        const auto [boxLeft, boxTop, boxRight, boxBottom] = box;
        // Subtracting the bounds' own edge cancels the shaping origin. Bounds from 10 to 90
        // centred in a box from 0 to 200 give dx = 0 + 120 / 2 - 10 = 50, so the text runs from 60
        // to 140.
        const float dx = style.justification == 0   ? boxLeft - l
                         : style.justification == 2 ? boxRight - r
                                                    : boxLeft + ((boxRight - boxLeft) - (r - l)) / 2 - l;
        // Only the cap height is centred, so descenders do not push the text up.
        const float dy = boxTop + ((boxBottom - boxTop) - (b - t)) / 2 - t;
        position = position + SkPoint { dx, dy };
    }

    // A null canvas skips the painting, which lets a caller ask just for the rectangle.
    if (canvas != nullptr && blob != nullptr)
    {
        // A stroke straddles the glyph edge, so the fill goes on top to cover its inner half; with
        // an opaque fill, a width of 4 shows as about 2 outside.
        if (style.outlineWidth > 0)
        {
            SkPaint outline;
            outline.setAntiAlias (true);
            outline.setColor (style.outlineColour);
            outline.setStyle (SkPaint::kStroke_Style);
            outline.setStrokeWidth (float (style.outlineWidth));
            canvas->drawTextBlob (blob, position.fX + l, position.fY + b, outline);
        }
        SkPaint fill;
        fill.setAntiAlias (true);
        fill.setColor (style.colour);
        fill.setStyle (SkPaint::kFill_Style);
        canvas->drawTextBlob (blob, position.fX + l, position.fY + b, fill);
    }
    return SkRect::MakeLTRB (l + position.fX, t + position.fY, r + position.fX, b + position.fY);
}

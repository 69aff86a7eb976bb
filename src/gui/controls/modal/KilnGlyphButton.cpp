/*
 * Shows one glyph as a button: the constructor picks an embedded typeface by font id and gives a
 * painter its own copies of the glyph, font and colour id, so that drawing never reads the
 * button's Look. The colour itself is looked up on each paint. Mouse handlers track hovering, show
 * or hide the tooltip and turn a release into `clicked`.
 */
#include "gui/controls/modal/KilnGlyphButton.h"

#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/core/SkData.h"
#include "platform/skia/text/SkFont.h"
#include "platform/skia/text/SkTypeface.h"

#include "BinaryData.h"

namespace
{
sk_sp<SkTypeface> loadEmbedded (const char* bytes, int size)
{
    return SkTypeface::MakeFromData (SkData::MakeWithCopy (bytes, static_cast<size_t> (size)));
}

/** The typeface of an embedded font id, loaded once per process; null for
    any other id. */
sk_sp<SkTypeface> embeddedTypeface (int fontId)
{
    // The first call loads all three fonts, whichever id it asks for; static initialisation keeps
    // simultaneous first calls from loading them twice.
    static const sk_sp<SkTypeface> numbers = loadEmbedded (BinaryData::LyrNumbersCompressed_ttf, BinaryData::LyrNumbersCompressed_ttfSize);
    static const sk_sp<SkTypeface> symbols = loadEmbedded (BinaryData::PluginSymbols_otf, BinaryData::PluginSymbols_otfSize);
    static const sk_sp<SkTypeface> text = loadEmbedded (BinaryData::CustomEmbedFont_ttf, BinaryData::CustomEmbedFont_ttfSize);

    switch (fontId)
    {
        case 3:
        case 4:
        case 5: return numbers;
        case 6: return symbols;
        case 12: return text;
        default: return nullptr;
    }
}
} // namespace

/** Draws the glyph centred in the button. */
class KilnGlyphButton::Painter : public KilnPainterBase
{
public:
    Painter (std::string glyphText, sk_sp<SkTypeface> typeface, float size, int32_t colour)
        : glyph (std::move (glyphText)), font (std::move (typeface), size), colourId (colour)
    {
    }

    void paint (SkCanvas* canvas) override
    {
        if (scaffold == nullptr || font.getTypeface() == nullptr || glyph.empty())
            return;

        SkRect inked;
        const SkScalar advance = font.measureText (glyph.data(), glyph.size(), SkTextEncoding::kUTF8, &inked);
        const auto width = static_cast<SkScalar> (scaffold->bounds.width);
        const auto height = static_cast<SkScalar> (scaffold->bounds.height);

        SkPaint paint;
        paint.setAntiAlias (true);
        paint.setColor (scaffold->findColour (colourId));
        // Across, the glyph is centred by its advance; down, by its inked box, because y is the
        // baseline and fTop is negative above it. With height 40, fTop -16 and fBottom 2, the
        // baseline is (40 + 14) / 2 = 27, so the ink runs from 11 to 29, around the middle at 20.
        canvas->drawSimpleText (glyph.data(), glyph.size(), SkTextEncoding::kUTF8, (width - advance) * 0.5f,
                                (height - (inked.fTop + inked.fBottom)) * 0.5f, font, paint);
    }

private:
    const std::string glyph;
    const SkFont font;
    const int32_t colourId;
};

KilnGlyphButton::KilnGlyphButton (Look buttonLook) : look (std::move (buttonLook))
{
    setTooltip (look.tooltip);
    // Reads the member `look`, since the constructor's argument has already been moved from.
    setPainter (std::make_shared<Painter> (look.glyph, embeddedTypeface (look.fontId), look.size, look.colourId));
}

KilnGlyphButton::~KilnGlyphButton() = default;

void KilnGlyphButton::mouseUp (const juce::MouseEvent& event)
{
    // A press that became a drag does not count, nor does a release outside the button.
    if (isEnabled() && event.mouseWasClicked() && getLocalBounds().contains (event.getPosition()))
        clicked();
}

void KilnGlyphButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    if (showsTooltips)
        showTooltip();
}

void KilnGlyphButton::mouseExit (const juce::MouseEvent&)
{
    resetHoverState();
}

void KilnGlyphButton::resetHoverState()
{
    hovered = false;
    hideTooltip();
}

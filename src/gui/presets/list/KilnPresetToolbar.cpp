/*
 * Paints a fixed-height title band, reading the scaffold's width and palette at each paint, so a
 * resize needs no work here. Mouse events pass through to whatever lies beneath.
 */
#include "gui/presets/list/KilnPresetToolbar.h"

#include "gui/controls/text/KilnTextInRect.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/effects/SkBlurMask.h"
#include "platform/skia/effects/SkMaskFilter.h"

namespace
{
constexpr uint32_t titleBandShadow = 0xBF000000;
constexpr float titleBandShadowRadius = 5.0f;
constexpr float titleBandShadowInset = 2.0f;
constexpr float titleSize = 15.0f;
} // namespace

void KilnPresetToolbar::Painter::paint (SkCanvas* canvas)
{
    if (scaffold == nullptr)
        return;
    const SkRect band = SkRect::MakeWH (float (scaffold->bounds.width), float (bandHeight));

    // The shadow goes first, from a rectangle 2 px smaller on each side (20 high for the 24-px
    // band), so that the band then covers all but the blur that spreads past it.
    SkPaint shadow;
    shadow.setAntiAlias (true);
    shadow.setColor (titleBandShadow);
    shadow.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, SkBlurMask::ConvertRadiusToSigma (titleBandShadowRadius)));
    canvas->drawRect (band.makeInset (titleBandShadowInset, titleBandShadowInset), shadow);

    SkPaint fill;
    // Opaque whatever the palette's alpha, or the shadow would show through the band.
    fill.setColor (scaffold->findColour (KilnColourIds::advancedPane) | 0xFF000000u);
    canvas->drawRect (band, fill);

    const KilnTextStyle title (2, scaffold->findColour (KilnColourIds::text), 1, 0xFF111111, 0, titleSize);
    drawTextInRect (canvas, "Presets", title, 1, band);
}

KilnPresetToolbar::KilnPresetToolbar (std::shared_ptr<KilnPresetController> presetController)
    : controller (std::move (presetController)),
      painter (std::make_shared<Painter>())
{
    setPainter (painter);
    setInterceptsMouseClicks (false, false);
}

KilnPresetToolbar::~KilnPresetToolbar() = default;

void KilnPresetToolbar::resized()
{
}

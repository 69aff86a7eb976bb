#include "gui/controls/base/KilnControlPainter.h"

#include "gui/foundation/drawing/KilnSharedDrawing.h"

KilnControl::Painter::Painter (std::size_t numberOfAnimations, const KilnParameterInfo& descriptorRow,
                               float initialValue)
    : KilnPainterBase (numberOfAnimations), descriptor (&descriptorRow), drawing (getSharedDrawing())
{
    animations.at (hoverFade).setDuration (500.0f);
    animations.at (disabledLook).animated = false;
    animations.at (dimming).animated = false;

    data.write()->value = initialValue;

    for (auto& value : animations)
        value.restart();
}

KilnControl::Painter::~Painter() = default;

void KilnControl::Painter::paint (SkCanvas* canvas)
{
    drawControl (canvas, data.read());
    advanceAnimations();
}

void KilnControl::Painter::drawControl (SkCanvas*, const Data&) {}

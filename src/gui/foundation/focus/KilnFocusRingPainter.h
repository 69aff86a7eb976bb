#pragma once

#include "gui/foundation/components/KilnPainterBase.h"
#include "gui/foundation/focus/KilnFocusRingParent.h"

/** Draws the focus ring parent's ring: a dashed outline in the ring's colour
    at 0.65 of its alpha, whose dashes are stretched to fit the outline a
    whole number of times and move one ninetieth of a period further along
    it with every paint. An outline too short for one dash is drawn solid.
    Draws nothing while the ring is not visible.

    Threads: render thread only (`ring` and `phase` included).
*/
class KilnFocusRingParent::Painter : public KilnPainterBase
{
public:
    /** The part of a dash period the dashes move per paint. */
    static constexpr float phaseStep = 1.0f / 90.0f;

    /** The share of the ring colour's alpha it is drawn with. */
    static constexpr float alphaScale = 0.65f;

    /** Advances `phase` and draws `ring`, with the canvas origin at the top
        left of the parent (the ring's element sits `margin` inside it). */
    void paint (SkCanvas* canvas) override;

    float phase = 0.0f;       ///< dash phase in (-1, 0], in periods
    KilnFocusRing::Data ring; ///< the ring drawn
};

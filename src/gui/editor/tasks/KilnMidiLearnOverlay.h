#pragma once

#include "gui/foundation/components/KilnSkiaComponent.h"

#include <memory>

/** The glowing frame along the window's edge while MIDI learn is on:
    it takes no clicks and no focus.

    Threads: message thread, apart from the painter (render thread). */
class KilnMidiLearnOverlay : public KilnSkiaComponent
{
public:
    /** A stroke of 4 units in deep pink around the overlay's bounds,
        blurred with the sigma of a 10-unit radius. The frame is painted
        into the overlay's cached pixels, so the blur is worked out once
        per size and scale. */
    class Painter : public KilnPainterBase
    {
    public:
        void paint (SkCanvas* canvas) override;
    };

    KilnMidiLearnOverlay();
    ~KilnMidiLearnOverlay() override;

private:
    std::shared_ptr<Painter> painter;
};

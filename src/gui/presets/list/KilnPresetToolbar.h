#pragma once

#include "gui/foundation/components/KilnComponent.h"

#include <memory>

class KilnPresetController;

/** The preset browser's title band: a 24-px band in the title-band colour
    with a soft shadow below it and the centred bold word "Presets". It takes
    no input; the browser places its buttons over it.

    Threads: message thread; the painter draws on the render thread from the
    scaffold's size and palette.
*/
class KilnPresetToolbar : public KilnComponent
{
public:
    /** The height of the band, whatever the component's height. */
    static constexpr int bandHeight = 24;

    /** Draws the shadow, the band and the title. */
    class Painter : public KilnPainterBase
    {
    public:
        void paint (SkCanvas* canvas) override;
    };

    explicit KilnPresetToolbar (std::shared_ptr<KilnPresetController> controller);
    ~KilnPresetToolbar() override;

    /** The band lays out nothing. */
    void resized() override;

private:
    std::shared_ptr<KilnPresetController> controller;
    std::shared_ptr<Painter> painter;
};

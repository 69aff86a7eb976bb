#pragma once

// A text button painted on raster canvases the test owns, without a window:
// the painter's size comes from the scaffold, as the render pass sets it.

#include "gui/controls/button/KilnTextButton.h"
#include "support/RasterCanvas.h"

#include <memory>

namespace swivel_test
{
/** A button of the given size whose construction has settled (the first
    change animation jumped to its end and was taken by a tick). */
inline std::unique_ptr<KilnTextButton> settledButton (unsigned numStates, int width, int height)
{
    auto button = std::make_unique<KilnTextButton> (3, numStates);
    button->setBounds (0, 0, width, height);
    button->getScaffold()->bounds = { 0, 0, width, height };
    RasterCanvas scratch (width, height);
    button->getPainter().paint (scratch.canvas());
    button->needsRedraw (false);
    return button;
}

/** One frame of the button on a fresh transparent canvas. */
inline RasterCanvas paintButton (KilnTextButton& button)
{
    RasterCanvas raster (button.getWidth(), button.getHeight());
    button.getPainter().paint (raster.canvas());
    return raster;
}

/** Paints and ticks until the button's animations have run out. */
inline void settleButton (KilnTextButton& button)
{
    for (int frame = 0; frame < 120 && button.getPainter().isAnimating(); ++frame)
    {
        paintButton (button);
        button.needsRedraw (false);
    }
}
} // namespace swivel_test

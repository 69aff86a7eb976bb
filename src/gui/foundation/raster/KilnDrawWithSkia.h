#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

class SkCanvas;

/** Draws with Skia where the toolkit itself paints (tooltips, menu items):
    `draw` paints onto a canvas over a temporary image of the area's physical
    pixels (the graphics context's pixel scale applied), which is then drawn
    into the area at `topLeft` of `size`. An empty area draws nothing.

    @code
    void paint (juce::Graphics& g) override
    {
        drawWithSkia (g, [this] (SkCanvas* canvas) { painter.paint (canvas); }, {}, getLocalBounds().toFloat().getBottomRight());
    }
    @endcode

    Message thread, inside a paint call.
*/
void drawWithSkia (juce::Graphics& g, const std::function<void (SkCanvas*)>& draw, juce::Point<float> topLeft,
                   juce::Point<float> size);

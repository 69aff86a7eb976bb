#pragma once

// The product's sketch drawn as the editor's software path draws it: values
// from the host's slots, the layers advanced and composited onto a raster
// frame of the whole window at a scale.

#include "gui/sketch/product/LYR0417KilnSketch.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterTable.h"

#include "support/RasterCanvas.h"

#include <cmath>
#include <memory>
#include <utility>

namespace swivel_test
{
template <std::size_t... index>
KilnSketchAbstract::Slots makeZeroSlots (std::index_sequence<index...>)
{
    return { { ((void) index, KilnAtomicFloatPair { 0.0f, 0.0f })... } };
}

struct ProductSketchScene
{
    ProductSketchScene (float scaleToUse, const ForgeSketchAudioParams& params, MeterMessaging* transport)
        : scale (scaleToUse),
          frame (int (std::ceil (709.0f * scaleToUse)), int (std::ceil (402.0f * scaleToUse))),
          sketch (std::make_unique<LYR0417KilnSketch> (KilnSketchAbstract::Setup { 709, 402, false }, params, transport))
    {
        for (unsigned i = 0; i < KilnSketchParameterValues::count; ++i)
            setPlain (i, parameterInfoTable.at (i).defaultValue);
    }

    /** Puts a plain value into the host's slot of parameter i. */
    void setPlain (unsigned i, float plain)
    {
        const float normalised = parameterToNormalised (i, plain);
        slots[i].exchange (normalised, normalised);
        valuesChanged = true;
    }

    /** One rendered frame on the software path. */
    void render()
    {
        sketch->updateParameterValues (std::exchange (valuesChanged, false), slots);
        sketch->renderLayers ({ nullptr, scale, true }, firstFrame);
        firstFrame = false;
        frame.canvas()->clear (SK_ColorTRANSPARENT);
        sketch->compositeLayers (*frame.canvas());
        sketch->advanceTransition();
    }

    /** The inked pixels inside a window rectangle (units). */
    Ink inkWithin (float x, float y, float width, float height) const
    {
        Ink ink { frame.width(), frame.height(), -1, -1 };
        for (int py = int (y * scale); py < int ((y + height) * scale); ++py)
            for (int px = int (x * scale); px < int ((x + width) * scale); ++px)
                if (frame.alpha (px, py) > 0)
                    ink = { std::min (ink.left, px), std::min (ink.top, py), std::max (ink.right, px), std::max (ink.bottom, py) };
        return ink;
    }

    float scale;
    RasterCanvas frame;
    KilnSketchAbstract::Slots slots = makeZeroSlots (std::make_index_sequence<KilnSketchParameterValues::count>());
    bool valuesChanged = true;
    bool firstFrame = true;
    std::unique_ptr<LYR0417KilnSketch> sketch;
};
} // namespace swivel_test

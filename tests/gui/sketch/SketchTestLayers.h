#pragma once

// Layer sketches for the framework's tests: a layer of one area (optionally
// moved to other bounds or pane kind) whose draw layers fill rectangles of
// a colour (or discs inside them), anti-aliased, count their draws, may
// throw, and advance a test clock.

#include "gui/sketch/KilnSketchAbstract.h"
#include "gui/sketch/LYRSketch.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

namespace sketch_test
{
/** The clock the tests give the sketch: it moves only when told. */
inline KilnSketchAbstract::Clock::time_point testClockNow {};

inline KilnSketchAbstract::Clock::time_point readTestClock()
{
    return testClockNow;
}

inline void advanceTestClock (float milliseconds)
{
    testClockNow += std::chrono::duration_cast<KilnSketchAbstract::Clock::duration> (
        std::chrono::duration<float, std::milli> (milliseconds));
}

/** A layer sketch with one draw layer filling `fill` (area units) in `colour`. */
class FillLayer : public LYRSketch
{
public:
    FillLayer (int areaId, SkColor layerColour, SkRect layerFill) : LYRSketch (areaId), colour (layerColour), fill (layerFill)
    {
        ownInfo = *info;
        info = &ownInfo;
        addFillLayer (colour, fill);
    }

    /** Moves the area (window units) and sets its pane kind. */
    void setArea (KilnRectF bounds, int32_t placement = 0)
    {
        ownInfo.bounds = bounds;
        ownInfo.placement = placement;
        inSidePanel = false;
    }

    /** Adds a draw layer filling a rectangle. */
    void addFillLayer (SkColor layerColour, SkRect layerFill)
    {
        setDrawLayer (unsigned (layers.size()), [this, layerColour, layerFill] (SkCanvas* canvas) {
            ++draws;
            advanceTestClock (drawMilliseconds);
            if (throwOnDraw)
                throw std::out_of_range ("test layer geometry");
            SkPaint paint;
            paint.setColor (layerColour);
            paint.setAntiAlias (true);
            if (round)
                canvas->drawCircle (layerFill.centerX(), layerFill.centerY(), std::min (layerFill.width(), layerFill.height()) / 2, paint);
            else
                canvas->drawRect (layerFill, paint);
        });
    }

    void markAllDirty()
    {
        for (auto& layer : layers)
            layer.redrawState = dirty;
    }

    int draws = 0;
    float drawMilliseconds = 0.0f;
    bool throwOnDraw = false;
    bool round = false; ///< fill a disc inside the rectangle
    SkColor colour;
    SkRect fill;

private:
    KilnSketchInfo ownInfo;
};
} // namespace sketch_test

/*
 * Holds what the layers of a sketch share: the sorted layer list, the gliding parameter values,
 * the forced-redraw flag and the clock. The virtual hooks have empty or neutral defaults, so a
 * product overrides just what it uses. A reset or a restart mark forces a redraw and
 * advanceTransition() clears it, so that call must follow the frame's drawing.
 */
#include "gui/sketch/KilnSketchAbstract.h"

#include <algorithm>

namespace
{
/** Room for the gestures of every parameter, begun and ended. */
constexpr size_t openGestureCapacity = 56;
} // namespace

KilnSketchAbstract::KilnSketchAbstract (const Setup& setupRecord) : setup (setupRecord), useGPU (setupRecord.useGPU)
{
    openGestures.reserve (openGestureCapacity);
}

KilnSketchAbstract::~KilnSketchAbstract() = default;

//==============================================================================
void KilnSketchAbstract::setControls (std::vector<std::shared_ptr<KilnSketchBoundControl>>) {}

void KilnSketchAbstract::updateFromParameters (float) {}

void KilnSketchAbstract::frameFinished (float) {}

void KilnSketchAbstract::hostDataChanged (double, double bpm)
{
    tempoChanged (bpm);
}

void KilnSketchAbstract::tempoChanged (double) {}

bool KilnSketchAbstract::hasFocusedLayer()
{
    // The load is atomic because input on the message thread and drawing on the render thread both
    // use the index.
    return focusedLayer.load() != ~0u;
}

bool KilnSketchAbstract::isInterestedInFileDrag (const juce::StringArray&)
{
    return false;
}

void KilnSketchAbstract::filesDropped (const juce::StringArray&, int, int, std::vector<ParameterChange>&) {}

bool KilnSketchAbstract::isMeterPictureAtRest() const
{
    return false;
}

float KilnSketchAbstract::quietMeterLevel() const
{
    return 0.0f;
}

void KilnSketchAbstract::reset()
{
    for (const auto& layer : layerSketches)
        layer->reset();
    forceRedraw = true;
    lastFullRedraw = now();
}

void KilnSketchAbstract::markRestart (Clock::time_point time) noexcept
{
    // Only recorded here: unlike in reset(), the layers and the full-redraw time stay as they are.
    restartMarked = true;
    restartTime = time;
    forceRedraw = true;
}

void KilnSketchAbstract::darkModeChanged() {}

void KilnSketchAbstract::advancedPaneChanged() {}

bool KilnSketchAbstract::acceptsKeysFrom (juce::Component*)
{
    return hasFocusedLayer();
}

//==============================================================================
void KilnSketchAbstract::addSketch (std::shared_ptr<LYRSketch> sketch)
{
    layerSketches.push_back (std::move (sketch));
    std::stable_sort (layerSketches.begin(), layerSketches.end(),
                      [] (const auto& a, const auto& b) { return a->order < b->order; });
    // Room for every layer, so listing up to that many later needs no reallocation.
    drawList.reserve (layerSketches.size());
}

void KilnSketchAbstract::updateParameterValues (bool valuesChanged, Slots& slots)
{
    if (values.update (valuesChanged, slots))
        transitionFinished();
}

void KilnSketchAbstract::advanceTransition()
{
    values.advanceTransition();
    forceRedraw = false;
}

void KilnSketchAbstract::applyHiddenLayers (const HiddenMap& hiddenLayers)
{
    for (const auto& [layerId, flags] : hiddenLayers)
    {
        // A layer whose id is not in the map keeps its flag, while an id with no flags clears it,
        // since any_of is false on an empty range.
        const bool hiddenByAny = std::any_of (flags.begin(), flags.end(), [] (const auto& flag) { return flag.second; });
        for (const auto& layer : layerSketches)
            if (layer->id == layerId)
                layer->setHiddenByParameters (hiddenByAny);
    }
}

void KilnSketchAbstract::releaseGPUResources()
{
    releaseLayerSurfaces();
    if (renderer != nullptr)
    {
        // Dropping the pointer afterwards makes a repeated call release the layers only, until a
        // renderer is made again.
        renderer->releaseGPUResources();
        renderer.reset();
    }
}

void KilnSketchAbstract::releaseLayerSurfaces()
{
    for (const auto& layer : layerSketches)
        layer->releaseSurfaces();
}

void KilnSketchAbstract::markLayerFailed (int id)
{
    failedLayers.insert (id);
}

void KilnSketchAbstract::setClock (ClockFunction clock) noexcept
{
    // The pointer is not left null, so reset() can call it unchecked.
    now = clock != nullptr ? clock : &Clock::now;
}

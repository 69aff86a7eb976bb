// The sketch's frame: backings made in renderLayers, layers redrawn and
// composited in compositeLayers, on the GL path and on the CPU path.

#include "gui/sketch/KilnSketchAbstract.h"

#include "gui/foundation/gpu/GLBindingSaver.h"
#include "vector/LYRDenormals.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <utility>

namespace
{
/** Restores a canvas to a save count when it goes, also after a throw. */
class SketchCanvasRestore
{
public:
    SketchCanvasRestore (SkCanvas& target, int count) : canvas (target), saveCount (count) {}
    ~SketchCanvasRestore() { canvas.restoreToCount (saveCount); }

    SketchCanvasRestore (const SketchCanvasRestore&) = delete;
    SketchCanvasRestore& operator= (const SketchCanvasRestore&) = delete;

private:
    SkCanvas& canvas;
    int saveCount;
};

/** Pops the renderer's render target when it goes, also after a throw. */
class SketchTargetPop
{
public:
    explicit SketchTargetPop (KilnGPURenderer& owner) : renderer (owner) {}
    ~SketchTargetPop() { renderer.popRenderTarget(); }

    SketchTargetPop (const SketchTargetPop&) = delete;
    SketchTargetPop& operator= (const SketchTargetPop&) = delete;

private:
    KilnGPURenderer& renderer;
};
} // namespace

//==============================================================================
void KilnSketchAbstract::renderLayers (const RenderContext& context, bool rebuild)
{
    if (! context.active)
        return;
    // A context without a loader selects the CPU path. The switch comes first because rebuildFrame
    // and prepareBacking both branch on cpuPath.
    switchPath (context.loader == nullptr);
    layersRedrawn = false;
    if (rebuild)
        rebuildFrame (context);

    const vLYR_dazftzSentry flushToZero;
    forceRedrawEverySecond();
    updateFromParameters (frameStep);
    rebuildDrawList (rebuild);
    for (const auto& layer : drawList)
    {
        prepareBacking (*layer);
        layer->advance (frameStep);
    }
    frameFinished (frameStep);
}

void KilnSketchAbstract::switchPath (bool toCPUPath)
{
    if (toCPUPath == cpuPath)
        return;
    if (! cpuPath)
        releaseGPUResources();
    // A backing is created for one path, so a switch in either direction drops them all;
    // prepareBacking then makes new ones for the path now set.
    releaseLayerSurfaces();
    cpuPath = toCPUPath;
}

void KilnSketchAbstract::rebuildFrame (const RenderContext& context)
{
    const float scale = context.renderingScale;
    if (scale != renderScale)
    {
        releaseLayerSurfaces();
        renderScale = scale;
    }
    if (cpuPath)
        return;
    if (renderer == nullptr)
        renderer = std::make_unique<KilnGPURenderer> (context.loader);
    if (auto* impl = renderer->getImpl())
        impl->renderScale = renderScale;
}

void KilnSketchAbstract::forceRedrawEverySecond()
{
    const auto time = now();
    // The second counts from the last forced redraw: after one at 10.0 s, a frame at 10.9 s forces
    // nothing, while one at 11.02 s does and restarts the count there.
    if (time - lastFullRedraw < std::chrono::seconds (1))
        return;
    forceRedraw = true;
    lastFullRedraw = time;
}

void KilnSketchAbstract::rebuildDrawList (bool rebuild)
{
    drawList.clear();
    for (const auto& layer : layerSketches)
    {
        if (isListable (*layer))
        {
            drawList.push_back (layer);
            list (*layer);
        }
        else
            unlist (*layer, rebuild);
    }
}

bool KilnSketchAbstract::isListable (const LYRSketch& layer) const
{
    return ! failedLayers.contains (layer.id) && isShownInPane (*layer.info);
}

bool KilnSketchAbstract::isShownInPane (const KilnSketchInfo& area) const
{
    if (! area.inAdvancedPane)
        return true;
    if (! paneOpen.load())
        return false;
    if (area.placement != slidingPlacement)
        return true;
    const auto& pane = KilnPluginInfo::get().advancedPaneBounds;
    // Touching an edge of the pane is not enough to be shown. With pane.x 100, a width of 300 and
    // an offset of 60, shift is -40: an area at x 10 of width 30 ends at 0, one at x 340 starts at
    // 300, and neither is shown.
    const float shift = paneOffset.load() - pane.x;
    const auto& bounds = area.bounds;
    return ! (bounds.x + bounds.width + shift <= 0.0f || bounds.x + shift >= pane.width);
}

void KilnSketchAbstract::list (LYRSketch& layer)
{
    if (layer.listed)
        return;
    layer.listed = true;
    layer.listedChanged();
    // listedChanged runs with the flag already set and may change it, so the flag is read again.
    // The backing may be outdated after a time off the list, hence the full redraw.
    if (layer.listed)
        layer.redrawAll = true;
}

void KilnSketchAbstract::unlist (LYRSketch& layer, bool rebuild)
{
    // Surfaces are given up only on a rebuild. Between rebuilds a layer that leaves the list keeps
    // its backing and can return without a new allocation.
    if (rebuild)
        layer.releaseSurfaces();
    if (! layer.listed)
        return;
    layer.listed = false;
    layer.listedChanged();
    if (layer.listed)
        layer.redrawAll = true;
}

void KilnSketchAbstract::prepareBacking (LYRSketch& layer)
{
    if (layer.backing != nullptr && layer.backing->isUsable())
        return;
    if (layer.backing == nullptr)
        layer.backing = std::make_shared<SkiaCanvasWithBackingTexture>();
    const auto& area = layer.info->bounds;
    const bool glReady = renderer != nullptr && renderer->isUsable();
    // Nothing is created while the GL is not ready, the scale is not positive, or the backing
    // reports itself unmade for this same area and scale. The next frame asks again.
    if ((! cpuPath && ! glReady) || renderScale <= 0.0f || layer.backing->wasUnmadeFor (area, renderScale))
        return;
    try
    {
        layer.backing->create (area, renderScale, ! cpuPath);
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory leaves the layer without a usable backing, which both compositing
        // paths pass over, instead of ending the frame.
        return;
    }
    layer.redrawAll = true;
}

//==============================================================================
void KilnSketchAbstract::compositeLayers (KilnRenderTarget* target, int minimumOrder, int maximumOrder)
{
    if (cpuPath || renderer == nullptr || ! renderer->isUsable())
        return;
    // Declared before popOnExit and so destroyed after it: the render target is popped first.
    // `frame` likewise outlives the pop, as the renderer was given its address.
    GLBindingSaver framebuffer;
    KilnSketchGL::saveFramebuffer (framebuffer);
    auto frame = KilnSketchGL::boundFramebufferTarget();
    renderer->pushRenderTarget (target != nullptr ? target : &frame);
    const SketchTargetPop popOnExit (*renderer);
    const auto viewport = KilnSketchGL::readViewport();
    auto& quads = *renderer->getImpl()->quadRender;

    for (const auto& layer : drawList)
    {
        if (! isComposited (*layer, target != nullptr, minimumOrder, maximumOrder))
            continue;
        if (needsRedraw (*layer))
            redrawOnGLPath (*layer, viewport);
        if (failedLayers.contains (layer->id))
            continue;
        // Set for each layer, since a layer's drawing may change the blend function and
        // restoreAfterDraw does not set it.
        KilnSketchGL::blendPremultiplied();
        if (layer->backing->isUsable())
            quads.drawTexture (*layer->backing->texture);
    }
}

void KilnSketchAbstract::compositeLayers (SkCanvas& frame, int minimumOrder, int maximumOrder)
{
    if (! cpuPath)
        return;
    // After redrawLayers the backings are already up to date and are only copied here. The
    // exchange clears the flag, so a further call checks the layers again.
    const bool redrawn = std::exchange (layersRedrawn, false);
    for (const auto& layer : drawList)
    {
        if (! isComposited (*layer, false, minimumOrder, maximumOrder))
            continue;
        if (! redrawn && needsRedraw (*layer))
            redrawOnCPUPath (*layer);
        auto& backing = *layer->backing;
        if (failedLayers.contains (layer->id) || ! backing.isUsable())
            continue;
        const SketchCanvasRestore restore (frame, frame.save());
        // The backing's position is in frame pixels, so the frame's own matrix must not move or
        // scale it; the restore brings that matrix back after each layer.
        frame.resetMatrix();
        backing.surface->draw (&frame, backing.position.x, backing.position.y, SkSamplingOptions());
    }
}

void KilnSketchAbstract::redrawLayers (std::vector<KilnRectF>& areas)
{
    if (! cpuPath)
        return;
    layersRedrawn = true;
    for (const auto& layer : drawList)
    {
        if (! isComposited (*layer, false, INT_MIN, INT_MAX) || ! needsRedraw (*layer))
            continue;
        redrawOnCPUPath (*layer);
        const auto& backing = *layer->backing;
        areas.push_back ({ backing.position.x, backing.position.y, backing.size.x, backing.size.y });
    }
}

KilnSketchAbstract::OwedFrame KilnSketchAbstract::owedFrame() const
{
    if (values.isTransitionActive())
        return OwedFrame::now;
    auto owed = OwedFrame::none;
    for (const auto& layer : drawList)
    {
        if (failedLayers.contains (layer->id) || layer->backing == nullptr || ! layer->backing->isUsable())
            continue;
        if (owesARedraw (*layer))
            return OwedFrame::now;
        // This does not end the search, as a later layer may still need a frame now, which
        // outranks waiting.
        if (waitsForFullRedraw (*layer))
            owed = OwedFrame::atFullRedraw;
    }
    return owed;
}

bool KilnSketchAbstract::owesARedraw (const LYRSketch& layer) const
{
    if (layer.redrawAll || layer.recomposite)
        return true;
    return std::any_of (layer.layers.begin(), layer.layers.end(),
                        [&layer] (const auto& drawLayer) { return layer.layerNeedsDrawing (drawLayer, false); });
}

bool KilnSketchAbstract::waitsForFullRedraw (const LYRSketch& layer)
{
    return layer.forcedOnly
           && std::any_of (layer.layers.begin(), layer.layers.end(),
                           [&layer] (const auto& drawLayer) { return layer.layerNeedsDrawing (drawLayer, true); });
}

bool KilnSketchAbstract::isComposited (const LYRSketch& layer, bool withTarget, int minimumOrder, int maximumOrder) const
{
    if (failedLayers.contains (layer.id) || layer.order < minimumOrder || layer.order > maximumOrder)
        return false;
    // Sliding layers are composited only when a target is given, the others only when none is, so
    // one call never draws both kinds.
    if ((layer.info->placement == slidingPlacement) != withTarget)
        return false;
    return layer.backing != nullptr;
}

// More than a query: it polls the change checkers and records a change as forced, and it walks all
// draw layers before returning so that no checker is left out. In a forcedOnly layer, draw layers
// that are merely dirty wait for the redraw forced each second, while forced ones bring a redraw
// at once.
bool KilnSketchAbstract::needsRedraw (LYRSketch& layer) const
{
    bool anyDirty = false;
    bool anyForced = false;
    for (auto& drawLayer : layer.layers)
    {
        if (drawLayer.changeChecker && drawLayer.changeChecker())
            drawLayer.redrawState = LYRSketch::forced;
        anyDirty = anyDirty || drawLayer.redrawState != LYRSketch::clean;
        anyForced = anyForced || drawLayer.redrawState == LYRSketch::forced;
    }
    if (layer.redrawAll || layer.recomposite)
        return true;
    if (forceRedraw || ! layer.forcedOnly)
        return anyDirty;
    return anyForced;
}

void KilnSketchAbstract::redrawOnGLPath (LYRSketch& layer, const KilnSketchGL::Viewport& viewport)
{
    GLBindingSaver bindings;
    KilnSketchGL::saveDrawBindings (bindings);
    try
    {
        drawLayerSketch (*layer.backing, layer, forceRedraw);
    }
    catch (...)
    {
        markLayerFailed (layer.id);
    }
    // Reached after a throw as well, so the next layer is composited with the right viewport and
    // blending even if this one failed halfway.
    KilnSketchGL::restoreAfterDraw (viewport);
}

void KilnSketchAbstract::redrawOnCPUPath (LYRSketch& layer)
{
    try
    {
        drawLayerSketch (*layer.backing, layer, forceRedraw);
    }
    catch (...)
    {
        markLayerFailed (layer.id);
    }
}

void KilnSketchAbstract::drawLayerSketch (SkiaCanvasWithBackingTexture& backing, LYRSketch& layer, bool force)
{
    if (! backing.isUsable())
        return;
    // A layer that draws too slowly is skipped while its average decays, and its redraw flags stay
    // set. If the budget were 30, the factor 0.9 and the average 40, three calls would lower it to
    // 36, 32.4 and 29.16, and the fourth would draw.
    if (layer.averageDrawTime >= drawBudgetMs)
    {
        layer.averageDrawTime *= layer.drawTimeFactor;
        return;
    }
    drawIntoBacking (backing, layer, force);
}

void KilnSketchAbstract::drawIntoBacking (SkiaCanvasWithBackingTexture& backing, LYRSketch& layer, bool force)
{
    auto& canvas = *backing.surface->getCanvas();
    canvas.clear (SK_ColorTRANSPARENT);
    const auto start = now();
    const SketchCanvasRestore restore (canvas, canvas.save());
    layer.drawAll (&canvas, force);
    if (backing.texture != nullptr)
        backing.texture->upload (backing.pixels.data(), backing.position.x, backing.position.y);
    const float elapsed = std::chrono::duration<float, std::milli> (now() - start).count();
    // The factor is the share of the old average that is kept: an average of 10, a draw of 20 and
    // a factor of 0.9 give (10 - 20) x 0.9 + 20 = 11. The time includes the texture upload but not
    // the clear.
    layer.averageDrawTime = (layer.averageDrawTime - elapsed) * layer.drawTimeFactor + elapsed;
    // Cleared only after the draw, so one that was put off or threw leaves both flags set.
    layer.redrawAll = false;
    layer.recomposite = false;
}

/*
 * Implements a sketch's default behaviour and the drawing of its layer stack. drawAll() first
 * redraws the due layers, each into a raster surface of its own, then copies the visible surfaces
 * onto the given canvas in index order, so higher layers cover lower ones. A layer's surface is
 * made on its first draw and reused until it is dropped. Drawing lowers a layer's redrawState but
 * leaves redrawAll set, so while redrawAll stays true every layer with a draw function is redrawn
 * on each pass.
 */
#include "gui/sketch/LYRSketch.h"

#include "gui/sketch/KilnSketchBoundControl.h"
#include "gui/sketch/SkiaCanvasWithBackingTexture.h"

#include <algorithm>
#include <cstdint>

bool kilnAreaInsidePanel (const KilnRectF& area, const KilnRectF& panel) noexcept
{
    // Shared edges count as inside: in a panel from x = 0 with width 100, an area at 60 with width
    // 40 fits (100 <= 100), one with width 41 does not.
    return area.x >= panel.x && area.x + area.width <= panel.x + panel.width && area.y >= panel.y
           && area.y + area.height <= panel.y + panel.height;
}

//==============================================================================
LYRSketch::LYRSketch (int sketchId)
    : id (sketchId),
      info (&KilnPluginInfo::get().sketchInfo (sketchId)),
      inSidePanel (kilnAreaInsidePanel (info->bounds, KilnPluginInfo::get().sidebarBounds))
{
}

LYRSketch::~LYRSketch() = default;

void LYRSketch::advance (float) {}

void LYRSketch::releaseSurfaces()
{
    if (backing != nullptr)
        backing->release();
    // Redraw states are left as they are. A clean layer without a surface is neither drawn nor
    // composited until it is marked dirty or redrawAll is set.
    for (auto& layer : layers)
        layer.dropSurface();
}

LYRSketch::FocusRing LYRSketch::getFocusRing()
{
    return {};
}

bool LYRSketch::handleMouse (int, const juce::MouseEvent&, std::vector<KilnSketchParameterChange>&)
{
    return false;
}

void LYRSketch::collectArrowKeyControls (const KilnKeyHandler::HeldKey&, std::vector<unsigned>&) {}

LYRChecked<int32_t> LYRSketch::getFocusParameter()
{
    return info->shownParameter;
}

bool LYRSketch::keyPressed (const juce::KeyPress&, juce::Component*)
{
    return false;
}

bool LYRSketch::keyStateChanged (bool, juce::Component*)
{
    return false;
}

std::optional<juce::MouseCursor> LYRSketch::getMouseCursor()
{
    return std::nullopt;
}

void LYRSketch::drawAll (SkCanvas* canvas, bool force)
{
    drawLayers (canvas, force);
    compositeLayers (canvas);
}

void LYRSketch::reset() {}

void LYRSketch::listedChanged() {}

void LYRSketch::darkModeChanged() {}

void LYRSketch::setColorScheme (int scheme)
{
    colourScheme = scheme;
}

void LYRSketch::meteringChanged() {}

void LYRSketch::setHidden (bool value)
{
    if (value == hidden)
        return;
    hidden = value;
    updateEffectiveHidden();
}

void LYRSketch::setHiddenByParameters (bool value)
{
    if (value == hiddenByParameters)
        return;
    hiddenByParameters = value;
    updateEffectiveHidden();
}

void LYRSketch::updateEffectiveHidden()
{
    // The two hide reasons are independent. If one already hides the sketch, setting the other
    // changes nothing visible, so no recomposite is requested.
    const bool effective = hidden || hiddenByParameters;
    if (effective == effectiveHidden)
        return;
    effectiveHidden = effective;
    // Hiding changes just the opacity of the group, so the layer surfaces stay valid and need no
    // redraw.
    recomposite = true;
}

bool LYRSketch::hitTest (SkPoint local)
{
    const auto& bounds = info->bounds;
    // The size test matters because the edges are inclusive: without it an empty area would still
    // be hit at (0, 0).
    return bounds.width > 0.0f && bounds.height > 0.0f && local.fX >= 0.0f && local.fX <= bounds.width
           && local.fY >= 0.0f && local.fY <= bounds.height;
}

void LYRSketch::bindControls (const std::vector<std::shared_ptr<KilnSketchBoundControl>>& controls)
{
    const auto& listed = info->controlledParameters;
    // Null entries are skipped. Matches are appended to what is already bound, so a second call
    // adds to the first.
    for (const auto& control : controls)
        if (control != nullptr
            && std::find (listed.begin(), listed.end(), control->getBoundParameterIndex()) != listed.end())
            boundControls.push_back (control);
}

void LYRSketch::setLayersHidden (bool value)
{
    for (auto& layer : layers)
        layer.hidden = value;
    redrawAll = true;
}

//==============================================================================
void LYRSketch::setDrawLayer (unsigned index, std::function<void (SkCanvas*)> draw)
{
    // Appending to a deque leaves existing elements in place, which the layers' self-referring
    // lambdas depend on. Index 2 on an empty stack makes layers 0 to 2; the first two have no draw
    // function and are skipped.
    while (layers.size() <= index)
        layers.emplace_back();
    auto& layer = layers[index];
    layer.redrawState = forced;
    layer.metered = info->layerFlag;
    layer.draw = std::move (draw);
}

bool LYRSketch::layerNeedsDrawing (const SkiaDrawLayer& layer, bool force) const
{
    if (! layer.draw)
        return false;
    // Tested before metering, so redrawAll also refreshes a metered layer while metering is off;
    // layerIsComposited() still keeps that layer off the canvas.
    if (redrawAll)
        return true;
    // With forcedOnly set and force false, a layer in state dirty waits and keeps its state, while
    // one in state forced is drawn.
    const bool isDirty = forcedOnly && ! force ? layer.redrawState == forced : layer.redrawState != clean;
    return isDirty && ! silencedByMetering (layer);
}

bool LYRSketch::layerIsComposited (const SkiaDrawLayer& layer) const
{
    return layer.hasCanvas() && ! silencedByMetering (layer) && ! layer.hidden;
}

void LYRSketch::drawLayers (SkCanvas* canvas, bool force)
{
    for (auto& layer : layers)
    {
        if (! layerNeedsDrawing (layer, force))
            continue;
        layer.prepareSurface (canvas);
        if (! layer.hasCanvas())
            continue;
        auto* layerCanvas = layer.surface->getCanvas();
        layerCanvas->clear (SK_ColorTRANSPARENT);
        layer.draw (layerCanvas);
        // Lowered only after the draw function returns: a layer without a canvas, or whose draw
        // function throws, stays due. A mark the function sets on its own layer is overwritten
        // here.
        layer.redrawState = clean;
    }
}

void LYRSketch::compositeLayers (SkCanvas* canvas)
{
    const int saveCount = canvas->getSaveCount();
    if (effectiveHidden)
    {
        canvas->save();
        // The layers are dimmed together as one group. With 102 / 255 = 0.4 applied per layer, two
        // overlapping opaque layers would cover 1 - 0.6 x 0.6 = 0.64 and show the overlap.
        canvas->saveLayerAlpha (nullptr, dimmedAlpha);
    }
    for (auto& layer : layers)
        if (layerIsComposited (layer))
            layer.composite (canvas, layer.canvasDraw);
    // Pops both the save and the alpha layer, whatever a composite function left on the stack
    // above them.
    if (effectiveHidden)
        canvas->restoreToCount (saveCount);
}

//==============================================================================
LYRSketch::SkiaDrawLayer::SkiaDrawLayer()
{
    // Paint, usePaint and sampling are read at each composite, so later changes to them take
    // effect without replacing the function.
    composite = [this] (SkCanvas* canvas, CanvasDrawFunction& drawFunction) {
        drawFunction (canvas, usePaint ? &paint : nullptr, sampling);
    };
    canvasDraw = [this] (SkCanvas* canvas, SkPaint* withPaint, SkSamplingOptions withSampling) {
        if (surface == nullptr)
            return;
        canvas->save();
        // The surface already holds device pixels drawn through the parent's matrix. Leaving that
        // matrix on would apply its offset and scale twice.
        canvas->resetMatrix();
        surface->draw (canvas, 0.0f, 0.0f, withSampling, withPaint);
        canvas->restore();
    };
}

bool LYRSketch::SkiaDrawLayer::hasCanvas() const
{
    return surface != nullptr && surface->getCanvas() != nullptr;
}

void LYRSketch::SkiaDrawLayer::dropSurface()
{
    surface.reset();
}

void LYRSketch::SkiaDrawLayer::prepareSurface (SkCanvas* parent)
{
    // An existing surface is kept even if the parent's size has changed, so dropSurface() must
    // come before drawing onto a resized backing.
    if (surface != nullptr)
        return;
    const auto size = parent->getBaseLayerSize();
    if (size.width() == unmadeWidth && size.height() == unmadeHeight)
        return;
    // Raster only: the parent never has a GPU recording context here.
    const auto byteCount = uint64_t (std::max (size.width(), 0)) * uint64_t (std::max (size.height(), 0)) * 4u;
    // The product is formed in 64 bits because allocateArray() is given an unsigned count: 32768 x
    // 32768 x 4 is 4294967296, one more than UINT32_MAX, and would wrap to 0.
    if (byteCount == 0 || byteCount > UINT32_MAX)
    {
        rememberUnmade (size.width(), size.height());
        return;
    }
    pixels.allocateArray (unsigned (byteCount));
    // The surface draws straight into `pixels` without owning them, so they must stay allocated
    // for as long as it exists.
    surface = SkSurface::MakeRasterDirect (
        SkImageInfo::Make (size.width(), size.height(), kRGBA_8888_SkColorType, kPremul_SkAlphaType), pixels.data(),
        size_t (size.width()) * 4);
    if (! hasCanvas())
    {
        surface.reset();
        rememberUnmade (size.width(), size.height());
        return;
    }
    auto* canvas = surface->getCanvas();
    // Takes over the parent's offset and scale, so draw functions work in the same units as on the
    // parent canvas.
    canvas->setMatrix (parent->getLocalToDevice().asM33());
    canvas->clear (SK_ColorTRANSPARENT);
}

void LYRSketch::SkiaDrawLayer::rememberUnmade (int width, int height) noexcept
{
    unmadeWidth = width;
    unmadeHeight = height;
}

/*
 * Keeps the scaffold tree's pixels current and draws them into a frame without OpenGL.
 * updateRasterTree() runs first, repainting where needed and collecting the device areas that
 * changed; compositeRasterTree() then draws each surface at the corner stored by that update.
 * Unlike the GPU path, a move repaints at once, with no shifted quads or settling frames, and no
 * layer is cached between frames.
 */
#include "gui/foundation/components/KilnScaffold.h"

#include <algorithm>
#include <cmath>

void KilnScaffold::updateRasterTree (float renderScale, float zoom, std::vector<KilnRectF>& changedAreas)
{
    updateRaster (renderScale, zoom, changedAreas);
    for (const auto& child : children)
        if (child.scaffold != nullptr)
            child.scaffold->updateRasterTree (renderScale, zoom, changedAreas);
}

KilnRectF KilnScaffold::rasterArea() const
{
    if (surface == nullptr || ! rasterTopLeft.isValid())
        return {};
    const auto topLeft = rasterTopLeft.get();
    return { topLeft.x, topLeft.y, static_cast<float> (surface->width()), static_cast<float> (surface->height()) };
}

bool KilnScaffold::fitRasterSurface (float scale)
{
    const KilnSize size { bounds.width, bounds.height };
    if (surface != nullptr && size == lastSize && scale == lastScale)
        return false;
    lastSize = size;
    lastScale = scale;
    markDirty();
    // The old corner belonged to the old pixels; leaving it invalid gives an empty area until the
    // next paint sets a new one.
    rasterTopLeft = {};
    if (size.width <= 0 || size.height <= 0 || ! makeSurface (devicePixels (size.width, scale), devicePixels (size.height, scale)))
        surface.reset();
    return true;
}

void KilnScaffold::updateRaster (float renderScale, float zoom, std::vector<KilnRectF>& changedAreas)
{
    // Read first, since fitting the surface may discard the size and corner that describe what is
    // now on screen.
    const auto areaBefore = rasterArea();
    const bool recreated = fitRasterSurface (renderScale * zoom);
    if (surface == nullptr)
    {
        if (recreated)
            changedAreas.push_back (areaBefore);
        return;
    }

    const bool wasDirty = takeDirty();
    const bool clipChanged = ! paintClip.isValid() || paintClip.get() != clip;
    if (clipChanged)
        paintClip.set (clip);
    const KilnPointF devicePosition { editorPosition.x * renderScale, editorPosition.y * renderScale };
    const bool moved = ! lastDevicePosition.isValid() || lastDevicePosition.get() != devicePosition;
    if (moved)
        lastDevicePosition.set (devicePosition);
    // Alpha is applied while compositing, so a change of alpha alone reports the area but keeps
    // the pixels.
    const bool alphaChanged = alpha != lastAlpha;
    lastAlpha = alpha;

    const bool repaintNeeded = recreated || wasDirty || clipChanged || moved || ! rasterTopLeft.isValid();
    if (! repaintNeeded && ! alphaChanged)
        return;
    // A move reports the place left behind as well as the new one below, so that both can be
    // redrawn. On the first paint this area is empty.
    changedAreas.push_back (areaBefore);
    if (repaintNeeded)
        rasterTopLeft.set (paintSurface (recreated));
    changedAreas.push_back (rasterArea());
}

void KilnScaffold::compositeRasterTree (SkCanvas* frame)
{
    if (frame == nullptr)
        return;
    const bool group = alpha < 1.0f || forceLayer;
    // Alpha becomes a byte by rounding: 0.5 gives 127.5, hence 128. The clamp keeps values outside
    // 0 to 1 within 0 to 255.
    if (group)
        frame->saveLayerAlpha (nullptr, static_cast<U8CPU> (std::lround (std::clamp (alpha, 0.0f, 1.0f) * 255.0f)));
    if (surface != nullptr && rasterTopLeft.isValid())
    {
        const auto topLeft = rasterTopLeft.get();
        surface->draw (frame, topLeft.x, topLeft.y, SkSamplingOptions());
    }
    for (const auto& child : children)
        if (child.scaffold != nullptr)
            child.scaffold->compositeRasterTree (frame);
    // Restoring after the children blends them and their parent into the frame as one image.
    if (group)
        frame->restore();
}

/*
 * Carries a tree of scaffolds from draw nodes to quads on the GPU. applyDrawNode() must run first,
 * since sizes, positions, clips and alpha are read from the copied values; updateGPUTree() then
 * refreshes textures, and compositeGPUTree() draws them, parent before children. needsComposite
 * links the last two steps: the update raises it whenever a quad's content or place changes, and
 * drawing a subtree lowers it, so a layer with no raised mark below it is reused. Textures and
 * layers are held here by weak pointers and locked for the length of a pass.
 */
#include "gui/foundation/components/KilnScaffold.h"

#include <cmath>
#include <limits>
#include <new>

namespace
{
/** Frames a moved scaffold waits, unchanged, before it is repainted sharp. */
constexpr int settleFramesBeforeRepaint = 3;

// Children are matched by scaffold pointer and order alone, so a child that merely moved or
// changed alpha still counts as the same.
bool sameChildren (const std::vector<KilnDrawNode>& a, const std::vector<KilnDrawNode>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].scaffold != b[i].scaffold)
            return false;
    return true;
}

} // namespace

void KilnScaffold::applyDrawNode (const KilnDrawNode& node)
{
    // Compared before the assignments below, which overwrite the old list.
    if (! sameChildren (children, node.children))
        needsComposite = true;

    alpha = node.alpha;
    visible = node.visible;
    focusRelation = node.focusRelation;
    bounds = node.bounds;
    editorPosition = node.editorPosition;
    clip = node.clip;
    children = node.children;

    for (const auto& child : children)
        if (child.scaffold != nullptr)
            child.scaffold->applyDrawNode (child);
}

void KilnScaffold::updateGPUTree (KilnGPURenderer* renderer)
{
    auto* state = renderer != nullptr ? renderer->getImpl() : nullptr;
    if (state == nullptr)
        return;

    updateGPU (*state);
    for (const auto& child : children)
        if (child.scaffold != nullptr)
            child.scaffold->updateGPUTree (renderer);
}

void KilnScaffold::updateGPU (KilnGPURenderer::Impl& renderer)
{
    GPUPass pass { renderer, texture.lock(), renderTarget.lock() };
    if (! fitTextureAndSurface (pass)) return;
    decideLayer (pass);
    repaintOrShift (pass);
}

bool KilnScaffold::fitTextureAndSurface (GPUPass& pass)
{
    const float scale = pass.renderer.renderScale * pass.renderer.zoom;
    const KilnSize size { bounds.width, bounds.height };

    // Both members must match: a zoom from 1 to 1.5 keeps the size in units but needs more pixels.
    if (pass.gpuCopy != nullptr && size == lastSize && scale == lastScale)
        return true;

    needsComposite = true;
    lastSize = size;
    lastScale = scale;
    markDirty();

    // Without an area there is nothing to draw, so the GPU objects are marked for deletion and
    // forgotten. The next non-empty size finds no texture and builds everything anew.
    if (size.width <= 0 || size.height <= 0)
    {
        surface.reset();
        if (pass.gpuCopy != nullptr)
            pass.gpuCopy->markOrphaned();
        if (pass.layer != nullptr)
            pass.layer->markOrphaned();
        texture.reset();
        renderTarget.reset();
        return false;
    }

    const int textureWidth = devicePixels (size.width, scale);
    const int textureHeight = devicePixels (size.height, scale);

    auto fresh = std::make_shared<KilnTexture> (textureWidth, textureHeight);
    pass.renderer.addReleasable (fresh);
    if (pass.gpuCopy != nullptr)
        pass.gpuCopy->markOrphaned();
    pass.gpuCopy = fresh;
    // This is a weak pointer, so the scaffold does not own the texture once the pass has ended.
    texture = fresh;

    // An existing layer is kept but must match the new pixel size, or the subtree would be
    // composited into a target of the old size.
    if (pass.layer != nullptr)
    {
        pass.layer->size = { static_cast<float> (textureWidth), static_cast<float> (textureHeight) };
        pass.layer->attachTexture();
    }

    if (! makeSurface (textureWidth, textureHeight))
        return false;
    // Tells the later stages that the canvas is new and has no matrix yet, and that a missing
    // layer must be decided again.
    pass.textureRecreated = true;
    return true;
}

void KilnScaffold::decideLayer (GPUPass& pass)
{
    // A new texture without a layer takes the decision afresh.
    if (alpha != lastAlpha || (pass.textureRecreated && pass.layer == nullptr))
    {
        needsComposite = true;
        lastAlpha = alpha;
        // Going from alpha 1 to 0.5 creates a layer; 0.5 to 0.3 keeps it and changes only its
        // texture's alpha; back at 1 it is dropped unless forced.
        const bool layerNeeded = alpha < 1.0f || forceLayer;

        if (layerNeeded && pass.layer == nullptr)
        {
            pass.layer = KilnRenderTarget::makeLayer (
                pass.gpuCopy->quadPosition,
                { static_cast<float> (pass.gpuCopy->width), static_cast<float> (pass.gpuCopy->height) });
            renderTarget = pass.layer;
            pass.renderer.addReleasable (pass.layer);
        }
        else if (! layerNeeded && pass.layer != nullptr)
        {
            pass.layer->markOrphaned();
            renderTarget.reset();
            pass.layer.reset();
        }
    }

    if (pass.layer != nullptr && pass.layer->colourTexture != nullptr)
        pass.layer->colourTexture->extraAlpha = lastAlpha;
}

void KilnScaffold::repaintOrShift (const GPUPass& pass)
{
    if (surface == nullptr || surface->getCanvas() == nullptr)
        return;

    // The mark is taken before painting, so one set from another thread during the paint survives
    // for the next pass. It is also taken after the surface check, so a pass without a surface
    // does not lose it.
    const bool wasDirty = takeDirty();
    const bool clipChanged = ! paintClip.isValid() || paintClip.get() != clip;
    if (clipChanged)
        paintClip.set (clip);

    const KilnPointF devicePosition { editorPosition.x * pass.renderer.renderScale,
                                      editorPosition.y * pass.renderer.renderScale };
    auto& gpuCopy = *pass.gpuCopy;
    auto* layer = pass.layer.get();

    if (! lastDevicePosition.isValid() || lastDevicePosition.get() != devicePosition)
    {
        lastDevicePosition.set (devicePosition);
        if (wasDirty || clipChanged)
        {
            repaint (gpuCopy, layer, pass.textureRecreated);
        }
        else
        {
            // A pure move: shift the old pixels, fraction and all.
            needsComposite = true;
            // A paint has happened by now, because the first pass with a surface finds no valid
            // clip and repaints. Pixels painted with fraction 0.25 and moved to 14.75 get their
            // quad at 14.5, which puts the content exactly at 14.75.
            const auto painted = subpixelOffset.get();
            shiftQuads (gpuCopy, layer, { devicePosition.x - painted.x, devicePosition.y - painted.y });
            // Two unchanged passes raise this to 3 and the next one repaints, which resets it to
            // 0. Another move starts the count again at 1.
            settleFrames = 1;
        }
    }
    else if (wasDirty || clipChanged)
    {
        repaint (gpuCopy, layer, pass.textureRecreated);
    }
    else if (settleFrames > 0)
    {
        // Unchanged since a move: repaint sharp on the third such frame.
        if (settleFrames >= settleFramesBeforeRepaint)
            repaint (gpuCopy, layer, pass.textureRecreated);
        else
            ++settleFrames;
    }
}

void KilnScaffold::shiftQuads (KilnTexture& gpuCopy, KilnRenderTarget* layer, KilnPointF topLeft)
{
    gpuCopy.quadPosition = topLeft;
    if (layer == nullptr)
        return;
    // The layer and its texture move with the scaffold's own quad; otherwise the subtree would be
    // drawn into the layer at one place and shown at another.
    layer->position = topLeft;
    if (layer->colourTexture != nullptr)
        layer->colourTexture->quadPosition = topLeft;
}

void KilnScaffold::repaint (KilnTexture& gpuCopy, KilnRenderTarget* layer, bool textureRecreated)
{
    // The order matters: painting yields the whole-pixel corner that the upload and the quads
    // need. The fraction is already in the pixels, so the quads go to whole positions.
    needsComposite = true;
    const auto whole = paintSurface (textureRecreated);
    gpuCopy.upload (pixels.data(), whole.x, whole.y);
    shiftQuads (gpuCopy, layer, whole);
}

bool KilnScaffold::isSubtreeDirty() const
{
    if (needsComposite)
        return true;
    for (const auto& child : children)
        if (child.scaffold != nullptr && child.scaffold->isSubtreeDirty())
            return true;
    return false;
}

void KilnScaffold::compositeGPUTree (KilnGPURenderer* renderer)
{
    if (auto* state = renderer != nullptr ? renderer->getImpl() : nullptr)
        composite (*state);
}

void KilnScaffold::composite (KilnGPURenderer::Impl& renderer)
{
    const auto gpuCopy = texture.lock();
    const auto layer = renderTarget.lock();
    auto& quads = *renderer.quadRender;

    const auto drawSubtree = [&] {
        if (gpuCopy != nullptr)
            quads.drawTexture (*gpuCopy);
        // Lowered even when there is no texture, as the children are still drawn and an enclosing
        // layer must be able to become clean.
        needsComposite = false;
        for (const auto& child : children)
            if (child.scaffold != nullptr)
                child.scaffold->composite (renderer);
    };

    if (layer == nullptr)
    {
        drawSubtree();
        return;
    }

    // Asked before drawing, because drawSubtree() lowers the marks this reads. When the subtree is
    // unchanged, the layer's earlier content is drawn again as one quad.
    if (isSubtreeDirty())
    {
        renderer.pushRenderTarget (layer.get());
        // Blending onto the previous content would build up translucent pixels, so the target
        // starts empty.
        renderer.clearCurrentTarget();
        drawSubtree();
        renderer.popRenderTarget();
    }

    if (layer->colourTexture != nullptr)
    {
        // The alpha applies once to the flattened subtree, so at 0.5 a parent does not show
        // through its overlapping child.
        layer->colourTexture->extraAlpha = alpha;
        quads.drawTexture (*layer->colourTexture);
    }
}

#pragma once

#include "core/concurrency/LYRAtomicSharedPtr.h"
#include "core/types/LYRChecked.h"
#include "gui/foundation/components/KilnDrawNode.h"
#include "gui/foundation/components/KilnPainterBase.h"
#include "gui/foundation/gpu/KilnGPURenderer.h"
#include "gui/foundation/lookandfeel/KilnColorPalette.h"
#include "platform/skia/canvas/SkSurface.h"
#include "product/KilnGeometry.h"
#include "vector/LYRArray.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class KilnLookAndFeelWrapper;

/** The state a Skia component shares between the message thread and the
    render thread (KilnSkiaComponent::Scaffold).

    The message thread marks it dirty, swaps its painter and its own colour
    palette; the render thread copies the component's last draw node into it
    (`alpha` to `children`), owns its pixels, surface, texture and render
    target (`pixels` to `subpixelOffset`, `texture`, `renderTarget`), paints
    it and composites it. Copies of the scaffold's shared pointer travel in
    draw nodes, so it may outlive its component and die on either thread; its
    destruction makes no call into the GL and releases the look-and-feel
    reference like any other (the look and feel itself is destroyed on the
    message thread, see getSharedLookAndFeel()).

    Each render pass applies the frame's draw nodes to their scaffolds, then
    brings each scaffold's texture up to date (updateGPUTree), then
    composites the textures, parents under children and siblings in order
    (compositeGPUTree). A scaffold repaints only when it is dirty, its
    visible clip changed, its texture was made anew or it settled after a
    move; a pure move only shifts its quad. A scaffold whose alpha is below
    1, or that is forced to, composites its subtree through a layer of its
    own, rebuilt only when something in the subtree changed.

    Shared fields are touched only atomically: `dirty` (exchange), `painter`
    and `palette` (atomic shared-pointer load and store) and the palette's
    colours. setColour() writers are serialised by a mutex; readers of colours
    take no lock beyond the atomic pointer's.

    @code
    scaffold->setPainter (std::make_shared<MyPainter>());   // message thread
    auto colour = scaffold->findColour (KilnColourIds::brandDeep);  // any thread
    if (scaffold->takeDirty())                               // render thread
        scaffold->painter.load()->paint (canvas);
    @endcode
*/
class KilnScaffold
{
public:
    /** A scaffold whose colour lookups fall back to `lookAndFeelPalette`,
        which `sharedLookAndFeel` keeps alive (either may be null). */
    KilnScaffold (std::shared_ptr<KilnLookAndFeelWrapper> sharedLookAndFeel, const KilnColorPalette* lookAndFeelPalette);
    ~KilnScaffold();

    KilnScaffold (const KilnScaffold&) = delete;
    KilnScaffold& operator= (const KilnScaffold&) = delete;

    //==============================================================================
    /** Message thread: installs `newPainter` (pointing it at this scaffold),
        releases the previous painter after the store, then marks the scaffold
        dirty. */
    void setPainter (std::shared_ptr<KilnPainterBase> newPainter);

    /** Render thread: copies the node's values and children into this
        scaffold and each child node into its own scaffold. A changed list of
        children (count or order) marks the scaffold for compositing. */
    void applyDrawNode (const KilnDrawNode& node);

    /** Render thread: updateGPU() on this scaffold, then on every child's
        scaffold in order; nothing without a usable renderer. */
    void updateGPUTree (KilnGPURenderer* renderer);

    /** Render thread: keeps this scaffold's texture, surface, render target
        and pixels current, and repaints them when needed, in three stages:
        | stage                                                    | where                  |
        |----------------------------------------------------------|------------------------|
        | the texture and surface for the size and scale           | fitTextureAndSurface() |
        | through a layer of its own or not, and the layer's alpha | decideLayer()          |
        | repaint, shift the quads after a move, or leave as is    | repaintOrShift()       |
    */
    void updateGPU (KilnGPURenderer::Impl& renderer);

    /** Whether this scaffold or any below it needs compositing. */
    bool isSubtreeDirty() const;

    /** Render thread: draws this subtree into the current render target
        (with the premultiplied blending the render pass set); nothing
        without a usable renderer. */
    void compositeGPUTree (KilnGPURenderer* renderer);

    //==============================================================================
    /** The painting thread of a path without OpenGL: keeps this scaffold's
        pixels current for `renderScale` device pixels per editor unit at
        `zoom`, then its children's, by the same rules as updateGPU() (new
        pixels for a new size or scale; a repaint when dirty, when the clip
        changed or after a move). Appends the device area of every scaffold
        whose pixels, place or alpha changed, before and after, to
        `changedAreas`. */
    void updateRasterTree (float renderScale, float zoom, std::vector<KilnRectF>& changedAreas);

    /** The same painting thread: draws this subtree into `frame` (device
        pixels, parents under children), a scaffold whose alpha is below 1 or
        that is forced to as one group. */
    void compositeRasterTree (SkCanvas* frame);

    //==============================================================================
    /** Any thread: marks the scaffold for repainting at the next render pass. */
    void markDirty() noexcept { dirty.exchange (true); }

    /** Render thread: whether the scaffold must be repainted; clears the mark. */
    bool takeDirty() noexcept { return dirty.exchange (false); }

    //==============================================================================
    /** Any thread: the component's own colour for `id`, else the look and
        feel's, else 0 (transparent black). */
    uint32_t findColour (int32_t id) const;

    /** Message thread: sets the component's own colour for `id`. A known id
        is updated in place (nothing is stored when the colour is the same);
        a new id publishes a new palette holding every old entry too. Does not
        mark the scaffold dirty. */
    void setColour (int32_t id, uint32_t argb);

    //==============================================================================
    bool forceLayer = false;          ///< composite through a render target even at full alpha
    bool needsComposite = true;       ///< the cached layer content is out of date
    std::atomic<bool> dirty { true }; ///< the painter must paint again

    // A copy of the component's last draw node (render thread).
    float alpha = 1.0f;
    bool visible = false;
    int focusRelation = 0; ///< 0 none, 1 the component has the keyboard focus, 2 a descendant has it
    KilnRect bounds;
    KilnPointF editorPosition;
    KilnRectF clip;
    std::vector<KilnDrawNode> children;

    // The render thread's own state.
    LYRArray<char> pixels;    ///< the raster surface's pixels, aligned by the active vector tier
    sk_sp<SkSurface> surface; ///< draws into `pixels`
    KilnSize lastSize;        ///< the size the texture was made for
    float lastAlpha = 1.0f;   ///< alpha of the last layer decision
    float lastScale = 1.0f;   ///< pixel scale the texture was made for
    int settleFrames = 0;     ///< frames since a move that did not repaint
    LYRChecked<KilnPointF> lastDevicePosition;
    LYRChecked<KilnRectF> paintClip;
    LYRChecked<KilnPointF> subpixelOffset;
    LYRChecked<KilnPointF> rasterTopLeft; ///< where the pixels go on a path without OpenGL

    LYRAtomicSharedPtr<KilnPainterBase> painter;  ///< the current painter, loaded before each paint
    std::weak_ptr<KilnTexture> texture;           ///< the GPU copy of the pixels
    std::weak_ptr<KilnRenderTarget> renderTarget; ///< the layer target while layered

private:
    /** What one updateGPU() pass works on: the renderer, the texture and
        layer target locked for the pass, and whether the texture was made
        anew in it. */
    struct GPUPass
    {
        KilnGPURenderer::Impl& renderer;
        std::shared_ptr<KilnTexture> gpuCopy;
        std::shared_ptr<KilnRenderTarget> layer;
        bool textureRecreated = false;
    };

    /** Makes a new texture, pixels and surface when there is no texture or
        the size or pixel scale changed (marking the scaffold dirty), and
        resizes the layer's texture with it. An empty size releases the
        texture, surface and layer. Returns false when the pass stops here:
        the size is empty or no surface could be made. */
    bool fitTextureAndSurface (GPUPass& pass);

    /** When the alpha changed, or a new texture has no layer: composites
        through a layer of its own below full alpha or when forced to,
        directly otherwise. Then gives the layer's texture the alpha. */
    void decideLayer (GPUPass& pass);

    /** With a usable surface: repaints when dirty or the visible clip
        changed; after a pure move shifts the quads and repaints sharp once
        it has stood still for a few frames. */
    void repaintOrShift (const GPUPass& pass);

    /** Whole device pixels for `units` at `scale`: units x scale plus one
        spare pixel for the sub-pixel offset, rounded up. */
    static int devicePixels (int32_t units, float scale);

    /** New pixels and a surface over them; false when none could be made. */
    bool makeSurface (int width, int height);

    /** Paints the painter into the surface at the last device position's
        fraction and the visible clip; returns the whole-pixel top left the
        pixels belong at. */
    KilnPointF paintSurface (bool surfaceRecreated);

    void repaint (KilnTexture& gpuCopy, KilnRenderTarget* layer, bool textureRecreated);

    /** New pixels for a new size or scale (marking the scaffold dirty);
        returns whether they were made anew. No pixels for an empty size. */
    bool fitRasterSurface (float scale);
    void updateRaster (float renderScale, float zoom, std::vector<KilnRectF>& changedAreas);
    KilnRectF rasterArea() const;
    void shiftQuads (KilnTexture& gpuCopy, KilnRenderTarget* layer, KilnPointF topLeft);
    void composite (KilnGPURenderer::Impl& renderer);

    std::mutex colourWriters;
    LYRAtomicSharedPtr<KilnColorPalette> palette; ///< the component's own colours
    std::shared_ptr<KilnLookAndFeelWrapper> lookAndFeel;
    const KilnColorPalette* lookAndFeelPalette;
};

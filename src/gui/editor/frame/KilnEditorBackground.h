#pragma once

#include "gui/foundation/gpu/KilnGPURenderer.h"
#include "gui/foundation/gpu/KilnTexture.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

/** The editor's background: its layout layers painted in software into a
    viewport-sized ARGB image, uploaded into a texture that every pass draws
    under the components (on a path without OpenGL the image itself is
    drawn).

    The image is painted and uploaded again only when the editor marks it
    dirty or the viewport's size or the device scale changed; every other
    pass only draws the texture.

    @code
    const auto outcome = background.update (dirty, width, height, scale, paintLayers, &renderer);
    if (outcome == KilnEditorBackground::Outcome::noDrawingContext)
        giveUp();
    background.draw (*renderer.quadRender);
    @endcode

    Render thread, with the context current (or the editor's own painting
    thread without OpenGL). */
class KilnEditorBackground
{
public:
    enum class Outcome
    {
        unchanged,       ///< the texture is current
        repainted,       ///< painted and uploaded in this call
        noDrawingContext ///< the image gives no drawing context: nothing can be painted
    };

    /** Paints the layers into the image at `scale` image pixels per unit. */
    using PaintLayers = std::function<void (juce::Image& image, float scale)>;

    /** Brings the image up to date for a width x height viewport at `scale`
        device pixels per editor unit: when `dirty`, or the size or scale
        differs from the last painting, the image is cleared, `paint` paints
        into it and, with a renderer, it is uploaded into the texture (a
        path without OpenGL passes none and draws getImage()). An exception
        from `paint` leaves the old texture in place and propagates. */
    Outcome update (bool dirty, int width, int height, float scale, const PaintLayers& paint,
                    KilnGPURenderer::Impl* renderer);

    /** The painted image (premultiplied ARGB), null before the first painting. */
    const juce::Image& getImage() const noexcept { return image; }

    /** Draws the texture over the current target, if there is one. */
    void draw (SingleQuadRender& quadRender) const;

    /** Drops the texture (the renderer releases its GL object) and the image. */
    void release();

    /** How often the image was painted. */
    uint64_t getPaints() const noexcept { return paints.load(); }

private:
    void upload (KilnGPURenderer::Impl& renderer);

    juce::Image image;
    std::shared_ptr<KilnTexture> texture;
    int paintedWidth = 0, paintedHeight = 0;
    float paintedScale = 0.0f;
    std::atomic<uint64_t> paints { 0 };
};

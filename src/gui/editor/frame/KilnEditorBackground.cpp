/*
 * Keeps a software-painted picture of the layers and, when a renderer is passed, a texture made
 * from it. update() returns early if the last painting still fits; otherwise it paints the image
 * and lets upload() copy the pixels. draw() uses the texture alone, so it draws nothing before the
 * first upload or after release().
 */
#include "gui/editor/frame/KilnEditorBackground.h"

KilnEditorBackground::Outcome KilnEditorBackground::update (bool dirty, int width, int height, float scale,
                                                            const PaintLayers& paint, KilnGPURenderer::Impl* renderer)
{
    // With a renderer the texture decides, so a valid image that was never uploaded still counts
    // as unpainted.
    const bool painted = renderer != nullptr ? texture != nullptr : image.isValid();
    const bool fits = painted && width == paintedWidth && height == paintedHeight && scale == paintedScale;
    if (fits && ! dirty)
        return Outcome::unchanged;
    if (width <= 0 || height <= 0)
        return Outcome::unchanged;

    // A reused image is cleared so that the last painting does not show through where the layers
    // leave pixels uncovered.
    if (image.getWidth() == width && image.getHeight() == height)
        image.clear (image.getBounds());
    else
        image = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());

    if (image.isNull() || image.createLowLevelContext() == nullptr)
        return Outcome::noDrawingContext;

    paintedWidth = width;
    paintedHeight = height;
    paintedScale = scale;
    paints.fetch_add (1);
    paint (image, scale);
    if (renderer != nullptr)
        upload (*renderer);
    return Outcome::repainted;
}

void KilnEditorBackground::upload (KilnGPURenderer::Impl& renderer)
{
    if (texture == nullptr || texture->width != paintedWidth || texture->height != paintedHeight)
    {
        // The old texture is only marked here; its GL object is left to the renderer, which
        // received it through addReleasable().
        if (texture != nullptr)
            texture->markOrphaned();
        texture = std::make_shared<KilnTexture> (paintedWidth, paintedHeight);
        renderer.addReleasable (texture);
    }
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    texture->upload (pixels.data, 0.0f, 0.0f);
}

void KilnEditorBackground::draw (SingleQuadRender& quadRender) const
{
    if (texture != nullptr)
        quadRender.drawTexture (*texture);
}

void KilnEditorBackground::release()
{
    if (texture != nullptr)
        texture->markOrphaned();
    texture.reset();
    image = {};
    paintedWidth = paintedHeight = 0;
    paintedScale = 0.0f;
}

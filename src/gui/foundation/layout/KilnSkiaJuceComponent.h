#pragma once

#include "platform/skia/canvas/SkSurface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>

/** A JUCE component that paints with the drawing layer: its paint() draws
    paintSkia() into a raster surface over the pixels of a JUCE image at the
    graphics context's physical pixel scale, then draws that image into the
    component's bounds.

    The image is ceil(width x scale) by ceil(height x scale) pixels, ARGB
    (premultiplied B, G, R, A in memory, which the surface draws into
    directly, row by row at the image's own line stride), and is drawn back
    into (0, 0, image width / scale, image height / scale) with low
    resampling quality. It is cleared before every paint and made again only
    when the size or the scale changes; a component with no area, or a scale
    that gives no pixels, holds no image and paints nothing.

    The component's size is recorded in resized() for the painting thread,
    so that painting on another thread than the message thread (the editor's
    render pass) never reads JUCE's bounds while the message thread changes
    them; a subclass that overrides resized() calls this one.

    Threads: paint() on one thread at a time (the message thread or a render
    thread); everything else on the message thread.
*/
class KilnSkiaJuceComponent : public juce::Component
{
public:
    KilnSkiaJuceComponent() = default;
    ~KilnSkiaJuceComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Draws the component's content in component units; empty here. */
    virtual void paintSkia (SkCanvas* canvas);

    //==============================================================================
    /** The image painted last (null before the first paint or while the
        component has no area) and its pixel scale; for the painting thread. */
    const juce::Image& getSurfaceImage() const noexcept { return image; }
    float getSurfaceScale() const noexcept { return surfaceScale; }

private:
    struct Size
    {
        int32_t width = 0, height = 0;
        friend bool operator== (const Size&, const Size&) = default;
    };

    /** Makes the image and the surface for the size and the scale; false
        (with nothing held) when there is nothing to paint into. */
    bool makeSurface (Size size, float scale);
    void releaseSurface();
    Size paintedSize() const noexcept;

    sk_sp<SkSurface> surface;
    float surfaceScale = 1.0f;
    juce::Image image;
    Size surfaceSize;

    /** The component's width and height, written by resized(). */
    std::atomic<uint64_t> recordedSize { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnSkiaJuceComponent)
};

#pragma once

#include "gui/foundation/animation/AnimatedValue.h"

#include <cstddef>
#include <vector>

class SkCanvas;
class KilnScaffold;

/** The base of every painter: the object that draws a Skia component on the
    render thread.

    A component installs its painter with KilnSkiaComponent::setPainter(); the
    render thread loads it atomically from the scaffold before each paint, so
    a painter is never destroyed while it paints. A painter holds the animated
    values it needs, built all at once with their final number, and a plain
    pointer to its component's scaffold (set when it is installed), through
    which it looks up colours.

    Threads: paint() and advanceAnimations() on the render thread;
    onEditorTick() on the message thread (from the owner's needsRedraw); the
    animated values' own fields are atomic.
*/
class KilnPainterBase
{
public:
    /** A painter with `numAnimations` animated values in their default state. */
    explicit KilnPainterBase (std::size_t numAnimations = 0) : animations (numAnimations) {}

    /** Destroys the animated values (each one's finished signal with it). */
    virtual ~KilnPainterBase() = default;

    KilnPainterBase (const KilnPainterBase&) = delete;
    KilnPainterBase& operator= (const KilnPainterBase&) = delete;

    /** Render thread: draws the component onto `canvas`, whose origin is the
        component's top left. */
    virtual void paint (SkCanvas* canvas) = 0;

    /** Render thread, after each painted frame: advances every animated value. */
    void advanceAnimations() noexcept;

    /** Message thread, once per editor tick: emits the finished signals of
        runs that ended and clears the first-frame and restart marks. */
    void onEditorTick();

    /** Whether any animated value is running. */
    bool isAnimating() const noexcept;

    std::vector<AnimatedValue> animations;
    KilnScaffold* scaffold = nullptr;
};

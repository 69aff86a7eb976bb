#pragma once

#include "gui/foundation/components/KilnPainterBase.h"
#include "gui/foundation/components/KilnScaffold.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The base of every component drawn on the GPU path.

    An ordinary JUCE component on the message thread (bounds, visibility,
    alpha, mouse and keys, children) that never paints through JUCE: its look
    comes from a painter (PainterBase) that draws with Skia on the render
    thread into the raster surface of the component's Scaffold. A component
    asks for drawing by marking its scaffold dirty, never with repaint():
    showing, hiding, a new alpha and a new painter mark it; a fresh scaffold
    starts dirty, so the first render pass paints it.

    The scaffold is created with the component, shares the process's look and
    feel (getSharedLookAndFeel()) for colour lookups, and may outlive the
    component in draw nodes.

    Threads: message thread, apart from the scaffold (see KilnScaffold).
*/
class KilnSkiaComponent : public juce::Component
{
public:
    using Scaffold = KilnScaffold;
    using PainterBase = KilnPainterBase;

    /** An opaque component with a new, dirty scaffold. */
    KilnSkiaComponent();
    ~KilnSkiaComponent() override;

    /** Message thread: installs the painter for the render thread (atomic
        store; the previous painter is released afterwards), then marks the
        scaffold dirty. */
    void setPainter (std::shared_ptr<PainterBase> painter);

    /** The scaffold shared with the render thread. */
    const std::shared_ptr<Scaffold>& getScaffold() const noexcept { return scaffold; }

    void visibilityChanged() override;
    void alphaChanged() override;

    /** Draws nothing: the painter draws. */
    void paint (juce::Graphics&) override {}

private:
    std::shared_ptr<Scaffold> scaffold;
};

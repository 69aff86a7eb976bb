#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/foundation/layout/KilnSkiaJuceComponent.h"

/** A KilnSkiaJuceComponent that answers the editor like the framework's
    other components (KilnComponent): it follows its enablement, hands
    mouse-downs it does not handle to its parent, and takes part in the
    editor's once-per-tick redraw question (it never needs a redraw: it is
    repainted when its data changes).

    A disabled component (or one inside a disabled parent) takes no clicks,
    also not for its children; enabling it again restores both. Every change
    emits `enablementSignal` afterwards.

    Threads: message thread (painting as KilnSkiaJuceComponent).
*/
class KilnTempJuceSkiaComponent : public KilnSkiaJuceComponent
{
public:
    KilnTempJuceSkiaComponent() = default;

    /** Emitted after every enablement change. */
    KilnSignals::Signal<void()> enablementSignal;

    /** Hands the mouse-down to the parent component, in its coordinates. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Takes clicks (for itself and its children) exactly while enabled,
        then emits `enablementSignal`. */
    void enablementChanged() override;

    /** Drops a hover or pressed look; empty here. */
    virtual void resetHoverState();

    /** Whether a redraw is due, asked by the editor once per timer tick;
        always false here. */
    virtual bool needsRedraw (bool force);
};

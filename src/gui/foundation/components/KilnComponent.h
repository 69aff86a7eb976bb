#pragma once

#include "core/signals/KilnSignals.h"
#include "gui/foundation/components/KilnSkiaComponent.h"

/** The base of the framework's components: a Skia component that follows its
    enablement, hands mouse-downs it does not handle to its parent, and
    answers the editor's once-per-tick question whether it must be redrawn.

    A disabled component (or one inside a disabled parent) takes no clicks,
    also not for its children; enabling it again restores both. Every change
    emits `enablementSignal` afterwards.

    Threads: message thread.
*/
class KilnComponent : public KilnSkiaComponent
{
public:
    KilnComponent() = default;

    /** Emitted after every enablement change. */
    KilnSignals::Signal<void()> enablementSignal;

    /** Drops a hover or pressed look (buttons override it); empty here. */
    virtual void resetHoverState() {}

    /** Asked by the editor once per timer tick (message thread). Overrides
        advance their animations, publish changed state to their painter, mark
        the scaffold dirty and return true when a redraw is due; `force` asks
        for one whatever changed. False here. */
    virtual bool needsRedraw (bool force);

    /** Hands the mouse-down to the parent component, in its coordinates. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Takes clicks (for itself and its children) exactly while enabled,
        then emits `enablementSignal`. */
    void enablementChanged() override;
};

/*
 * Carries the keyboard focus from the message thread to the painter in two steps. A tick publishes
 * the focused element's slot in focusedRing and moves the component over that element; a later
 * render pass checks the slot it was handed against the published one before copying its record to
 * the painter. Past construction, ringChanged belongs to the message thread, and shownRing and the
 * painter's ring to the render pass.
 */
#include "gui/foundation/focus/KilnFocusRingParent.h"

#include "gui/foundation/focus/KilnFocusRingPainter.h"

#include <algorithm>

KilnFocusRingParent::KilnFocusRingParent() : painter (std::make_shared<Painter>())
{
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
    setPainter (painter);
}

KilnFocusRingParent::~KilnFocusRingParent() = default;

KilnFocusRingParent::RingSlot KilnFocusRingParent::followFocus (const juce::Component& editor)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const bool inside = focused != nullptr && (focused == &editor || editor.isParentOf (focused));
    const auto* element = inside ? dynamic_cast<const KilnFocusRing*> (focused) : nullptr;

    RingSlot ring = element != nullptr ? element->getRingData() : nullptr;
    setFocusedRing (ring, element != nullptr ? focused : nullptr);
    return ring;
}

void KilnFocusRingParent::setFocusedRing (RingSlot ring, const juce::Component* element)
{
    const auto previous = focusedRing.exchange (ring);
    if (previous == ring)
        return;

    // Set when the ring goes away too: needsRedraw then asks for one more repaint, which removes
    // the old ring from the screen.
    ringChanged = true;
    if (ring != nullptr && element != nullptr)
        placeOver (*element);
}

void KilnFocusRingParent::placeOver (const juce::Component& element)
{
    const auto* parent = getParentComponent();
    const auto area = parent != nullptr ? parent->getLocalArea (&element, element.getLocalBounds())
                                        : element.getScreenBounds();
    // An element at (100, 40) sized 60 by 20 gives (92, 32) and 76 by 36.
    setBounds (area.getX() - margin, area.getY() - margin,
               std::max (0, area.getWidth() + 2 * margin), std::max (0, area.getHeight() + 2 * margin));
}

bool KilnFocusRingParent::needsRedraw (bool force)
{
    if (focusedRing.load() == nullptr && ! ringChanged && ! force)
        return false;

    getScaffold()->markDirty();
    ringChanged = false;
    return true;
}

void KilnFocusRingParent::enablementChanged()
{
    setInterceptsMouseClicks (false, false);
    enablementSignal();
}

void KilnFocusRingParent::updateShownRing (const RingSlot& handedRing)
{
    // The focus can move between the tick and this pass. A slot that is no longer the published
    // one falls back to the default record, so the old element's ring is not drawn at the new
    // element's place.
    const bool stillFocused = handedRing != nullptr && handedRing == focusedRing.load();
    const KilnFocusRing::Data next = stillFocused ? *handedRing->load() : KilnFocusRing::Data {};
    if (next == shownRing)
        return;

    shownRing = next;
    painter->ring = next;
    getScaffold()->markDirty();
}

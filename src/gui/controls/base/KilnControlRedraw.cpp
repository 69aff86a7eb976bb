/*
 * Decides on each editor tick whether a control has to be drawn again, and prepares what the
 * painter will read. needsRedraw() gathers the reasons (a repaint request, a running animation,
 * typed text), refreshes the disabled look and ring colour where needed, then updates the value
 * display and marks the scaffold dirty.
 */
#include "gui/controls/base/KilnControl.h"

#include "gui/controls/base/KilnControlPainter.h"
#include "gui/controls/base/KilnTextEntryRules.h"
#include "gui/foundation/components/KilnScaffold.h"
#include "gui/foundation/components/KilnVisibleWindow.h"
#include "gui/foundation/lookandfeel/KilnColourBytes.h"

bool KilnControl::needsRedraw (bool force)
{
    if (! kilnIsInVisibleWindow (*this) && ! force)
        return false;

    // Taken only after the visibility check, so a request made while the control is hidden stays
    // pending.
    force = needsRepaint.exchange (false) || force;
    auto& animations = painter->animations;
    if (force || animations.at (Painter::disabledLook).active.load())
        publishDisabledLookAndRingColour();

    if (animations.at (Painter::dimming).active.load())
    {
        painter->contentChanged.store (true);
        redrawRequested.store (true);
    }

    // Called before the test below because it can also commit pending digits, which a
    // short-circuited condition would skip.
    const bool typing = isTyping();
    if (! painter->isAnimating() && ! force && ! typing)
        return false;

    updateValueDisplay();
    if (painter->scaffold != nullptr)
        painter->scaffold->markDirty();
    painter->onEditorTick();
    return true;
}

void KilnControl::publishDisabledLookAndRingColour()
{
    {
        auto data = painter->data.write();
        data->disabledAmount = painter->animations.at (Painter::disabledLook)
                                   .smooth (data->disabledAmount, shownDisabled.load() ? 1.0f : 0.0f);
    }

    const auto& colour = painter->data.staged().colourScheme == 1 ? info.colourDark : info.colourLight;
    const auto quantised = [] (float channel) { return static_cast<float> (KilnColourBytes::fromUnit (channel)) / 255.0f; };
    auto ring = *getRingData()->load();
    ring.colour = { quantised (colour.red), quantised (colour.green), quantised (colour.blue), 1.0f };
    getRingData()->publish (ring);
}

bool KilnControl::isTyping()
{
    if (options.textEntryKind == KilnTextEntry::choiceByDigits)
    {
        commitDigitsAfterPause();
        return false;
    }
    return ! typedText.isEmpty();
}

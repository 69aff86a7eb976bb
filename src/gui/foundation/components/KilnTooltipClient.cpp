/*
 * Keeps a tooltip's stored text apart from the live text that getTooltip() returns under a lock,
 * which stays empty while the tooltip is hidden.
 */
#include "gui/foundation/components/KilnTooltipClient.h"

void KilnTooltipClient::setTooltip (const juce::String& newTooltip)
{
    storedText = newTooltip;
    if (shown)
        publish (storedText);
}

juce::String KilnTooltipClient::getTooltip()
{
    const juce::SpinLock::ScopedLockType reading (liveLock);
    return liveText;
}

void KilnTooltipClient::showTooltip()
{
    shown = true;
    publish (storedText);
}

void KilnTooltipClient::hideTooltip()
{
    shown = false;
    publish ({});
}

void KilnTooltipClient::publish (const juce::String& text)
{
    // Copied before locking and swapped inside, so the old text is released only after the lock
    // has gone.
    juce::String replaced = text;
    {
        const juce::SpinLock::ScopedLockType writing (liveLock);
        liveText.swapWith (replaced);
    }
}

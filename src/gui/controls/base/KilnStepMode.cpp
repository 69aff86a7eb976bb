/*
 * Maps an input event's modifier keys to a step size; the granularity switch swaps standard and
 * coarse and leaves fine alone.
 */
#include "gui/controls/base/KilnStepMode.h"

KilnGranularity stepModeFor (juce::ModifierKeys modifiers, int granularity)
{
    const bool coarseSwitch = granularity == 1;
    // Compared as a whole, so Command with Shift counts as neither.
    const int keys = modifiers.withoutMouseButtons().getRawFlags();
    if (keys == juce::ModifierKeys::commandModifier)
        return KilnGranularity::fine;
    if (keys == juce::ModifierKeys::shiftModifier)
        return coarseSwitch ? KilnGranularity::standard : KilnGranularity::coarse;
    return coarseSwitch ? KilnGranularity::coarse : KilnGranularity::standard;
}

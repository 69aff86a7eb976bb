#pragma once

#include "product/KilnParameterRange.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The step mode of an input event from its modifier keys (mouse buttons
    left out) and the control's granularity switch (1 when the Control
    Granularity preference is Coarse, else 0):
    - exactly Command (Ctrl on Linux): fine;
    - exactly Shift: coarse, or standard with the coarse switch;
    - anything else: standard, or coarse with the coarse switch.

    Threads: any.
*/
KilnGranularity stepModeFor (juce::ModifierKeys modifiers, int granularity);

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's tooltip window: a desktop window of its own (no parent),
    not opaque, showing a tip after the pointer has rested 700 ms; the look
    and feel measures, places and draws it.

    Its outer 12 units let the pointer through, so a click at the tooltip's
    edge reaches what lies beneath; inside that margin it takes clicks as
    any JUCE component does.

    Message thread.
*/
class KilnTooltipWindow : public juce::TooltipWindow
{
public:
    static constexpr int delayMs = 700;
    static constexpr int clickThroughMargin = 12;

    KilnTooltipWindow();

    /** False in the outer margin; inside, JUCE's default hit test. */
    bool hitTest (int x, int y) override;
};

#pragma once

#include "gui/foundation/elements/KilnDrawingElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** A popup-menu item that looks like an ordinary item (highlight, tick,
    colour, text) with a small drawing beside it: a list of the window
    drawing, moved 16 units right, the second list while the item is
    highlighted and the first otherwise.

    Its ideal size is the first list's extent: the smallest rectangle that
    holds every element with a positive width and height, its right edge
    rounded up plus the 16 units of the offset across, its bottom edge
    rounded up down (16 x 0 for a list without such elements). Under a look
    and feel other than KilnLookAndFeel it paints nothing.

    Message thread, inside JUCE's menu window.
*/
class KilnDrawableCustomComponent : public juce::PopupMenu::CustomComponent
{
public:
    /** The item it looks like, the drawing shown normally ([0]) and while
        highlighted ([1]). */
    KilnDrawableCustomComponent (const juce::PopupMenu::Item& item, std::array<KilnDrawingElementList, 2> drawings);

    void paint (juce::Graphics& g) override;
    void getIdealSize (int& idealWidth, int& idealHeight) override;

private:
    static constexpr float drawingOffset = 16;

    juce::PopupMenu::Item item;
    std::array<KilnDrawingElementList, 2> drawings;
};

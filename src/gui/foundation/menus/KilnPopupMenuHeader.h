#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace KilnPopupMenu
{
/** A section header of a popup menu: its title in the look and feel's bold
    header style, without tick or symbol. Clicking it does nothing.

    The title is the component's name; the menu item holding the header
    carries the same title as its text (addHeader() sets both). Under a look
    and feel other than KilnLookAndFeel it draws nothing and keeps the size
    the menu proposes.

    Message thread, inside JUCE's menu window.
*/
class Header : public juce::PopupMenu::CustomComponent
{
public:
    explicit Header (const juce::String& title);

    void paint (juce::Graphics& g) override;

    /** The header's measured size (KilnLookAndFeel::measurePopupMenuItem
        in the header style). */
    void getIdealSize (int& idealWidth, int& idealHeight) override;
};

/** Adds a section header titled `title` to the menu (result id -1). */
void addHeader (juce::PopupMenu& menu, const juce::String& title);
} // namespace KilnPopupMenu

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace KilnPopupMenu
{
/** A popup-menu item that hosts a component of its own (a live readout, a
    small control), repaints itself on a timer and, when asked to, closes
    every open menu a little after a click on it.

    The item is as large as its content was when the item was made. While
    highlighted it paints the menu's highlighted background, 1 unit inside
    its edges, under the content. A click never triggers the menu item: with
    a dismissal delay it schedules JUCE's dismissAllActiveMenus() that many
    milliseconds later (also when the menu has closed by then), with a
    delay of 0 it does nothing.

    @code
    menu.addCustomItem (351, std::make_unique<KilnPopupMenu::CustomComponent> (std::move (readout), 850, 1000),
                        nullptr, "Processing load");
    @endcode

    Message thread, inside JUCE's menu window.
*/
class CustomComponent : public juce::PopupMenu::CustomComponent, private juce::Timer
{
public:
    /** Takes the content (shown as a child), the dismissal delay in ms and
        the repaint period in ms. */
    CustomComponent (std::unique_ptr<juce::Component> content, int dismissDelayMs, int repaintPeriodMs);
    ~CustomComponent() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** The content's size when the item was made. */
    void getIdealSize (int& width, int& height) override;

    juce::Component* getContent() const noexcept { return content.get(); }

private:
    void timerCallback() override;

    std::unique_ptr<juce::Component> content;
    int idealWidth = 0;
    int idealHeight = 0;
    int dismissDelayMs = 0;
};
} // namespace KilnPopupMenu

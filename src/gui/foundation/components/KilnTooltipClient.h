#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The tooltip of a control or a button, shown only while its owner says so.

    The owner stores its tooltip text with setTooltip() and shows or hides it
    (on hover, when the tooltips preference is on); JUCE's tooltip window asks
    getTooltip(), which returns the stored text while shown and an empty
    string otherwise. The returned string is replaced under a spin lock, so a
    reader always gets a whole string.

    Threads: message thread; getTooltip() from any thread.
*/
class KilnTooltipClient : public juce::SettableTooltipClient
{
public:
    /** Stores the text; a shown tooltip shows the new text at once. */
    void setTooltip (const juce::String& newTooltip) override;

    /** The text JUCE's tooltip window shows: the stored text while shown,
        otherwise empty. */
    juce::String getTooltip() override;

    /** Shows the stored text. */
    void showTooltip();

    /** Hides it: the window gets an empty text. */
    void hideTooltip();

    bool isTooltipShown() const noexcept { return shown; }

    /** The text stored by setTooltip(), shown or not. */
    const juce::String& getStoredTooltip() const noexcept { return storedText; }

    /** Whether the pointer is over the owner (kept by the owner). */
    bool hovered = false;

private:
    void publish (const juce::String& text);

    juce::String storedText;
    bool shown = false;
    juce::SpinLock liveLock;
    juce::String liveText;
};

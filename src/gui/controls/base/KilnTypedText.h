#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <utility>

/** The text typed into a control, with a callback that every change of it
    calls with the new text (setting it counts as a change, also to the text
    it holds).

    Threads: message thread.
*/
class KilnTypedText
{
public:
    using ChangeCallback = std::function<void (const juce::String&)>;

    explicit KilnTypedText (ChangeCallback callback) : onChange (std::move (callback)) {}

    KilnTypedText (const KilnTypedText&) = delete;
    KilnTypedText& operator= (const KilnTypedText&) = delete;

    /** Stores `newText` and calls the callback with it. */
    void set (const juce::String& newText)
    {
        text = newText;
        if (onChange)
            onChange (text);
    }

    const juce::String& get() const noexcept { return text; }
    bool isEmpty() const noexcept { return text.isEmpty(); }

private:
    juce::String text;
    ChangeCallback onChange;
};

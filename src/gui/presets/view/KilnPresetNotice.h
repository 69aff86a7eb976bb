#pragma once

#include "gui/foundation/components/KilnComponent.h"

#include <memory>
#include <string>

/** A one-line notice strip: why the last action on the preset files did not
    happen, in the brand colours, the text starting at the left and cut at
    the right edge. It shows only while it has a text and takes no input.

    @code
    notice->show (controller->getLastFileProblem());
    notice->clear();
    @endcode

    Threads: message thread; each text travels to the render thread inside a
    new painter (atomic painter swap).
*/
class KilnPresetNotice : public KilnComponent
{
public:
    /** The strip's height. */
    static constexpr int stripHeight = 18;

    /** Draws the strip and its text. */
    class Painter : public KilnPainterBase
    {
    public:
        explicit Painter (std::string noticeText) : text (std::move (noticeText)) {}
        void paint (SkCanvas* canvas) override;

        const std::string text; ///< UTF-8
    };

    KilnPresetNotice();
    ~KilnPresetNotice() override;

    /** Shows the strip with `text`; an empty text hides it. */
    void show (const juce::String& text);

    /** Hides the strip and forgets its text. */
    void clear();

    const juce::String& getText() const noexcept { return text; }

private:
    juce::String text;
};

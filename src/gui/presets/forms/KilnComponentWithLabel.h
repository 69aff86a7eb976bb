#pragma once

#include "gui/controls/button/KilnTextButton.h"
#include "gui/controls/texteditor/KilnTextEditor.h"
#include "gui/foundation/components/KilnComponent.h"

#include <memory>
#include <string>

/** A form field: a caption on the left and the wrapped element (a text
    editor or a check box) on its right, optionally marked "Optional".

    The wrapped element is a child of the field, keeps the bounds it is
    given, and sets the field's size: its right edge by 34 pixels. The
    caption never changes after construction.

    @code
    auto toggle = std::make_shared<KilnComponentWithLabel<KilnTextButton>> (button, "Make Default", false,
                                                                            juce::Rectangle<int> (108, 4, 192, 26));
    @endcode

    Threads: message thread; the painter draws on the render thread from
    what was fixed at construction.
*/
template <typename T>
class KilnComponentWithLabel : public KilnComponent
{
public:
    /** Draws the caption and the "Optional" mark in the caption area (render thread). */
    class Painter : public KilnPainterBase
    {
    public:
        Painter (std::string caption, bool markedOptional, juce::Rectangle<int> area);

        void paint (SkCanvas* canvas) override;

        const std::string label;
        const bool optional;
        const juce::Rectangle<int> labelArea;
    };

    static constexpr int fieldHeight = 34;
    static juce::Rectangle<int> captionArea() { return { 0, 4, 96, 26 }; }

    /** Shows `wrapped` at `wrappedBounds` inside a field of its right edge
        by fieldHeight, with the caption drawn in captionArea(). */
    KilnComponentWithLabel (std::shared_ptr<T> wrapped, const std::string& caption, bool markedOptional,
                            juce::Rectangle<int> wrappedBounds);
    ~KilnComponentWithLabel() override;

    /** The wrapped element's answer (false without one): the caption itself
        never needs drawing again. */
    bool needsRedraw (bool force) override;

    const std::shared_ptr<T> component;
    const std::shared_ptr<Painter> painter;
};

extern template class KilnComponentWithLabel<KilnTextEditor>;
extern template class KilnComponentWithLabel<KilnTextButton>;

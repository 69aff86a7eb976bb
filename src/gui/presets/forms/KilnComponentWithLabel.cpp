/*
 * Places a wrapped component beside a caption and draws the caption from copies held by the
 * painter, which never reads the component. The constructor lays out the child once and derives
 * the field's size from it.
 */
#include "gui/presets/forms/KilnComponentWithLabel.h"

#include "gui/controls/text/KilnTextInRect.h"

namespace
{
const KilnTextStyle& captionStyle()
{
    static const KilnTextStyle style (0, 0xffffffff, 0, 0xff111111, 0, 14);
    return style;
}

const KilnTextStyle& optionalMarkStyle()
{
    static const KilnTextStyle style (1, 0x88ffffff, 2, 0xff111111, 0, 10);
    return style;
}
} // namespace

template <typename T>
KilnComponentWithLabel<T>::Painter::Painter (std::string caption, bool markedOptional, juce::Rectangle<int> area)
    : label (std::move (caption)), optional (markedOptional), labelArea (area)
{
}

template <typename T>
void KilnComponentWithLabel<T>::Painter::paint (SkCanvas* canvas)
{
    const auto area = SkRect::MakeXYWH (float (labelArea.getX()), float (labelArea.getY()), float (labelArea.getWidth()),
                                        float (labelArea.getHeight()));
    // Both texts share one rectangle. The mark is drawn first, so the caption lies on top where
    // they overlap.
    if (optional)
        drawTextInRect (canvas, "Optional", optionalMarkStyle(), 0, area);
    drawTextInRect (canvas, label.c_str(), captionStyle(), 0, area);
}

template <typename T>
KilnComponentWithLabel<T>::KilnComponentWithLabel (std::shared_ptr<T> wrapped, const std::string& caption,
                                                   bool markedOptional, juce::Rectangle<int> wrappedBounds)
    : component (std::move (wrapped)), painter (std::make_shared<Painter> (caption, markedOptional, captionArea()))
{
    // A null element is accepted: the field then shows only its caption, still sized from
    // wrappedBounds.
    if (component != nullptr)
    {
        component->setVisible (true);
        addAndMakeVisible (component.get());
        component->setSize (wrappedBounds.getWidth(), wrappedBounds.getHeight());
        component->setTopLeftPosition (wrappedBounds.getPosition());
    }
    // The width is the element's right edge, not its own width: bounds of (108, 4, 192, 26) give a
    // field of 300 x 34.
    setSize (wrappedBounds.getRight(), fieldHeight);
    setPainter (painter);
}

template <typename T>
KilnComponentWithLabel<T>::~KilnComponentWithLabel()
{
    // Other owners may keep the element alive after the field is gone, so it is detached while the
    // pointer is still held here.
    if (component != nullptr)
        removeChildComponent (component.get());
}

template <typename T>
bool KilnComponentWithLabel<T>::needsRedraw (bool force)
{
    return component != nullptr && component->needsRedraw (force);
}

// The template's member definitions are not in the header, so a further element type needs its own
// line here or linking fails.
template class KilnComponentWithLabel<KilnTextEditor>;
template class KilnComponentWithLabel<KilnTextButton>;

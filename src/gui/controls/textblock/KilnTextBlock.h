#pragma once

#include "core/concurrency/LYRAtomicSharedPtr.h"
#include "gui/foundation/components/KilnComponent.h"
#include "gui/foundation/text/KilnParagraph.h"
#include "gui/foundation/text/KilnTextStyle.h"

#include <memory>
#include <string>

/** A block of wrapped, possibly multi-line text: a title or a sentence of a
    dialog.

    The owner fills a pending paragraph with setText (calls before publishing
    append to it, each in the style of the moment), then publishes it: laid
    out for a width and handed whole to the painter, which draws it at the
    block's origin without clipping, aligned inside the layout width by the
    style's justification. The painter keeps the published paragraph until
    the next publish; a published paragraph is never changed again.

    @code
    KilnTextBlock title;
    title.style.justification = 1;
    title.setText ("Save preset");
    const float height = title.publish (300);
    title.setBounds (0, 0, 300, juce::roundToInt (height) + 12);
    @endcode

    Threads: message thread; its painter draws on the render thread.
*/
class KilnTextBlock : public KilnComponent
{
public:
    /** Draws the published paragraph (render thread). */
    class Painter : public KilnPainterBase
    {
    public:
        void paint (SkCanvas* canvas) override;

        /** The paragraph to draw; stored whole by the block, loaded per paint. */
        LYRAtomicSharedPtr<const KilnParagraph> painted;
    };

    /** A block in font id 1, white, left-aligned, size 14, with nothing to draw. */
    KilnTextBlock();
    ~KilnTextBlock() override;

    /** Appends `text` as one run in the current style to the pending
        paragraph, starting a new one when there is none (or it holds no
        text). */
    void setText (const std::string& text);

    /** Lays the pending paragraph out for `width`, hands it to the painter,
        leaves no pending paragraph and marks the block for drawing; returns
        the laid-out height (0 with nothing pending, and then the painter
        keeps what it had). */
    float publish (float width);

    /** The paragraph being filled; null before setText and after publish. */
    const std::shared_ptr<KilnParagraph>& getPendingParagraph() const noexcept { return pending; }

    Painter& getPainter() const noexcept { return *painter; }

    KilnTextStyle style;

private:
    std::shared_ptr<Painter> painter;
    std::shared_ptr<KilnParagraph> pending;
};

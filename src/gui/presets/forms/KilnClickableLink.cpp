/*
 * Draws a text as a link and opens its address on a mouse press. setLink keeps the address for
 * mouseDown and hands the text to the painter, which shapes it once and reuses the result in later
 * paints.
 */
#include "gui/presets/forms/KilnClickableLink.h"

#include "gui/foundation/components/KilnScaffold.h"
#include "platform/browser/BrowserLauncher.h"
#include "platform/skia/canvas/SkPaint.h"

namespace
{
const KilnTextStyle& linkTextStyle()
{
    static const KilnTextStyle style (2, 0xffffffff, 1, 0xff111111, 0, 20);
    return style;
}
} // namespace

SkPoint KilnClickableLink::Painter::textOffset (const KilnShapedText& shaped, float width, float height)
{
    // Subtracting the left and top edges places the glyph box itself, wherever its origin lies.
    // For bounds from (1, -12) to (21, 3) in a 100 x 30 component, the centred x is 50 - 1 - 10 =
    // 39 and y is 15 + 12 - 7.5 - 2 = 17.5.
    const SkRect& b = shaped.bounds;
    float x = -b.left();
    if (shaped.style.justification == 1)
        x = width / 2 - b.left() - b.width() / 2;
    else if (shaped.style.justification == 2)
        x = width - b.left() - b.width();
    const float y = height / 2 - b.top() - b.height() / 2 - 2;
    return { x, y };
}

void KilnClickableLink::Painter::paint (SkCanvas* canvas)
{
    // The flag is cleared before the text is loaded, while setLink stores the text before raising
    // the flag. A text that arrives in between is therefore loaded now or shaped at the next
    // paint, and not lost.
    if (textChanged.exchange (false))
        if (const auto text = pendingText.load())
            shapeText (shapedText, *text, linkTextStyle());

    const float width = scaffold != nullptr ? float (scaffold->bounds.width) : 0.0f;
    const float height = scaffold != nullptr ? float (scaffold->bounds.height) : 0.0f;
    const SkPoint at = textOffset (shapedText, width, height);
    const SkRect& b = shapedText.bounds;

    SkPaint underline;
    underline.setAntiAlias (true);
    underline.setStyle (SkPaint::kStroke_Style);
    underline.setStrokeWidth (2);
    underline.setColor (0x55ffffff);
    const float lineY = b.bottom() + at.y() + 3;
    canvas->drawLine (b.left() + at.x(), lineY, b.right() + at.x(), lineY, underline);

    shapedText.draw (canvas, at);
}

KilnClickableLink::KilnClickableLink() : painter (std::make_shared<Painter>())
{
    setPainter (painter);
}

KilnClickableLink::~KilnClickableLink() = default;

void KilnClickableLink::setLink (const juce::String& text, const juce::String& address)
{
    url = juce::URL (address);
    painter->pendingText.store (std::make_shared<std::string> (text.toStdString()));
    painter->textChanged = true;
    getScaffold()->markDirty();
}

void KilnClickableLink::mouseMove (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void KilnClickableLink::mouseDown (const juce::MouseEvent&)
{
    const auto address = url.toString (true);
    if (address.isNotEmpty())
        launchInDefaultBrowser (address.toStdString());
}

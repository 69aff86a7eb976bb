/*
 * Collects text in a private paragraph and passes it to the render thread by swapping one shared
 * pointer. Text added with setText stays invisible until publish lays it out and stores it in the
 * painter.
 */
#include "gui/controls/textblock/KilnTextBlock.h"

#include "gui/foundation/components/KilnScaffold.h"

KilnTextBlock::KilnTextBlock() : style (1, 0xffffffff, 0, 0xff111111, 0, 14), painter (std::make_shared<Painter>())
{
    setPainter (painter);
}

KilnTextBlock::~KilnTextBlock() = default;

void KilnTextBlock::setText (const std::string& text)
{
    if (pending == nullptr)
        pending = std::make_shared<KilnParagraph>();
    if (pending->isEmpty())
        pending->buildParagraph (false);
    pending->addText (text, style);
}

float KilnTextBlock::publish (float width)
{
    if (pending == nullptr)
        return 0;
    pending->layout (width);
    const auto* laidOut = pending->getParagraph();
    const float height = laidOut != nullptr ? laidOut->getHeight() : 0.0f;
    // Emptying `pending` here makes the next setText start a new paragraph, so the one the painter
    // may be reading is not altered.
    painter->painted.store (std::exchange (pending, nullptr));
    getScaffold()->markDirty();
    return height;
}

void KilnTextBlock::Painter::paint (SkCanvas* canvas)
{
    // The local pointer keeps this paragraph alive for the whole paint, even if a publish replaces
    // it meanwhile.
    const auto paragraph = painted.load();
    if (paragraph == nullptr || paragraph->isEmpty() || paragraph->getParagraph() == nullptr)
        return;
    paragraph->getParagraph()->paint (canvas, 0, 0);
}

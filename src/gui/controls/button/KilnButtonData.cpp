/*
 * Builds a one-run text line, releasing `ready` last so an acquiring reader sees the finished run.
 */
#include "gui/controls/button/KilnButtonData.h"

std::unique_ptr<KilnShapedTextLine> makeShapedTextLine (const std::string& text, const KilnTextStyle& style)
{
    auto line = std::make_unique<KilnShapedTextLine>();
    line->appendRun (text, style);
    line->ready.store (true, std::memory_order_release);
    return line;
}

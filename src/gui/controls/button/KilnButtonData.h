#pragma once

#include "gui/controls/text/KilnShapedTextLine.h"
#include "gui/foundation/elements/KilnDrawingElement.h"
#include "gui/foundation/text/KilnParagraph.h"

#include <memory>
#include <string>

/** The label of one state of a text button (KilnTextButton::ButtonData):
    up to three alternative contents, of which the button's painter draws the
    first present: a line of shaped text, an element list of the window
    drawing (glyphs), or a paragraph (multi-line labels).

    Held by shared pointer; several states may share one. The render thread
    reads a label the button has published, and nobody changes it then.
    Destruction takes the paragraph first, then the element list, then the
    text line.
*/
struct KilnButtonData
{
    std::unique_ptr<KilnShapedTextLine> textLine;
    std::unique_ptr<KilnDrawingElementList> elements;
    std::unique_ptr<KilnParagraph> paragraph;
};

/** A line holding the text shaped in the style as one run at x 0, centred,
    marked ready. Any thread. */
std::unique_ptr<KilnShapedTextLine> makeShapedTextLine (const std::string& text, const KilnTextStyle& style);

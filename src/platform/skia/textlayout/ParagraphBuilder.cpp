/*
 * Gathers text into one UTF-8 string with a parallel list of byte ranges, each carrying the style
 * in force when its text was added. Pushing and popping only changes what later addText calls pick
 * up; Build hands copies to a new Paragraph.
 */
#include "platform/skia/textlayout/ParagraphBuilder.h"

#include "platform/skia/text/Utf8Text.h"
#include "platform/skia/textlayout/PangoParagraphShaper.h"

#include <cstring>

namespace skia::textlayout
{
std::unique_ptr<ParagraphBuilder> ParagraphBuilder::make (const ParagraphStyle& style, sk_sp<FontCollection> fontCollection)
{
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<ParagraphBuilder> (new ParagraphBuilder (style, std::move (fontCollection)));
}

ParagraphBuilder::ParagraphBuilder (const ParagraphStyle& style, sk_sp<FontCollection> fontCollection) : paragraphStyle (style),
                                                                                                         fonts (std::move (fontCollection))
{
}

ParagraphBuilder::~ParagraphBuilder() = default;

void ParagraphBuilder::pushStyle (const TextStyle& style)
{
    styleStack.push_back (style);
    // Survives pop, since Build may need it after the stack is empty again.
    if (! firstPushedStyle)
        firstPushedStyle = style;
}

void ParagraphBuilder::pop()
{
    if (! styleStack.empty())
        styleStack.pop_back();
}

TextStyle ParagraphBuilder::peekStyle()
{
    return styleStack.empty() ? paragraphStyle.getTextStyle() : styleStack.back();
}

void ParagraphBuilder::addText (const char* newText)
{
    if (newText != nullptr)
        addText (newText, std::strlen (newText));
}

void ParagraphBuilder::addText (const char* newText, size_t length)
{
    const std::string valid = sklayer::validUtf8 (newText, length);
    if (valid.empty())
        return;
    // Offsets are taken after invalid bytes were replaced, so they match the stored text: adding
    // "ab" and then "é" gives the ranges 0 to 2 and 2 to 4.
    const size_t start = text.size();
    text += valid;
    styles.push_back ({ start, text.size(), peekStyle() });
}

std::unique_ptr<Paragraph> ParagraphBuilder::Build()
{
    // An empty paragraph is a line of the first style pushed, if any.
    ParagraphStyle style = paragraphStyle;
    if (text.empty() && firstPushedStyle)
        style.setTextStyle (*firstPushedStyle);
    return std::unique_ptr<Paragraph> (new Paragraph (text, styles, style, fonts));
}
} // namespace skia::textlayout

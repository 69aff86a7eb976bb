#pragma once

#include "platform/skia/textlayout/Paragraph.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace skia::textlayout
{
/** Collects styled text and builds paragraphs of it.

    Text is UTF-8; bytes that are not valid UTF-8 become U+FFFD (no byte
    past the given length is read). Text added without a pushed style takes
    the paragraph style's text style; a paragraph without text is one empty
    line of the first style pushed. Build may be called again: each call
    makes a new paragraph of everything added so far.
*/
class ParagraphBuilder
{
public:
    static std::unique_ptr<ParagraphBuilder> make (const ParagraphStyle& style, sk_sp<FontCollection> fontCollection);

    ~ParagraphBuilder();

    void pushStyle (const TextStyle& style);

    /** Goes back to the style before the last push (nothing to pop is ignored). */
    void pop();

    /** The style text is added in now. */
    TextStyle peekStyle();

    /** Adds zero-terminated text. */
    void addText (const char* text);
    void addText (const char* text, size_t length);

    std::unique_ptr<Paragraph> Build();

private:
    ParagraphBuilder (const ParagraphStyle& style, sk_sp<FontCollection> fontCollection);

    ParagraphStyle paragraphStyle;
    sk_sp<FontCollection> fonts;
    std::vector<TextStyle> styleStack;
    std::optional<TextStyle> firstPushedStyle;
    std::string text;
    std::vector<sklayer::StyledRange> styles;
};
} // namespace skia::textlayout

#pragma once

#include "gui/foundation/text/KilnParagraph.h"
#include "gui/foundation/text/TextCacheKey.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

/** Laid-out paragraphs of short texts (tooltips, menu items), so that
    measuring a text and then drawing it lays it out once.

    Holds at most `capacity` entries (at least one: the paragraph just
    returned stays valid until the next miss). A miss evicts the entry
    inserted longest ago, whether or not it was used since: eviction follows
    the order of insertion, not of use. Each entry is a paragraph without
    ellipsis laid out at width 300.

    Threads: one thread at a time, its owner's (the look-and-feel's caches
    are used on the message thread).
*/
class TextCache
{
public:
    /** An empty cache of paragraphs set in the given typefaces (the product's by default). */
    explicit TextCache (uint32_t capacity, const KilnTypefaces& typefaces = KilnTypefaces::shared());

    TextCache (const TextCache&) = delete;
    TextCache& operator= (const TextCache&) = delete;

    /** The text laid out in the style; valid until its entry is evicted. */
    KilnParagraph* get (const std::string& text, const KilnTextStyle& style);

    /** get() in font id 0, the colour, left-justified, size 14 (outline
        0xFF111111 of width 0). */
    KilnParagraph* getWithColour (const std::string& text, uint32_t colour);

    /** How many entries the cache holds. */
    size_t size() const { return entries.size(); }

    /** True when the text in the style has an entry (nothing is laid out). */
    bool contains (const std::string& text, const KilnTextStyle& style) const;

private:
    static constexpr float layoutWidth = 300;

    uint32_t capacity;
    const KilnTypefaces& typefaces;
    std::deque<TextCacheKey> order; ///< oldest insertion first
    std::map<TextCacheKey, KilnParagraph, TextCacheKey::StrictOrder> entries;
};

/*
 * Finds laid-out paragraphs by text and style in a map, and keeps the same keys in a queue in
 * insertion order, which picks the entry to drop. A key enters and leaves both containers
 * together, so any new way of removing entries has to update both.
 */
#include "gui/foundation/text/TextCache.h"

TextCache::TextCache (uint32_t maximumEntries, const KilnTypefaces& fonts) : capacity (maximumEntries),
                                                                             typefaces (fonts)
{
}

KilnParagraph* TextCache::get (const std::string& text, const KilnTextStyle& style)
{
    TextCacheKey key { text, style };
    if (const auto found = entries.find (key); found != entries.end())
        return &found->second;

    // The empty check makes capacity 0 work: the first miss has nothing to evict, and each later
    // miss drops the single entry before adding its own.
    if (! order.empty() && order.size() >= capacity)
    {
        entries.erase (order.front());
        order.pop_front();
    }
    // The queue takes its copy first, because the next line moves the key into the map.
    order.push_back (key);
    auto& paragraph = entries.try_emplace (std::move (key), typefaces).first->second;
    paragraph.buildParagraph (false);
    paragraph.addText (text, style);
    paragraph.layout (layoutWidth);
    return &paragraph;
}

KilnParagraph* TextCache::getWithColour (const std::string& text, uint32_t colour)
{
    return get (text, KilnTextStyle (KilnFontId::textRegular, colour, 0, 0xFF111111, 0, 14, {}, typefaces));
}

bool TextCache::contains (const std::string& text, const KilnTextStyle& style) const
{
    return entries.find (TextCacheKey { text, style }) != entries.end();
}

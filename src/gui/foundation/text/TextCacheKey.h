#pragma once

#include "gui/foundation/text/KilnTextStyle.h"

#include <compare>
#include <string>

/** What a cached paragraph was laid out from: a text and its style.

    Keys are ordered by the text's bytes over their common length, then the
    shorter text first; then font id, size, colour (unsigned) and
    justification. The font object and the outline are not compared: texts
    that differ only in their outline share an entry.
*/
struct TextCacheKey
{
    std::string text;
    KilnTextStyle style;

    /** Sizes that are unordered (NaN) make the keys unordered. */
    friend std::partial_ordering operator<=> (const TextCacheKey& a, const TextCacheKey& b);
    friend bool operator== (const TextCacheKey& a, const TextCacheKey& b) { return (a <=> b) == 0; }

    /** The same order as <=>, with sizes ordered totally (a NaN size equals
        only itself): the strict order an ordered container needs. */
    struct StrictOrder
    {
        bool operator() (const TextCacheKey& a, const TextCacheKey& b) const;
    };
};

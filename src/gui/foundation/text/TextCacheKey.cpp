/*
 * Compares cache keys field by field, the first difference deciding. Two versions share the
 * helpers and differ in how they compare sizes: the operator follows float comparison, while the
 * container's order ranks every float value.
 */
#include "gui/foundation/text/TextCacheKey.h"

namespace
{
/** Text, then font id: the part of the order every comparison shares. */
std::strong_ordering compareTextAndFont (const TextCacheKey& a, const TextCacheKey& b)
{
    if (const int byText = a.text.compare (b.text); byText != 0)
        return byText <=> 0;
    return a.style.fontId <=> b.style.fontId;
}

std::strong_ordering compareColourAndJustification (const KilnTextStyle& a, const KilnTextStyle& b)
{
    if (const auto byColour = a.colour <=> b.colour; byColour != 0)
        return byColour;
    return a.justification <=> b.justification;
}
} // namespace

std::partial_ordering operator<=> (const TextCacheKey& a, const TextCacheKey& b)
{
    if (const auto first = compareTextAndFont (a, b); first != 0)
        return first;
    // An unordered result also differs from 0, so a NaN size ends the comparison here, before the
    // colours are looked at.
    if (const auto bySize = a.style.size <=> b.style.size; bySize != 0)
        return bySize;
    return compareColourAndJustification (a.style, b.style);
}

bool TextCacheKey::StrictOrder::operator() (const TextCacheKey& a, const TextCacheKey& b) const
{
    if (const auto first = compareTextAndFont (a, b); first != 0)
        return first < 0;
    // The total order also puts -0.0 before 0.0, which <=> calls equal, so these two sizes get
    // separate entries in a map.
    if (const auto bySize = std::strong_order (a.style.size, b.style.size); bySize != 0)
        return bySize < 0;
    return compareColourAndJustification (a.style, b.style) < 0;
}

/*
 * Keeps two parallel arrays, sorted unique ids and atomic colours, joined by the index a binary
 * search returns. The constructor fixes the ids and afterwards only colours change, so lookups
 * need no lock.
 */
#include "gui/foundation/lookandfeel/KilnColorPalette.h"

#include <algorithm>

KilnColorPalette::KilnColorPalette (const std::vector<Pair>& pairs)
{
    ids.reserve (pairs.size());
    for (const auto& pair : pairs)
        ids.push_back (pair.first);
    // The ids must be final before any colour is stored, because indexOf() searches them: pairs
    // (5, a), (3, b), (5, c) give ids 3, 5 with colours b, c.
    std::sort (ids.begin(), ids.end());
    ids.erase (std::unique (ids.begin(), ids.end()), ids.end());

    colours = std::make_unique<std::atomic<uint32_t>[]> (ids.size());
    for (const auto& [id, argb] : pairs)
        colours[*indexOf (id)].store (argb, std::memory_order_relaxed);
}

std::optional<std::size_t> KilnColorPalette::indexOf (int32_t id) const noexcept
{
    const auto found = std::lower_bound (ids.begin(), ids.end(), id);
    // For a missing id, lower_bound stops at the next larger id or at the end.
    if (found == ids.end() || *found != id)
        return std::nullopt;
    return static_cast<std::size_t> (found - ids.begin());
}

std::optional<uint32_t> KilnColorPalette::find (int32_t id) const noexcept
{
    if (const auto index = indexOf (id))
        return colours[*index].load (std::memory_order_acquire);
    return std::nullopt;
}

bool KilnColorPalette::store (int32_t id, uint32_t argb) noexcept
{
    const auto index = indexOf (id);
    if (! index)
        return false;
    if (colours[*index].load (std::memory_order_relaxed) != argb)
        colours[*index].store (argb, std::memory_order_release);
    return true;
}

std::vector<KilnColorPalette::Pair> KilnColorPalette::toPairs() const
{
    std::vector<Pair> pairs;
    pairs.reserve (ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        pairs.emplace_back (ids[i], colours[i].load (std::memory_order_acquire));
    return pairs;
}

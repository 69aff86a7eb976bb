#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

/** A fixed set of colour ids with an atomic ARGB colour each.

    The ids (signed 32-bit, one space shared by JUCE's colour ids 0x01xxxxxx
    and the framework's own 0x03xxxxxx) are sorted once at construction and
    never change, so a lookup is a binary search without a lock; a colour is
    replaced in place with an atomic store. Adding an id means building a new
    palette (KilnScaffold::setColour does that and swaps it in).

    Threads: find() on any thread, also while another thread calls store();
    construction on one thread before the palette is shared.
*/
class KilnColorPalette
{
public:
    using Pair = std::pair<int32_t, uint32_t>; ///< colour id, ARGB

    /** Stores each colour under its id; when an id comes twice, the later
        colour wins. */
    explicit KilnColorPalette (const std::vector<Pair>& pairs);

    KilnColorPalette (const KilnColorPalette&) = delete;
    KilnColorPalette& operator= (const KilnColorPalette&) = delete;

    /** The colour of `id`, or nothing when the palette has no such id. */
    std::optional<uint32_t> find (int32_t id) const noexcept;

    /** Replaces the colour of `id` when the palette has it; returns whether
        it does. Stores nothing when the colour is already the same. */
    bool store (int32_t id, uint32_t argb) noexcept;

    /** Whether the palette has `id`. */
    bool contains (int32_t id) const noexcept { return indexOf (id).has_value(); }

    /** Every (id, colour) pair in id order. */
    std::vector<Pair> toPairs() const;

    /** The number of ids. */
    std::size_t size() const noexcept { return ids.size(); }

private:
    std::optional<std::size_t> indexOf (int32_t id) const noexcept;

    std::vector<int32_t> ids;
    std::unique_ptr<std::atomic<uint32_t>[]> colours;
};

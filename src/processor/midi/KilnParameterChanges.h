#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/** The parameter changes MIDI causes within one audio block, at their sample
    positions: the processor's `KilnAudioProcessor::ParameterChanges`.

    The MIDI map adds a change for every mapped event (add()); block
    processing then splits the block at the distinct positions and sets each
    position's changes on their parameters before the engine runs from that
    sample on, so a change at sample k takes effect exactly at sample k.

    Changes are kept in position order; changes at the same position keep the
    order they were added in, so the later of two values for one parameter at
    one position wins. Every block implicitly starts a sub-block at position 0,
    with or without changes there.

    Storage is reserved once, at construction: nothing here allocates on the
    audio thread. A block with more changes than the capacity drops the
    excess (add() returns false).

    @code
    KilnParameterChanges changes;                  // outside the audio thread
    changes.clear();                               // each block
    changes.add (100, 0.75f, 3);                   // parameter 3 to 0.75 from sample 100 on
    changes.forEachSubBlock (512, 512, [] (const KilnParameterChanges::SubBlock& sub) { ... });
    // sub-blocks [0, 100) and [100, 512)
    @endcode

    Threads: one block at a time, on the audio thread. */
class KilnParameterChanges
{
public:
    /** One change: from `position` on, parameter `parameterIndex` has the
        normalised value `normalisedValue`. */
    struct Change
    {
        uint32_t position = 0;
        float normalisedValue = 0.0f;
        uint32_t parameterIndex = 0;
    };

    /** A stretch of the block processed in one engine call.

        start and end are sample positions of the block (end > start). The
        stretch lies within the piece [pieceStart, pieceEnd): blocks longer
        than the longest stretch the caller can process at once are cut into
        pieces of at most that many samples, and a piece's boundaries are
        sub-block boundaries too. `changes` are the changes to set before the
        stretch runs (empty for stretches that start at a piece boundary
        only). */
    struct SubBlock
    {
        uint32_t start = 0;
        uint32_t end = 0;
        uint32_t pieceStart = 0;
        uint32_t pieceEnd = 0;
        std::span<const Change> changes;

        uint32_t length() const noexcept { return end - start; }
        bool startsPiece() const noexcept { return start == pieceStart; }
        bool endsPiece() const noexcept { return end == pieceEnd; }
    };

    /** Room for a generous burst of mapped MIDI within one block. */
    static constexpr std::size_t defaultCapacity = 4096;

    /** Reserves room for `capacity` changes (outside the audio thread). */
    explicit KilnParameterChanges (std::size_t capacity = defaultCapacity);

    /** Forgets every change (start of a block). */
    void clear() noexcept { numChanges = 0; }

    /** Adds a change at a sample position, after every change at the same or
        an earlier position. Returns false, dropping it, when full. */
    bool add (uint32_t position, float normalisedValue, uint32_t parameterIndex) noexcept;

    /** The changes in position order (same positions in order of addition). */
    std::span<const Change> getChanges() const noexcept { return { storage.data(), numChanges }; }

    bool isEmpty() const noexcept { return numChanges == 0; }
    std::size_t size() const noexcept { return numChanges; }
    std::size_t capacity() const noexcept { return storage.size(); }

    /** Calls f (const SubBlock&) for each stretch of a block of numSamples
        samples, in order: a stretch starts at 0, at every distinct change
        position and at every multiple of maxLength, and runs to the next such
        start or to the block's end. Positions at or beyond the block's end
        count as its last sample. Nothing is called for an empty block; a
        maxLength of 0 counts as no limit. */
    template <typename Function>
    void forEachSubBlock (uint32_t numSamples, uint32_t maxLength, Function&& f) const
    {
        if (numSamples == 0)
            return;
        if (maxLength == 0)
            maxLength = numSamples;

        const auto all = getChanges();
        const auto lastSample = numSamples - 1;
        const auto positionOf = [lastSample] (const Change& c) { return std::min (c.position, lastSample); };

        std::size_t next = 0;
        SubBlock sub;
        sub.pieceEnd = 0;

        for (uint32_t start = 0; start < numSamples; start = sub.end)
        {
            if (start == sub.pieceEnd)
            {
                sub.pieceStart = start;
                sub.pieceEnd = start + std::min (maxLength, numSamples - start);
            }

            const std::size_t first = next;
            while (next < all.size() && positionOf (all[next]) == start)
                ++next;

            const uint32_t nextChange = next < all.size() ? positionOf (all[next]) : numSamples;
            sub.start = start;
            sub.end = std::min (nextChange, sub.pieceEnd);
            sub.changes = all.subspan (first, next - first);
            f (static_cast<const SubBlock&> (sub));
        }
    }

private:
    std::vector<Change> storage;
    std::size_t numChanges = 0;
};

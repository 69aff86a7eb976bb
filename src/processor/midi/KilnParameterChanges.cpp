#include "processor/midi/KilnParameterChanges.h"

KilnParameterChanges::KilnParameterChanges (std::size_t capacity)
    : storage (capacity)
{
}

bool KilnParameterChanges::add (uint32_t position, float normalisedValue, uint32_t parameterIndex) noexcept
{
    if (numChanges == storage.size())
        return false;

    // MIDI arrives in position order, so the new change almost always goes to
    // the end; search from there.
    std::size_t slot = numChanges;
    while (slot > 0 && storage[slot - 1].position > position)
    {
        storage[slot] = storage[slot - 1];
        --slot;
    }
    storage[slot] = { position, normalisedValue, parameterIndex };
    ++numChanges;
    return true;
}

/*
 * Each attempt reads the stored map afresh; a refusal leaves only a flag behind, not a copy of the
 * map.
 */
#include "gui/editor/controls/KilnMidiMapHandOver.h"

#include <utility>

KilnMidiMapHandOver::KilnMidiMapHandOver (ReadStored readStoredMap, Push pushToAudioThread)
    : readStored (std::move (readStoredMap)), push (std::move (pushToAudioThread))
{
}

void KilnMidiMapHandOver::handOver()
{
    pending = ! push (readStored());
}

void KilnMidiMapHandOver::retry()
{
    if (pending)
        handOver();
}

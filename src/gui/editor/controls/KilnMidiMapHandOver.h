#pragma once

#include "processor/midi/KilnMidiMap.h"

#include <functional>

/** Hands the stored MIDI map to the audio thread until its job ring takes
    it. A hand-over the ring refuses (full, or closed to producers) stays
    pending, and every later retry() hands over the map as stored at that
    moment, so a binding learnt or a state loaded in between is never
    replaced by an older copy.

    @code
    KilnMidiMapHandOver handOver ([&] { return state.getMidiMap(); },
                                  [&] (KilnMidiMap map) { return processor.handMidiMapToAudioThread (std::move (map)); });
    handOver.handOver();   // after storing a changed map
    handOver.retry();      // on every tick
    @endcode

    Message thread only. */
class KilnMidiMapHandOver
{
public:
    using ReadStored = std::function<KilnMidiMap()>;
    using Push = std::function<bool (KilnMidiMap)>;

    KilnMidiMapHandOver (ReadStored readStoredMap, Push pushToAudioThread);

    /** Hands the stored map over now; pending when the ring refuses it. */
    void handOver();

    /** While pending, hands the stored map over again. */
    void retry();

    bool isPending() const noexcept { return pending; }

private:
    ReadStored readStored;
    Push push;
    bool pending = false;
};

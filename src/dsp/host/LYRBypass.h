#pragma once

#include "dsp/blocks/LYRCrossfaded.h"
#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/buffers/LYRDelay.h"

#include <memory>

/** The DSP host's crossfaded bypass: keeps the dry input, delayed by the
    engine's latency so that it lines up with the processed signal, and mixes
    between the two when the power switch changes.

    State true is the processed signal (powered on), false the dry one
    (bypassed). Fades last 50 ms. Per block, on the audio thread:
    @code
    bypass.request (powerOn);              // only when the power value changed
    bypass.capture (mainInput, n);         // before any gain
    bypass.update (n);
    ... engine and gains write `output` ...
    bypass.mix (output, n);
    @endcode

    Powered off (no fade running) the output is the input delayed by exactly
    the read delay, the latency the host reports.

    Thread: construction and reset outside the audio callback; the rest on the
    audio thread, without allocation or locks. */
class LYRBypass
{
public:
    /** A bypass for numChannels output channels and blocks of at most
        blockSize samples at sampleRate Hz. latency is the engine's latency and
        readDelay the one reported to the host (both at least 0); the dry ring
        holds blockSize + the larger of the two samples and is read with
        readDelay. Starts processed, nothing running.
        Throws std::bad_alloc when a buffer cannot be allocated. */
    LYRBypass (unsigned int numChannels, int latency, int readDelay, int blockSize, double sampleRate);

    LYRBypass (const LYRBypass&) = delete;
    LYRBypass& operator= (const LYRBypass&) = delete;

    /** The power switch changed: asks for the processed signal (true) or the
        dry one (false). */
    void request (bool processed) { crossfade.request (processed); }

    /** Keeps the dry input of a block of n samples (any channel count: a
        one-channel input goes to every channel, else channel by channel):
        all of it while the dry signal is heard or a fade runs or waits, else
        (processed and steady) only the last read-delay samples, which are all
        a fade starting with the next block reads of it. */
    void capture (const LYRChannelArray<float>& input, unsigned int n);

    /** Ends a finished fade or starts a pending one; advances the fade by n. */
    void update (unsigned int n) { crossfade.update (n); }

    /** Turns output (the processed signal) into what is heard: the processed
        signal, the delayed dry signal, or a mix of the two while a fade runs. */
    void mix (LYRChannelArray<float>& output, unsigned int n);

    /** Ends a running fade at once in the state it was heading for, arms the
        fade's snap (the next fade that starts completes at once) and clears
        the dry ring. */
    void reset();

    //==============================================================================
    const LYRCrossfaded<float, bool>& getCrossfade() const { return crossfade; }
    int getLatency() const { return latency; }
    int getReadDelay() const { return readDelay; }
    bool hasDryDelay() const { return dryDelay != nullptr; }

private:
    void readDry (unsigned int n);
    bool isSteadilyProcessed() const;

    unsigned int numChannels;
    int latency;
    int readDelay;
    LYRChannelArray<float> dry;
    LYRCrossfaded<float, bool> crossfade;
    std::unique_ptr<LYRDelay<float>> dryDelay;
};

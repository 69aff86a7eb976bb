#pragma once

#include "core/concurrency/LYRLockFreeQueue.h"
#include "core/types/LYRChecked.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

class LYRPublicDSP;

namespace juce
{
class KilnAudioProcessorEditor;
}

/** Where the host's transport stands in the current block, as its play head
    reported it: the processor's host-data fields.

    Each field is valid only when the host reported it for this block; every
    block starts with all five invalid (invalidate) and reads them again (read).
    Block processing then posts the news to the editor (postToEditor) and
    hands the transport to the engine before each sub-block (forSubBlock, then
    handTo), so that a sub-block starting at sample s sees the time and the
    position s samples on.

    Hosts differ in what they report: some give a position only on some
    blocks, some no frame rate, some a time but no tempo. Missing fields stay
    invalid, and the engine keeps the last values it was handed.

    @code
    hostData.read (getPlayHead());                                  // each block
    hostData.postToEditor (engine.isPlaying(), editorTimerQueue, editorRenderQueue);
    hostData.forSubBlock (s, sampleRate).handTo (engineHost);        // each sub-block
    @endcode

    Threads: the audio thread only; nothing here allocates, locks or throws. */
struct KilnHostData
{
    using EditorQueue = LYRLockFreeQueue<juce::KilnAudioProcessorEditor>;

    LYRChecked<bool> hostIsPlaying;
    LYRChecked<double> hostTempo;  ///< beats per minute
    LYRChecked<int> hostFrameRate; ///< frame-rate code 0..19 (frameRateCode)
    LYRChecked<double> hostTimeInSeconds;
    LYRChecked<double> hostPpqPosition; ///< quarter notes

    /** Marks all five fields invalid. */
    void invalidate() noexcept;

    /** Marks all fields invalid, then takes what the play head reports; with no
        play head, or one that reports no position, all stay invalid. */
    void read (juce::AudioPlayHead* playHead);

    /** Marks all fields invalid, then takes the play state, the frame rate and
        the time when present, and the tempo and the position only when both
        are (one without the other leaves both invalid). */
    void read (const juce::AudioPlayHead::PositionInfo& position) noexcept;

    /** Posts this block's news to the editor's rings: when the play state is
        valid and differs from `engineIsPlaying` (the state the engine was last
        handed), a play-state job to the render ring; when the tempo and the
        position are valid, a tempo job to the timer ring and a position job to
        the render ring. Gated rings without an editor, and full rings, drop
        the jobs. Allocates nothing. */
    void postToEditor (bool engineIsPlaying, EditorQueue& timerQueue, EditorQueue& renderQueue) const;

    /** The transport for the sub-block that starts at sample `start` of the
        block: for start > 0 the time and the position advance by start /
        sampleRate seconds (the position at the block's tempo), and the frame
        rate and the play state are invalid (they reach the engine with the
        first sub-block only). */
    KilnHostData forSubBlock (uint32_t start, double sampleRate) const noexcept;

    /** Hands the valid fields to the engine host, in this order: time,
        position and tempo, frame rate, play state. */
    void handTo (LYRPublicDSP& host) const noexcept;

    //==============================================================================
    /** The frame-rate code of a JUCE frame rate: 0 unknown, 1 23.976,
        2 24, 3 25, 4 29.97, 5 29.97 drop, 6 30, 7 30 drop, 8 47.952, 9 48,
        10 50, 11 59.94, 12 59.94 drop, 13 60, 14 60 drop, 15 100,
        16 119.88, 17 119.88 drop, 18 120, 19 120 drop. */
    static int frameRateCode (const juce::AudioPlayHead::FrameRate& rate) noexcept;

    /** The same from a base rate and the drop-frame and pull-down flags; a
        base rate other than 24, 25, 30, 48, 50, 60, 100 and 120 gives 0. */
    static int frameRateCode (int baseRate, bool isDrop, bool isPullDown) noexcept;
};

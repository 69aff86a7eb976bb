/*
 * Carries the host's transport through one audio block. The play head's report fills the checked
 * fields, which then go two ways: as jobs to the editor's queues, and, shifted to each sub-block's
 * start, into the engine. Validity travels with each value, so a field the host left out is
 * skipped at each later step.
 */
#include "processor/KilnHostData.h"

#include "dsp/host/LYRPublicDSP.h"
#include "processor/KilnTransportReceiver.h"

namespace
{
/** The code of a rate with both a drop-frame and a plain form: plain first,
    each pulled-down pair before the plain pair. */
int codeWithDrop (int pulledDownPlain, bool isDrop, bool isPullDown) noexcept
{
    // With base code 4, pulled-down drop gives 4 + 0 + 1 = 5 and plain 30 gives 4 + 2 + 0 = 6.
    return pulledDownPlain + (isPullDown ? 0 : 2) + (isDrop ? 1 : 0);
}
}

void KilnHostData::invalidate() noexcept
{
    hostIsPlaying.invalidate();
    hostTempo.invalidate();
    hostFrameRate.invalidate();
    hostTimeInSeconds.invalidate();
    hostPpqPosition.invalidate();
}

void KilnHostData::read (juce::AudioPlayHead* playHead)
{
    // Cleared before the early returns, so that a missing play head or position cannot leave the
    // previous block's values valid.
    invalidate();
    if (playHead == nullptr)
        return;
    if (const auto position = playHead->getPosition())
        read (*position);
}

void KilnHostData::read (const juce::AudioPlayHead::PositionInfo& position) noexcept
{
    invalidate();
    hostIsPlaying.set (position.getIsPlaying());

    // A reported rate that the table lacks still makes the field valid, with code 0; only an
    // absent rate leaves it invalid.
    if (const auto rate = position.getFrameRate())
        hostFrameRate.set (frameRateCode (*rate));
    if (const auto seconds = position.getTimeInSeconds())
        hostTimeInSeconds.set (*seconds);

    const auto bpm = position.getBpm();
    const auto ppq = position.getPpqPosition();
    if (bpm && ppq)
    {
        hostTempo.set (*bpm);
        hostPpqPosition.set (*ppq);
    }
}

void KilnHostData::postToEditor (bool engineIsPlaying, EditorQueue& timerQueue, EditorQueue& renderQueue) const
{
    // Block processing calls this before handTo, so the comparison is with the engine's state from
    // before this block.
    if (hostIsPlaying.isValid() && hostIsPlaying.get() != engineIsPlaying && renderQueue.acceptsJobs())
        renderQueue.push (KilnTransportReceiver::playStateJob (hostIsPlaying.get()));

    if (hostTempo.isValid() && hostPpqPosition.isValid())
    {
        const double tempo = hostTempo.get();
        const double ppq = hostPpqPosition.get();
        // Each queue is asked separately, before its job is built, so one can take its job while
        // the other refuses.
        if (timerQueue.acceptsJobs())
            timerQueue.push (KilnTransportReceiver::tempoJob (tempo));
        if (renderQueue.acceptsJobs())
            renderQueue.push (KilnTransportReceiver::sketchHostDataJob (ppq, tempo));
    }
}

KilnHostData KilnHostData::forSubBlock (uint32_t start, double sampleRate) const noexcept
{
    // Works on a copy: offsets count from the block's start, so they do not add up from one
    // sub-block to the next.
    KilnHostData sub = *this;
    if (start == 0)
        return sub;

    const double seconds = double (start) / sampleRate;
    if (hostTimeInSeconds.isValid())
        sub.hostTimeInSeconds.set (hostTimeInSeconds.get() + seconds);
    // Beats per minute over 60 gives quarter notes per second: start 24000 at 48000 Hz is 0.5 s,
    // which at 120 bpm moves the position by 1.
    if (hostPpqPosition.isValid() && hostTempo.isValid())
        sub.hostPpqPosition.set (hostPpqPosition.get() + seconds * hostTempo.get() / 60.0);
    sub.hostFrameRate.invalidate();
    sub.hostIsPlaying.invalidate();
    return sub;
}

void KilnHostData::handTo (LYRPublicDSP& host) const noexcept
{
    auto& dsp = *host.getEngine();
    if (hostTimeInSeconds.isValid())
        dsp.setTimeInSeconds (hostTimeInSeconds.get());
    if (hostPpqPosition.isValid() && hostTempo.isValid())
        dsp.setTempoAndPosition (hostPpqPosition.get(), hostTempo.get());
    if (hostFrameRate.isValid())
        dsp.setFrameRate (hostFrameRate.get());
    // Goes through the host object, not the engine directly, and comes last, when the time and
    // position are already set.
    if (hostIsPlaying.isValid())
        host.setPlaying (hostIsPlaying.get());
}

int KilnHostData::frameRateCode (const juce::AudioPlayHead::FrameRate& rate) noexcept
{
    return frameRateCode (rate.getBaseRate(), rate.isDrop(), rate.isPullDown());
}

int KilnHostData::frameRateCode (int baseRate, bool isDrop, bool isPullDown) noexcept
{
    // The base rate is nominal: 29.97 arrives as 30 with pull-down. Flags that a rate has no
    // separate code for are ignored, such as drop at 24 or both at 25.
    switch (baseRate)
    {
        case 24: return isPullDown ? 1 : 2;
        case 25: return 3;
        case 30: return codeWithDrop (4, isDrop, isPullDown);
        case 48: return isPullDown ? 8 : 9;
        case 50: return 10;
        case 60: return codeWithDrop (11, isDrop, isPullDown);
        case 100: return 15;
        case 120: return codeWithDrop (16, isDrop, isPullDown);
        default: return 0;
    }
}

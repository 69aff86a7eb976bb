#pragma once

#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/blocks/LYRSwitcheroo.h"

/** A switch between the signals of its states that fades from the old
    state's signal to the new one's instead of jumping.

    A fade, once started, always runs to its end; a request that arrives
    meanwhile is served by a further fade afterwards. So toggling a to b and
    back to a within one fade completes the fade to b and then fades back to a.

    The owner drives it once per block, in this order:
    @code
    if (controlChanged)
        crossfade.request (desired);       // may set a fade pending
    crossfade.update (n);                  // ends a finished fade or starts a pending one
    for (each channel c)
        crossfade.mix (signalOf (crossfade.getState())[c],
                       signalOf (crossfade.getNextState())[c], out[c], n);
    @endcode

    The weight (0 = the heard state's signal, 1 = the next state's) glides
    0 to 1 along a smoothstep curve over ceil (fadeTime x sampleRate / 1000)
    samples: 2400 samples for 50 ms at 48 kHz. The block in which it reaches 1
    still mixes; the next update makes the new state the heard one.

    The weight is built without a reset registry, so no DSP reset reaches it:
    its owner calls reset(). Its snap-next flag is set at construction and by
    reset(): a fade that starts in the first block update afterwards completes
    at once, later fades glide.

    Thread: request, update and mix on the audio thread (no allocation, no
    lock); construction and setFadeTime outside the audio callback.
    Instantiated for <float, bool>.

    @see LYRSwitcheroo, LYREasingFloat */
template <typename T, typename State>
class LYRCrossfaded : public LYRSwitcheroo<T, State>
{
public:
    /** Built for the block size and sample rate of config (its resetter is
        not used); fade time 100 ms, state, request and next state all the
        default State, nothing running or pending. */
    explicit LYRCrossfaded (const LYRAudioBase::Config& config);

    /** Ends any fade at once: the weight goes to 0, the heard, requested and
        next states become value. A pending fade stays pending. */
    void jumpTo (State value) override;

    /** Fade time in milliseconds; 0 (or less, or not a number) makes every
        switch happen within the block that starts it. Takes effect for the
        next fade. */
    void setFadeTime (float milliseconds) override;

    /** Ends a running fade at once in the state it was heading for and arms
        the weight's snap, so that a fade pending now or requested before the
        next update completes within that update. A pending request stays
        pending. */
    void reset();

    /** Asks for the state desired. Compared with the state a running fade is
        heading for (else with the heard state): a different one sets a fade
        pending, and while one is pending the latest request is remembered. */
    void request (State desired);

    /** Once per block, before mixing: ends a fade whose weight has finished
        (the next state becomes the heard one), or else starts a pending one;
        then advances the weight by n samples (n at most the block size). */
    void update (unsigned int n);

    /** Mixes one channel of n samples into out: while a fade runs,
        out = s + w x (t - s), with s the signal of getState(), t the signal of
        getNextState() and w the weight (per sample while it glides; a constant
        weight of exactly 0 or 1 copies s or t); while no fade runs, s alone.
        out may be s or t. */
    void mix (const T* signalOfState, const T* signalOfNextState, T* out, unsigned int n) const;

    /** The state the running (or last) fade ends in. */
    State getNextState() const { return nextState; }

    /** The fade time in milliseconds. */
    float getFadeTime() const { return fadeTimeMs; }

    /** The fade weight (0 .. 1). */
    LYREasingFloat<T>& getWeight() { return weight; }
    const LYREasingFloat<T>& getWeight() const { return weight; }

private:
    void restWeight();

    float fadeTimeMs = 0.0f;
    LYREasingFloat<T> weight;
    State nextState {};
};

extern template class LYRCrossfaded<float, bool>;

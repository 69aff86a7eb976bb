/*
 * Fades between the signals of two states by one weight shared by all channels. request() only
 * records a wish; update() starts or ends the fade and advances the weight by a block; mix() then
 * reads that weight without changing it, so it can serve each channel in turn. update() must
 * therefore run first, with the same n.
 */
#include "dsp/blocks/LYRCrossfaded.h"

#include "vector/LYRTierChoice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
template <typename T>
void copySamples (const T* source, T* destination, unsigned int n)
{
    // The output may be one of the inputs, in which case the samples are already in place.
    if (source != destination)
        std::copy_n (source, n, destination);
}
}

template <typename T, typename State>
LYRCrossfaded<T, State>::LYRCrossfaded (const LYRAudioBase::Config& config)
    : weight ({ config.blockSize, config.sampleRate, nullptr, 1 })
{
    weight.lowerLimit = { T (0), true };
    weight.upperLimit = { T (1), true };
    weight.snapNext = true;
    restWeight();
    setFadeTime (100.0f);
}

template <typename T, typename State>
void LYRCrossfaded<T, State>::restWeight()
{
    weight.jumpTo (T (0));
}

template <typename T, typename State>
void LYRCrossfaded<T, State>::jumpTo (State value)
{
    restWeight();
    this->state = value;
    this->requestedState = value;
    nextState = value;
    this->switching = false;
}

template <typename T, typename State>
void LYRCrossfaded<T, State>::setFadeTime (float milliseconds)
{
    if (! (milliseconds > 0.0f)) // also catches NaN
        milliseconds = 0.0f;

    weight.range = T (1);
    // 100 ms at 48 kHz gives 1 / 4800 per sample; an infinite step lets the weight arrive at once.
    weight.maximumStep = milliseconds == 0.0f
                             ? std::numeric_limits<T>::infinity()
                             : T (1000.0 / double (milliseconds) / weight.getSampleRate());
    fadeTimeMs = milliseconds;
}

template <typename T, typename State>
void LYRCrossfaded<T, State>::reset()
{
    if (this->switching)
    {
        this->switching = false;
        // nextState is used, not requestedState, which a request made during the fade may have
        // changed.
        this->state = nextState;
        restWeight();
    }
    weight.snapNext = true;
}

template <typename T, typename State>
void LYRCrossfaded<T, State>::request (State desired)
{
    const State reference = this->switching ? this->requestedState : this->state;
    if (reference != desired)
        this->pending = true;
    // Going back does not withdraw a pending fade: with a heard, request(b) and then request(a)
    // before update() still leads to a fade, from a to a.
    if (this->pending)
        this->requestedState = desired;
}

template <typename T, typename State>
void LYRCrossfaded<T, State>::update (unsigned int n)
{
    if (this->switching)
    {
        // A running fade is never restarted: a request made meanwhile waits
        // for its end and starts at the following update.
        if (! weight.isEasing())
        {
            this->switching = false;
            this->state = nextState;
            restWeight();
        }
    }
    else if (this->pending)
    {
        this->switching = true;
        this->pending = false;
        nextState = this->requestedState;
        weight.setTarget (T (1), T (0.25));
    }

    // Also runs at rest, which uses up the snap, so a fade started by a later update glides.
    weight.advance (n);
}

template <typename T, typename State>
void LYRCrossfaded<T, State>::mix (const T* signalOfState, const T* signalOfNextState, T* out, unsigned int n) const
{
    if (! this->switching)
    {
        copySamples (signalOfState, out, n);
        return;
    }

    if (weight.isEasing())
    {
        // out = s + w (t - s)
        vLYR_tier().vCrossfade (signalOfNextState, signalOfState, weight.getBuffer(), out, n);
        return;
    }

    // A fade completed by the snap rests at 1 here, so the new signal is copied whole.
    const T w = weight.getOutput();
    if (w == T (0))
        copySamples (signalOfState, out, n);
    else if (w == T (1))
        copySamples (signalOfNextState, out, n);
    else
        for (unsigned int k = 0; k < n; ++k)
            out[k] = signalOfState[k] + w * (signalOfNextState[k] - signalOfState[k]);
}

template class LYRCrossfaded<float, bool>;

/*
 * Sets up and rewinds a fade made of a limited gain and a list of switch requests; apart from
 * reset, moving the state on is left to the owner.
 */
#include "dsp/blocks/LYRFadeInFadeOut.h"

#include <algorithm>

namespace
{
constexpr double fullFadesPerSecond = 10.0; // 100 ms from silence to full level
}

template <typename T>
LYRFadeInFadeOut<T>::LYRFadeInFadeOut (const Config& config)
    : LYRAudioBase (config),
      gain (childConfig (1)),
      requests (1, switchPending)
{
    gain.range = T (1);
    // At 48000 Hz this is 10 / 48000 per sample, or 4800 samples from 0 to 1.
    gain.maximumStep = T (fullFadesPerSecond / getSampleRate());
    gain.lowerLimit = { T (0), true };
    gain.upperLimit = { T (1), true };
}

template <typename T>
void LYRFadeInFadeOut<T>::reset()
{
    state = silent;
    std::fill (requests.begin(), requests.end(), switchPending);
    LYRAudioBase::reset(); // the gain takes its next target at once
}

// An empty request list counts as done.
template <typename T>
bool LYRFadeInFadeOut<T>::allRequestsDone() const
{
    return std::all_of (requests.begin(), requests.end(), [] (int32_t r) { return r == switchDone; });
}

template class LYRFadeInFadeOut<double>;

/*
 * Runs a biquad cascade in place and replaces its coefficients either at once or through a
 * crossfade between two filters. loadSections() only normalises and raises coefficientsChanged;
 * process() or processPair() later loads the change into incomingFilter and, when fading, runs it
 * beside activeFilter and mixes both by the crossfade weight. When the weight comes to rest,
 * incomingFilter becomes activeFilter. The presence of crossfade selects the mode, and scratch
 * carries the new filter's signal within one block.
 */
#include "dsp/blocks/LYRBiquad.h"

#include "vector/LYRTierChoice.h"

#include <algorithm>

namespace
{
// Full crossfade in 150 ms: the step per sample is 1 / (0.15 · fs).
constexpr double crossfadeStepsPerSecond = 6.666666666666667;
}

template <typename T>
LYRBiquad<T>::LYRBiquad (const Config& config, unsigned int maxSections, bool coefficientGlide)
    : LYRAudioBase (config),
      coefficients (5 * std::max (maxSections, 1u), T (0)),
      sections (maxSections, BiquadSection {}),
      activeFilter (maxSections),
      incomingFilter (maxSections),
      maximumSections (maxSections),
      scratch (std::max (getBlockSize(), 1u), true)
{
    // b0 = 1 with zeros elsewhere makes each section a pass-through until real coefficients are
    // written.
    for (unsigned int i = 0; i < maxSections; ++i)
        coefficients[5 * i] = T (1);

    if (coefficientGlide)
    {
        crossfade.emplace (childConfig (1));
        crossfade->range = T (1);
        crossfade->maximumStep = T (crossfadeStepsPerSecond / getSampleRate());
        crossfade->snapNext = true;
    }
}

template <typename T>
void LYRBiquad<T>::loadSections (unsigned int count)
{
    numSections = std::min ({ count, maximumSections, unsigned (sections.size()) });
    for (unsigned int i = 0; i < numSections; ++i)
    {
        const BiquadSection& s = sections[i];
        // a0 must not be zero. For b = 0.5, 1, 0.5 and a = 2, 0, 0 the five stored values are
        // 0.25, 0.5, 0.25, 0, 0.
        coefficients[5 * i + 0] = T (s.b0 / s.a0);
        coefficients[5 * i + 1] = T (s.b1 / s.a0);
        coefficients[5 * i + 2] = T (s.b2 / s.a0);
        coefficients[5 * i + 3] = T (s.a1 / s.a0);
        coefficients[5 * i + 4] = T (s.a2 / s.a0);
    }
    coefficientsChanged = true;
}

template <typename T>
void LYRBiquad<T>::takeOverChange()
{
    // numSections is public and may have been set without loadSections(), so it is limited again.
    // The incoming filter starts from cleared state, not from the active filter's history.
    incomingFilter.setCoefficients (std::min (numSections, maximumSections), coefficients.data());
    incomingFilter.clear();
    coefficientsChanged = false;
}

template <typename T>
void LYRBiquad<T>::startCrossfade()
{
    takeOverChange();
    crossfade->jumpTo (T (0));
    crossfade->setTarget (T (1), T (0.25));
}

template <typename T>
void LYRBiquad<T>::finishCrossfade()
{
    // Runs after the block is mixed, because the old filter is needed until the weight has come to
    // rest.
    if (! crossfade->isEasing())
        activeFilter = incomingFilter;
}

template <typename T>
void LYRBiquad<T>::process (T* samples, unsigned int n)
{
    if (! crossfade.has_value())
    {
        if (coefficientsChanged)
        {
            takeOverChange();
            activeFilter = incomingFilter;
        }
        activeFilter.process (samples, n);
        return;
    }

    if (! crossfade->isEasing())
    {
        if (! coefficientsChanged)
        {
            activeFilter.process (samples, n);
            // Lets a block without a change use up the snap armed at construction or by reset(),
            // so that a later change fades.
            crossfade->refreshOutput();
            return;
        }
        startCrossfade();
    }

    // While a fade runs, coefficientsChanged is not looked at, so a new change stays waiting, and
    // further writes before the fade ends replace it.
    mixIncoming (samples, n);
    finishCrossfade();
}

template <typename T>
bool LYRBiquad<T>::inStepWith (const LYRBiquad& other) const
{
    // processPair() tests only first after this check, so every condition that picks a path there
    // must be compared here.
    return crossfade.has_value() == other.crossfade.has_value() && isCrossfading() == other.isCrossfading()
           && coefficientsChanged == other.coefficientsChanged;
}

template <typename T>
void LYRBiquad<T>::processPair (LYRBiquad& first, T* firstSamples, LYRBiquad& second, T* secondSamples,
                                unsigned int n)
{
    if (! first.inStepWith (second))
    {
        first.process (firstSamples, n);
        second.process (secondSamples, n);
        return;
    }

    if (! first.crossfade.has_value())
    {
        for (LYRBiquad* filter : { &first, &second })
        {
            if (filter->coefficientsChanged)
            {
                filter->takeOverChange();
                filter->activeFilter = filter->incomingFilter;
            }
        }
        vLYR_processPair (first.activeFilter, firstSamples, second.activeFilter, secondSamples, n);
        return;
    }

    if (! first.crossfade->isEasing())
    {
        if (! first.coefficientsChanged)
        {
            vLYR_processPair (first.activeFilter, firstSamples, second.activeFilter, secondSamples, n);
            first.crossfade->refreshOutput();
            second.crossfade->refreshOutput();
            return;
        }
        first.startCrossfade();
        second.startCrossfade();
    }

    // Both crossfades: the old filters and the new ones side by side.
    std::copy (firstSamples, firstSamples + n, first.scratch.data());
    std::copy (secondSamples, secondSamples + n, second.scratch.data());
    // The filters work in place, so the copies above must be taken before the old filters
    // overwrite the input.
    vLYR_processQuad ({ &first.activeFilter, &second.activeFilter, &first.incomingFilter, &second.incomingFilter },
                      { firstSamples, secondSamples, first.scratch.data(), second.scratch.data() }, n);
    // Crossfades in step share one weight ramp.
    const bool sameWeights = second.crossfade->glidesAs (*first.crossfade);
    // glidesAs() has to be asked before this call advances first's weight; second can then follow
    // that ramp through advanceAs().
    first.blendIncoming (firstSamples, n);
    second.blendIncoming (secondSamples, n, sameWeights ? &*first.crossfade : nullptr);
    first.finishCrossfade();
    second.finishCrossfade();
}

template <typename T>
void LYRBiquad<T>::mixIncoming (T* samples, unsigned int n)
{
    // scratch holds one block, so n must not exceed the block size. The copy comes first because
    // activeFilter overwrites samples.
    std::copy (samples, samples + n, scratch.data());
    activeFilter.process (samples, n);
    incomingFilter.process (scratch.data(), n);
    blendIncoming (samples, n);
}

template <typename T>
void LYRBiquad<T>::blendIncoming (T* samples, unsigned int n, const LYREasingFloat<T>* weightsLeader)
{
    // samples: the old filter's output; scratch: the new one's.
    if (weightsLeader != nullptr)
        crossfade->advanceAs (*weightsLeader, n);
    else
        crossfade->advance (n);

    if (! crossfade->isEasing())
    {
        // A resting weight of 0 or 1 needs no per-sample mix: at 1 the new output is copied, at 0
        // samples already holds the old one. Other values go on to the mix below.
        const T w = crossfade->getOutput();
        if (w == T (1))
            std::copy (scratch.data(), scratch.data() + n, samples);
        if (w == T (0) || w == T (1))
            return;
    }
    // weight 1 selects the new filter's output, 0 the old one's
    vLYR_tier().vCrossfade (scratch.data(), samples, crossfade->getBuffer(), samples, n);
}

template <typename T>
void LYRBiquad<T>::setCrossfadeMaximumStep (T step)
{
    if (crossfade.has_value())
        crossfade->maximumStep = step;
}

template <typename T>
void LYRBiquad<T>::reset()
{
    // A running crossfade ends in the new filter: the crossfade's own reset
    // (a sub-block's, below) puts its weight at the end.
    if (isCrossfading())
        activeFilter = incomingFilter;
    // coefficientsChanged and numSections stay as they are, so a waiting change is still taken
    // over by the next process().
    activeFilter.clear();
    if (crossfade.has_value())
    {
        incomingFilter.clear();
        crossfade->snapNext = true;
    }
    LYRAudioBase::reset();
}

template class LYRBiquad<double>;

#pragma once

#include "dsp/blocks/BiquadDesign.h"
#include "dsp/blocks/LYREasingFloat.h"
#include "vector/LYRBiquadCascade.h"

#include <optional>
#include <type_traits>
#include <vector>

/** A cascade of biquad sections run in place over blocks of samples, whose
    coefficient changes crossfade from the old filter to the new one over
    150 ms so that they never click.

    Owners change the filter in three steps: design into `sections` (design()
    or directly), write each used section i into `coefficients` 5i .. 5i+4 as
    {b0, b1, b2, a1, a2} / a0, set `numSections` and raise
    `coefficientsChanged`. The block takes the change over at the start of the
    next process() in which no crossfade runs; a change that arrives during a
    crossfade waits for its end.

    Thread: process on the audio thread (no allocation); construction and
    design elsewhere. */
template <typename T>
class LYRBiquad : public LYRAudioBase
{
    static_assert (std::is_same_v<T, double>, "the filter block runs in double precision");

public:
    /** maxSections is the capacity of every per-section store; with
        coefficientGlide, changes crossfade (otherwise they apply at once). */
    LYRBiquad (const Config& config, unsigned int maxSections, bool coefficientGlide);

    /** See designBiquadSections. */
    static unsigned design (std::vector<BiquadSection>& sections, unsigned type, bool invert, double fs, double f,
                            double gainDb, double q, double order)
    {
        return designBiquadSections (sections, type, invert, fs, f, gainDb, q, order);
    }

    /** Writes the first numSections of `sections` into `coefficients`,
        normalised by a0, sets `numSections` and raises `coefficientsChanged`. */
    void loadSections (unsigned int count);

    /** Filters n samples in place, n at most the block size. */
    void process (T* samples, unsigned int n);

    /** Filters first's samples through first and second's through second, n
        each, with the values their own process() calls give. While both
        stand in the same state (both gliding their changes or neither, both
        crossfading or neither, a change waiting in both or neither), the two
        filters' cascades run side by side. */
    static void processPair (LYRBiquad& first, T* firstSamples, LYRBiquad& second, T* secondSamples,
                             unsigned int n);

    /** Ends a running crossfade in the new filter and zeroes the filters'
        state; the next change is taken over without a crossfade unless a
        block without a change runs first. */
    void reset() override;

    /** Speed of the coefficient crossfade as the weight's largest change per
        sample (1 / (0.15 · fs) unless set; a crossfade then lasts
        ceil(1 / step) samples, at least a quarter of that). */
    void setCrossfadeMaximumStep (T step);

    /** True while an old and a new filter are being crossfaded. */
    bool isCrossfading() const { return crossfade.has_value() && crossfade->isEasing(); }

    //==============================================================================
    unsigned int numSections = 0;
    LYRArray<T> coefficients;
    std::vector<BiquadSection> sections;
    bool coefficientsChanged = true;

    vLYR_biquad::Vectorized<T> activeFilter;
    vLYR_biquad::Vectorized<T> incomingFilter;

private:
    void takeOverChange();
    void startCrossfade();
    bool inStepWith (const LYRBiquad& other) const;
    void mixIncoming (T* samples, unsigned int n);
    /** Advances the crossfade (as weightsLeader did, when given) and mixes
        scratch into samples by its weights. */
    void blendIncoming (T* samples, unsigned int n, const LYREasingFloat<T>* weightsLeader = nullptr);
    void finishCrossfade();

    unsigned int maximumSections;
    LYRArray<T> scratch;
    std::optional<LYREasingFloat<T>> crossfade;
};

extern template class LYRBiquad<double>;

#pragma once

#include "dsp/blocks/LYRBiquad.h"
#include "dsp/framework/LYRAudioBase.h"

#include <memory>
#include <vector>

/** Several biquad blocks of the same shape, one per channel, reset together
    with their owner (they are built on this block's own registry).

    Destroying it destroys the filters last first. Thread: the filters run on
    the audio thread; building and resetting happen outside it. */
template <typename T>
class LYRBiquadM : public LYRAudioBaseM
{
public:
    /** numFilters filters of maxSections sections each, with or without
        coefficient glide (see LYRBiquad). */
    LYRBiquadM (const Config& config, unsigned int numFilters, unsigned int maxSections, bool coefficientGlide);
    ~LYRBiquadM() override;

    unsigned int getNumFilters() const { return (unsigned int) filters.size(); }

    /** Filter i (unchecked; i < getNumFilters()). */
    LYRBiquad<T>& operator[] (unsigned int i) { return *filters[i]; }
    const LYRBiquad<T>& operator[] (unsigned int i) const { return *filters[i]; }

private:
    std::vector<std::unique_ptr<LYRBiquad<T>>> filters;
};

extern template class LYRBiquadM<double>;

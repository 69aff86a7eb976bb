/*
 * Builds one filter per channel from child configurations of this block and destroys them in
 * reverse order.
 */
#include "dsp/blocks/LYRBiquadM.h"

template <typename T>
LYRBiquadM<T>::LYRBiquadM (const Config& config, unsigned int numFilters, unsigned int maxSections,
                           bool coefficientGlide)
    : LYRAudioBaseM (config)
{
    filters.reserve (numFilters);
    for (unsigned int i = 0; i < numFilters; ++i)
        filters.push_back (std::make_unique<LYRBiquad<T>> (childConfig (1), maxSections, coefficientGlide));
}

template <typename T>
LYRBiquadM<T>::~LYRBiquadM()
{
    // A vector's own destructor leaves the order of destruction open.
    while (! filters.empty())
        filters.pop_back();
}

template class LYRBiquadM<double>;

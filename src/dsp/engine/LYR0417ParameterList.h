#pragma once

#include "dsp/framework/LYRAbstractDSP.h"

#include <array>
#include <initializer_list>
#include <span>

/** A short list of parameter indices that drive one stage of the panner
    engine: the stage recomputes its targets in a block only when the list is
    changed, that is when at least one listed record has its `changed` flag set.

    The indices are checked once, when the list is built: an index at or above
    the number of parameter records throws std::out_of_range there, so asking
    the list during a block never throws.

    @code
    LYR0417ParameterList levelAmountParams { { 2, 3, 4 }, numParameters };
    if (levelAmountParams.isChanged (block.parameters)) ...
    @endcode */
class LYR0417ParameterList
{
public:
    /** Longest list a stage uses. */
    static constexpr unsigned int capacity = 4;

    /** Throws std::out_of_range when an index is not below numParameters or
        when there are more than `capacity` indices. */
    LYR0417ParameterList (std::initializer_list<unsigned int> indices, unsigned int numParameters);

    /** True when one listed record's changed flag is set. records must hold
        at least as many records as the list was checked against. */
    bool isChanged (std::span<const LYRAbstractDSP::ParameterState> records) const noexcept;

    unsigned int size() const { return length; }
    unsigned int operator[] (unsigned int i) const { return indices[i]; }

private:
    std::array<unsigned int, capacity> indices {};
    unsigned int length = 0;
};

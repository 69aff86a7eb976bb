/*
 * Holds a short index list that is checked once while it is built, so the flag scan can index the
 * records without further tests.
 */
#include "dsp/engine/LYR0417ParameterList.h"

#include <stdexcept>

LYR0417ParameterList::LYR0417ParameterList (std::initializer_list<unsigned int> list, unsigned int numParameters)
{
    // Checked before the loop because indices[length++] itself has no bounds test.
    if (list.size() > capacity)
        throw std::out_of_range ("LYR0417ParameterList: too many parameters");

    for (const unsigned int index : list)
    {
        if (index >= numParameters)
            throw std::out_of_range ("LYR0417ParameterList: parameter index out of range");
        indices[length++] = index;
    }
}

bool LYR0417ParameterList::isChanged (std::span<const LYRAbstractDSP::ParameterState> records) const noexcept
{
    for (unsigned int i = 0; i < length; ++i)
        if (records[indices[i]].changed)
            return true;
    return false;
}

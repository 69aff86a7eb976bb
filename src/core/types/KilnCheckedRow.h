#pragma once

#include <cstddef>
#include <stdexcept>

/** `index` itself when it is below `count`; otherwise throws
    std::out_of_range "array::at", the one message every lookup of a row by
    its index gives for an index past the end. */
constexpr std::size_t kilnCheckedIndex (std::size_t index, std::size_t count)
{
    if (index >= count)
        throw std::out_of_range ("array::at");
    return index;
}

/** The row `index` of `rows` (anything with size() and []), checked as
    kilnCheckedIndex() checks it.

    @code
    const auto& row = kilnCheckedRow (KilnParameterTable::records(), index);
    @endcode
*/
template <typename Rows>
constexpr const auto& kilnCheckedRow (const Rows& rows, std::size_t index)
{
    return rows[kilnCheckedIndex (index, rows.size())];
}

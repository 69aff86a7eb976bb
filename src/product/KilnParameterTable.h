#pragma once

#include "product/KilnParameterIndex.h"
#include "product/KilnParameterInfo.h"

#include <array>
#include <cstddef>

/** The number of the product's parameters, indexed 0 to 27 (KilnParam::Index). */
inline constexpr std::size_t kilnNumParameters = KilnParam::count;

/** The product's 28 parameter records, indexed by parameter index.

    There is one table for the whole program. It is built once, while the
    plug-in loads (or on first use, whichever comes first), and never written
    afterwards, so every thread reads it without locks.

    @code
    const auto& masterPan = parameterInfoTable.at (KilnParam::MasterPan);
    for (const auto& record : parameterInfoTable) ...
    @endcode
*/
class KilnParameterTable
{
public:
    using Records = std::array<KilnParameterInfo, kilnNumParameters>;

    static constexpr std::size_t size() noexcept { return kilnNumParameters; }

    /** The record of a parameter; an index above 27 throws std::out_of_range "array::at". */
    const KilnParameterInfo& at (std::size_t index) const;

    /** Same as at(): checked. */
    const KilnParameterInfo& operator[] (std::size_t index) const { return at (index); }

    Records::const_iterator begin() const { return records().begin(); }
    Records::const_iterator end() const { return records().end(); }

    /** All 28 records, built on first use. */
    static const Records& records();
};

/** The product's parameter table. */
inline constexpr KilnParameterTable parameterInfoTable {};

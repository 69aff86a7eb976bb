#pragma once

// The three step modes, and the trace line that names a case of them.

#include "product/KilnParameterRange.h"

#include <cstdint>
#include <string>

namespace swivel_test
{
inline constexpr KilnGranularity allModes[] = { KilnGranularity::fine, KilnGranularity::standard,
                                                KilnGranularity::coarse };

inline std::string describe (uint32_t index, KilnGranularity mode, float value)
{
    return "parameter " + std::to_string (index) + ", mode " + std::to_string (static_cast<int> (mode)) + ", value "
           + std::to_string (value);
}
} // namespace swivel_test

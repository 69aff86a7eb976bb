#pragma once

// The float values that are no usable number, for the suites that feed them
// to parameters, ranges and controls.

#include <limits>

namespace swivel_test
{
inline constexpr float inf = std::numeric_limits<float>::infinity();
inline constexpr float quietNaN = std::numeric_limits<float>::quiet_NaN();
} // namespace swivel_test

#pragma once

// Numbers just above one whose products need more bits than their type has:
// a fused multiply-add keeps the low bits that a separate multiply rounds away.

namespace swivel_test
{
inline const float tf12 = 1.0f + 0x1p-12f;
inline const float tf13 = 1.0f + 0x1p-13f;
inline const double td27 = 1.0 + 0x1p-27;
} // namespace swivel_test

/*
 * Exports the shared loops as the AVX-512F set, with fusing switched on.
 */
#include "TierLoops.h"

#include <cmath>

namespace avx512f_loops
{
constexpr bool fused = true;
#include "TierLoops.inl"
} // namespace avx512f_loops

const TierLoops avx512fLoops = avx512f_loops::loops;

/*
 * Exports the shared loops as the AVX set, with fusing switched off.
 */
#include "TierLoops.h"

#include <cmath>

namespace avx_loops
{
constexpr bool fused = false;
#include "TierLoops.inl"
} // namespace avx_loops

const TierLoops avxLoops = avx_loops::loops;

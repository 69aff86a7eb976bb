/*
 * Exports the shared loops as the AVX2 set, with fusing switched on.
 */
#include "TierLoops.h"

#include <cmath>

namespace avx2Fma_loops
{
constexpr bool fused = true;
#include "TierLoops.inl"
} // namespace avx2Fma_loops

const TierLoops avx2FmaLoops = avx2Fma_loops::loops;

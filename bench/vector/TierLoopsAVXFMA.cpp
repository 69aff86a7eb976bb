/*
 * Exports the shared loops as the AVX set with fusing switched on.
 */
#include "TierLoops.h"

#include <cmath>

namespace avxFma_loops
{
constexpr bool fused = true;
#include "TierLoops.inl"
} // namespace avxFma_loops

const TierLoops avxFmaLoops = avxFma_loops::loops;

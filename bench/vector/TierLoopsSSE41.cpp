/*
 * Exports the shared loops as the SSE4.1 set, with fusing switched off.
 */
#include "TierLoops.h"

#include <cmath>

namespace sse41_loops
{
constexpr bool fused = false;
#include "TierLoops.inl"
} // namespace sse41_loops

const TierLoops sse41Loops = sse41_loops::loops;

/*
 * Exports the shared loops as the scalar set, with fusing switched off.
 */
#include "TierLoops.h"

#include <cmath>

namespace scalar_loops
{
constexpr bool fused = false;
#include "TierLoops.inl"
} // namespace scalar_loops

const TierLoops scalarLoops = scalar_loops::loops;

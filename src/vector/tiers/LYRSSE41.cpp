// The SSE4.1 tier: 128-bit vectors, no fused multiply-add. Compiled with -msse4.1.

#include "vector/tiers/TierPrologue.h"

namespace lyr_tier_sse41
{
#include "vector/simd/V128.inl"
#include "vector/simd/VInt.inl"
#include "vector/tiers/TierKernels.inl"

// Both widths resolve to the 128-bit vector, so wide and narrow operations run on the same
// registers.
struct Tier
{
    template <class T> using Vec = V128<T>;
    template <class T> using Narrow = V128<T>;
    using VecInt = V128i;
    static constexpr bool fused = false;
    // Lane counts follow from 16-byte registers: four 4-byte floats or two 8-byte doubles, with
    // alignment to match.
    static constexpr unsigned floatLanes = 4;
    static constexpr unsigned doubleLanes = 2;
    static constexpr unsigned alignment = 16;
};
}

#define LYR_TIER_CLASS LYRSSE41
#define LYR_TIER_NS lyr_tier_sse41
#include "vector/tiers/TierDefinitions.inl"

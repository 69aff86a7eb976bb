// The AVX+FMA tier: 256-bit vectors with fused multiply-add. Compiled with -mavx -mfma.

#include "vector/tiers/TierPrologue.h"

namespace lyr_tier_avxfma
{
#include "vector/simd/V256.inl"
#include "vector/simd/VInt.inl"
#include "vector/tiers/TierKernels.inl"

// Has the vector types and lane counts of the plain AVX tier; just the fused flag differs.
struct Tier
{
    template <class T> using Vec = V256<T>;
    template <class T> using Narrow = V256<T>;
    using VecInt = V128i;
    // Relies on the FMA compile flag, since V256 declares its fused operations only when __FMA__
    // is defined.
    static constexpr bool fused = true;
    static constexpr unsigned floatLanes = 8;
    static constexpr unsigned doubleLanes = 4;
    static constexpr unsigned alignment = 32;
};
}

#define LYR_TIER_CLASS LYRAVXFMA
#define LYR_TIER_NS lyr_tier_avxfma
#include "vector/tiers/TierDefinitions.inl"

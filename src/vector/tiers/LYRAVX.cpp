// The AVX tier: 256-bit vectors, no fused multiply-add. Compiled with -mavx.

#include "vector/tiers/TierPrologue.h"

namespace lyr_tier_avx
{
#include "vector/simd/V256.inl"
#include "vector/simd/VInt.inl"
#include "vector/tiers/TierKernels.inl"

// Vec and Narrow are the same type here, so an operation's choice of width makes no difference in
// this tier.
struct Tier
{
    template <class T> using Vec = V256<T>;
    template <class T> using Narrow = V256<T>;
    using VecInt = V128i;
    static constexpr bool fused = false;
    static constexpr unsigned floatLanes = 8;
    static constexpr unsigned doubleLanes = 4;
    // Matches the 32 bytes that V256's aligned load and store require.
    static constexpr unsigned alignment = 32;
};
}

#define LYR_TIER_CLASS LYRAVX
#define LYR_TIER_NS lyr_tier_avx
#include "vector/tiers/TierDefinitions.inl"

// The AVX-512F tier: 64-byte alignment, 16 floats / 8 doubles per vector,
// fused multiply-add. Compiled with -mavx512f -mfma.
//
// Each kernel runs on 512-bit vectors (Vec) or 256-bit ones (Narrow) as the
// operation's width in TierDefinitions.inl says; the int kernels stay 256 bits.

#include "vector/tiers/TierPrologue.h"

namespace lyr_tier_avx512f
{
#include "vector/simd/V256.inl"
#include "vector/simd/V512.inl"
#include "vector/simd/VInt.inl"
#include "vector/tiers/TierKernels.inl"

struct Tier
{
    template <class T> using Vec = V512<T>;
    template <class T> using Narrow = V256<T>;
    using VecInt = V256i;
    static constexpr bool fused = true;
    static constexpr unsigned floatLanes = 16;
    static constexpr unsigned doubleLanes = 8;
    static constexpr unsigned alignment = 64;
};
}

#define LYR_TIER_CLASS LYRAVX512F
#define LYR_TIER_NS lyr_tier_avx512f
#include "vector/tiers/TierDefinitions.inl"

// Compiled with -mavx2 -mfma (see CMakeLists.txt).

#include "AVX512FHalves.h"

#include "vector/tiers/TierPrologue.h"

namespace lyr_tier_avx512f_halves
{
#include "vector/simd/V256.inl"
#include "vector/simd/VInt.inl"
#include "V512Halves.inl"
#include "vector/tiers/TierKernels.inl"

// The sizes are those of a 512-bit vector, 64 bytes for 16 floats or 8 doubles, while VecInt stays
// 256 bits wide.
struct Tier
{
    template <class T> using Vec = V512Halves<T>;
    template <class T> using Narrow = V256<T>;
    using VecInt = V256i;
    static constexpr bool fused = true;
    static constexpr unsigned floatLanes = 16;
    static constexpr unsigned doubleLanes = 8;
    static constexpr unsigned alignment = 64;
};
} // namespace lyr_tier_avx512f_halves

// The included definitions are built for the class and namespace named here, so both macros must
// come before the include.
#define LYR_TIER_CLASS LYRAVX512FHalves
#define LYR_TIER_NS lyr_tier_avx512f_halves
#include "vector/tiers/TierDefinitions.inl"

LYRAVX512FHalves::~LYRAVX512FHalves() = default;

LYRSIMD* makeAVX512FHalves()
{
    return new LYRAVX512FHalves();
}

#pragma once

// A test-only twin of LYRAVX512F for processors without AVX-512: the same
// kernel templates and operation widths, with each 512-bit vector a pair of
// 256-bit halves (V512Halves.inl), built with AVX2 and FMA3 in a namespace of its
// own. It proves the lane tables, steps, tails and lane-sum folds of the
// 512-bit kernels on any processor with AVX2 and FMA3; where the processor
// has AVX-512F the real tier must give the very same bits.

#include "vector/LYRSIMD.h"

class LYRAVX512FHalves final : public LYRSIMD
{
public:
    LYR_SIMD_OPERATIONS (LYR_SIMD_DECLARE_OVERRIDE)
    ~LYRAVX512FHalves() override;
};

/** A new twin; the caller owns it. */
LYRSIMD* makeAVX512FHalves();

#pragma once

#include "vector/LYRSIMD.h"

/** The five implementations of LYRSIMD, one per x86-64 instruction-set tier.

    Each is compiled from the same kernel templates in a translation unit of
    its own, with that tier's instruction-set flags only. A tier object holds
    nothing but its virtual-table pointer.

    | tier        | alignment | lanes float/double | fused multiply-add |
    |-------------|-----------|--------------------|--------------------|
    | LYRSSE41    | 16        | 4 / 2              | no                 |
    | LYRAVX      | 32        | 8 / 4              | no                 |
    | LYRAVXFMA   | 32        | 8 / 4              | yes                |
    | LYRAVX2FMA  | 32        | 8 / 4              | yes                |
    | LYRAVX512F  | 64        | 16 / 8             | yes                |

    The destructors are defined with the baseline flags (LYRTierChoice.cpp),
    so that no tier's code is shared with another through an inline copy.
*/
#define LYR_DECLARE_TIER(ClassName)                     \
    class ClassName final : public LYRSIMD              \
    {                                                   \
    public:                                             \
        LYR_SIMD_OPERATIONS (LYR_SIMD_DECLARE_OVERRIDE) \
        ~ClassName() override;                          \
    };

LYR_DECLARE_TIER (LYRSSE41)
LYR_DECLARE_TIER (LYRAVX)
LYR_DECLARE_TIER (LYRAVXFMA)
LYR_DECLARE_TIER (LYRAVX2FMA)
LYR_DECLARE_TIER (LYRAVX512F)

#undef LYR_DECLARE_TIER

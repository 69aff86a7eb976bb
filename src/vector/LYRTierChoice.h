#pragma once

#include "vector/LYRCPUDetect.h"
#include "vector/LYRSIMD.h"

#include <memory>

/** Which kernel tier runs, chosen once when the library loads.

    | level     | FMA3      | tier        |
    |-----------|-----------|-------------|
    | 9 or more | set       | LYRAVX512F  |
    | 8 or more | clear     | LYRAVX      |
    | 8         | set       | LYRAVX2FMA  |
    | 7         | set       | LYRAVXFMA   |
    | 7         | clear     | LYRAVX      |
    | 5, 6      | not asked | LYRSSE41    |
    | 0 to 4    | not asked | none        |
*/
enum class LYRTierKind
{
    none,
    sse41,
    avx,
    avxFma,
    avx2Fma,
    avx512f
};

/** The tier of the choice table for a level and an FMA3 flag. */
LYRTierKind LYRChooseTier (int level, bool fma);

/** The tier the library installs at load time (and vLYR_wrapperReset
    installs) on the processor that reader describes: the choice table's tier
    for its level and FMA3 flag. */
LYRTierKind LYRLoadTimeTier (const LYRCPUDetect::CPUFeatureReader& reader);

/** A new tier object of the given kind (null for none). */
std::unique_ptr<LYRSIMD> LYRMakeTier (LYRTierKind kind);

/** The process-wide active tier: empty until the library has loaded, and
    empty for good when the processor is below SSE4.1 (see vLYR_loadFailure). */
extern std::unique_ptr<LYRSIMD> vLYR_simd;

/** Null when the library loaded; otherwise why it refuses to work
    ("vLYR: CPU does not support SSE3"). The plug-in refuses to create an
    instance while this is set. */
const char* vLYR_loadFailure();

/** The active tier. Throws std::runtime_error with the load failure's text
    when there is none; callers on the audio thread run only in instances that
    were created, which needs a tier. */
const LYRSIMD& vLYR_tier();

/** A newly allocated tier for (level, fma) by the choice table, or null below
    level 5. It does not look at the processor; the caller owns the object. */
LYRSIMD* GetSIMDFor (int level, bool fma);

/** Replaces the active tier by the one for (level, fma). Returns false and
    changes nothing when the processor's level is below `level`, when `fma` is
    asked and the processor lacks FMA3, or when `level` is below 5 (which would
    leave the process without a tier). Must not run while another thread uses
    the library. */
bool vLYR_vSSETestInit (int level, bool fma);

/** Installs the tier the processor merits, as at load time. */
bool vLYR_wrapperReset();

/** vLYR_wrapperReset for the processor that reader describes: installs
    LYRLoadTimeTier (reader) through vLYR_vSSETestInit, so only where this
    processor can run it. */
bool vLYR_wrapperResetFor (const LYRCPUDetect::CPUFeatureReader& reader);

/** Does nothing: the tier is installed when the library loads. */
void vLYR_vInit();

/** getAlignment() of the active tier. */
unsigned int vLYR_alignment();

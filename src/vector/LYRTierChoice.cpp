#include "vector/LYRTierChoice.h"

#include "vector/LYRCPUDetect.h"
#include "vector/LYRTiers.h"

#include <stdexcept>

namespace
{
constexpr const char* belowMinimumLevel = "vLYR: CPU does not support SSE3";

const char* loadFailure = nullptr;

struct TierRequest
{
    int level;
    bool fma;
};

// What a processor of this level and FMA3 flag gets at load time: the choice
// table's request (FMA3 is asked from level 7 up). Level 9 means that the
// operating system saves the AVX-512 state (LYRCPUDetect), so LYRAVX512F is
// only ever chosen where it can run.
TierRequest loadTimeRequest (int level, bool fma)
{
    return { level, level >= 7 && fma };
}

TierRequest loadTimeRequest (const LYRCPUDetect::CPUFeatureReader& reader)
{
    const int level = LYRCPUDetect::instructionSetLevel (reader);
    return loadTimeRequest (level, LYRCPUDetect::hasFMA3Feature (reader, level));
}

TierRequest processorRequest()
{
    return loadTimeRequest (LYRCPUDetect::instrset_detect(), LYRCPUDetect::hasFMA3() != 0);
}

// Runs before any other dynamic initialiser of the plug-in (priority 101),
// so no kernel can be called before the tier is installed. A processor
// below the minimum level is recorded, not thrown: an exception out of a
// static initialiser would terminate the host.
struct ModuleInit
{
    ModuleInit()
    {
        const TierRequest request = processorRequest();
        vLYR_simd = LYRMakeTier (LYRChooseTier (request.level, request.fma));
        if (vLYR_simd == nullptr)
            loadFailure = belowMinimumLevel;
    }
};
}

std::unique_ptr<LYRSIMD> vLYR_simd __attribute__ ((init_priority (101)));
static ModuleInit vLYR_moduleInit __attribute__ ((init_priority (101)));

LYRSIMD::~LYRSIMD() = default;
LYRSSE41::~LYRSSE41() = default;
LYRAVX::~LYRAVX() = default;
LYRAVXFMA::~LYRAVXFMA() = default;
LYRAVX2FMA::~LYRAVX2FMA() = default;
LYRAVX512F::~LYRAVX512F() = default;

LYRTierKind LYRChooseTier (int level, bool fma)
{
    if (level >= 9 && fma) return LYRTierKind::avx512f;
    if (level >= 8 && ! fma) return LYRTierKind::avx;
    if (level == 8) return LYRTierKind::avx2Fma;
    if (level == 7) return fma ? LYRTierKind::avxFma : LYRTierKind::avx;
    if (level >= 5) return LYRTierKind::sse41;
    return LYRTierKind::none;
}

std::unique_ptr<LYRSIMD> LYRMakeTier (LYRTierKind kind)
{
    switch (kind)
    {
        case LYRTierKind::sse41: return std::make_unique<LYRSSE41>();
        case LYRTierKind::avx: return std::make_unique<LYRAVX>();
        case LYRTierKind::avxFma: return std::make_unique<LYRAVXFMA>();
        case LYRTierKind::avx2Fma: return std::make_unique<LYRAVX2FMA>();
        case LYRTierKind::avx512f: return std::make_unique<LYRAVX512F>();
        case LYRTierKind::none: break;
    }
    return nullptr;
}

const char* vLYR_loadFailure()
{
    return loadFailure;
}

const LYRSIMD& vLYR_tier()
{
    if (vLYR_simd == nullptr)
        throw std::runtime_error (loadFailure != nullptr ? loadFailure : belowMinimumLevel);
    return *vLYR_simd;
}

LYRSIMD* GetSIMDFor (int level, bool fma)
{
    return LYRMakeTier (LYRChooseTier (level, fma)).release();
}

bool vLYR_vSSETestInit (int level, bool fma)
{
    if (LYRCPUDetect::instrset_detect() < level)
        return false;
    if (fma && LYRCPUDetect::hasFMA3() == 0)
        return false;

    auto replacement = LYRMakeTier (LYRChooseTier (level, fma));
    if (replacement == nullptr)
        return false;

    vLYR_simd = std::move (replacement);
    loadFailure = nullptr;
    return true;
}

LYRTierKind LYRLoadTimeTier (const LYRCPUDetect::CPUFeatureReader& reader)
{
    const TierRequest request = loadTimeRequest (reader);
    return LYRChooseTier (request.level, request.fma);
}

bool vLYR_wrapperReset()
{
    const TierRequest request = processorRequest();
    return vLYR_vSSETestInit (request.level, request.fma);
}

bool vLYR_wrapperResetFor (const LYRCPUDetect::CPUFeatureReader& reader)
{
    const TierRequest request = loadTimeRequest (reader);
    return vLYR_vSSETestInit (request.level, request.fma);
}

void vLYR_vInit() {}

unsigned int vLYR_alignment()
{
    return vLYR_tier().getAlignment();
}

// Prints what the vector library detected on this processor.

#include "vector/LYRCPUDetect.h"
#include "vector/LYRTierChoice.h"
#include "vector/LYRTiers.h"

#include <cstdio>
#include <typeinfo>

namespace
{
const char* tierName (const LYRSIMD* tier)
{
    if (tier == nullptr) return "none";
    if (typeid (*tier) == typeid (LYRSSE41)) return "LYRSSE41";
    if (typeid (*tier) == typeid (LYRAVX)) return "LYRAVX";
    if (typeid (*tier) == typeid (LYRAVXFMA)) return "LYRAVXFMA";
    if (typeid (*tier) == typeid (LYRAVX2FMA)) return "LYRAVX2FMA";
    if (typeid (*tier) == typeid (LYRAVX512F)) return "LYRAVX512F";
    return "unknown";
}
}

int main()
{
    std::printf ("Swivel's vector maths on this processor (the tier is the instruction-set\n"
                 "variant of its kernels: 'best' is what this processor supports, 'active'\n"
                 "what the library installed and the plug-in uses):\n");
    const int level = LYRCPUDetect::instrset_detect();
    std::printf ("instruction-set level: %d\n", level);
    std::printf ("FMA3: %s\n", LYRCPUDetect::hasFMA3() != 0 ? "yes" : "no");
    const auto best = LYRMakeTier (LYRLoadTimeTier (LYRCPUDetect::HardwareFeatureReader {}));
    std::printf ("best tier for this processor: %s\n", tierName (best.get()));
    const bool activeIsBest = vLYR_simd != nullptr && best != nullptr && typeid (*vLYR_simd) == typeid (*best);
    std::printf ("active tier: %s%s\n", tierName (vLYR_simd.get()), activeIsBest ? " (the best)" : "");

    if (const char* failure = vLYR_loadFailure())
    {
        std::printf ("the vector library refuses to work: %s\n", failure);
        return 1;
    }
    std::printf ("alignment: %u bytes\n", vLYR_alignment());
    return 0;
}

// Prints what the vector library detected on this processor.

#include "vector/LYRCPUDetect.h"
#include "vector/LYRTierChoice.h"
#include "vector/LYRTiers.h"

#include <cstdio>
#include <typeinfo>

namespace
{
// Compares the exact dynamic type, so a class derived from one of these would give "unknown". The
// null test comes first because typeid needs an object to look at.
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

// The bound 9 is the last index of names and must change with the table.
const char* levelName (int level)
{
    static const char* const names[] = { "no SSE", "SSE", "SSE2", "SSE3", "SSSE3", "SSE4.1", "SSE4.2 and POPCNT",
                                         "AVX", "AVX2", "AVX-512F with its register state saved by the system" };
    return level >= 0 && level <= 9 ? names[level] : "unknown";
}
}

// Returns 1 when the library reports a load failure, otherwise 0.
int main()
{
    std::printf ("Swivel's vector maths on this processor (the tier is the instruction-set\n"
                 "variant of its kernels: 'best' is what this processor supports, 'active'\n"
                 "what the library installed and the plug-in uses):\n");
    const int level = LYRCPUDetect::instrset_detect();
    const bool fma = LYRCPUDetect::hasFMA3() != 0;
    std::printf ("instruction-set level: %d (%s)\n", level, levelName (level));
    std::printf ("FMA3: %s\n", fma ? "yes" : "no");
    // The tier comes from its own feature reader; level and fma are only printed beside it.
    const auto best = LYRMakeTier (LYRLoadTimeTier (LYRCPUDetect::HardwareFeatureReader {}));
    std::printf ("best tier for this processor: %s (level %d %s FMA3)\n", tierName (best.get()), level, fma ? "with" : "without");
    // Compares types, not addresses, since the two pointers may hold separate objects of one
    // class. Both null tests must come before the dereferences.
    const bool activeIsBest = vLYR_simd != nullptr && best != nullptr && typeid (*vLYR_simd) == typeid (*best);
    std::printf ("active tier: %s%s\n", tierName (vLYR_simd.get()), activeIsBest ? " (the best)" : "");

    // Checked after the detection lines, so they are printed even when the library refuses to
    // work; the alignment is asked for only when it does not.
    if (const char* failure = vLYR_loadFailure())
    {
        std::printf ("the vector library refuses to work: %s\n", failure);
        return 1;
    }
    std::printf ("alignment: %u bytes\n", vLYR_alignment());
    return 0;
}

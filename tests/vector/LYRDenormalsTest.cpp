/*
 * Checks the control of two bits of the MXCSR register, DAZ (denormal inputs count as zero) and
 * FTZ (denormal results become zero). The scope guard, the direct setter and the effect on a
 * kernel are tested in turn. MXCSR belongs to the thread and outlives a test, so the fixture saves
 * it before each test and writes it back afterwards.
 */
#include "vector/LYRDenormals.h"
#include "vector/LYRTierChoice.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <xmmintrin.h>

namespace
{
constexpr unsigned daz = 0x0040, ftz = 0x8000, roundingBits = 0x6000, roundDown = 0x2000;

// Sets MXCSR for the test and restores it afterwards.
class Mxcsr : public ::testing::Test
{
protected:
    void SetUp() override { original = _mm_getcsr(); }
    void TearDown() override { _mm_setcsr (original); }
    // Clears the bits of the mask, then sets those given; other bits stay. A bit outside the mask
    // would be set but could not be cleared, so bits should lie within mask.
    static void set (unsigned bits, unsigned mask) { _mm_setcsr ((_mm_getcsr() & ~mask) | bits); }
    unsigned original = 0;
};
}

TEST_F (Mxcsr, MaskIsDazAndFtz)
{
    // 32832 is 0x8040: 32768 for FTZ plus 64 for DAZ.
    EXPECT_EQ (vLYR_tier().getDAZFTZMask(), 32832);
}

TEST_F (Mxcsr, GuardSwitchesOnAndRestoresTheExactRegister)
{
    struct Case
    {
        const char* what;
        unsigned initial; // DAZ/FTZ bits before the guard
        bool writes;      // whether the guard touches the register
    };
    const Case cases[] = {
        { "both off", 0, true },
        { "only FTZ on", ftz, true },
        { "only DAZ on", daz, true },
        { "both on", daz | ftz, false },
    };

    for (const auto& c : cases)
    {
        set (c.initial, daz | ftz | roundingBits);
        const unsigned before = _mm_getcsr();
        {
            vLYR_dazftzSentry guard;
            EXPECT_EQ (_mm_getcsr() & (daz | ftz), daz | ftz) << c.what;
            // The rounding mode serves as a marker. A guard that wrote the register restores the
            // saved value and so undoes this change; a guard that found both bits on leaves it in
            // place.
            set (roundDown, roundingBits); // a change made inside the scope
        }
        const unsigned after = _mm_getcsr();
        if (c.writes)
            EXPECT_EQ (after, before) << c.what << ": the whole saved register comes back";
        else
            EXPECT_EQ (after & roundingBits, roundDown) << c.what << ": nothing written, the change stays";
    }
}

TEST_F (Mxcsr, NestedGuardWritesNothing)
{
    set (0, daz | ftz);
    const unsigned before = _mm_getcsr();
    {
        vLYR_dazftzSentry outer;
        const unsigned inside = _mm_getcsr();
        {
            // The inner guard finds both bits on and writes nothing, so its end does not switch
            // flushing off for the rest of the outer scope.
            vLYR_dazftzSentry inner;
        }
        EXPECT_EQ (_mm_getcsr(), inside);
    }
    EXPECT_EQ (_mm_getcsr(), before);
}

TEST_F (Mxcsr, SetDazFtzChangesOnlyItsTwoBits)
{
    // Starts with a rounding mode other than the default, so a setter that overwrote the whole
    // register would be noticed.
    set (roundDown | daz | ftz, roundingBits | daz | ftz);
    vLYR_setDAZFTZ (false);
    EXPECT_EQ (_mm_getcsr() & (daz | ftz), 0u);
    EXPECT_EQ (_mm_getcsr() & roundingBits, roundDown);

    vLYR_setDAZFTZ (true);
    const unsigned once = _mm_getcsr();
    vLYR_setDAZFTZ (true);
    EXPECT_EQ (_mm_getcsr(), once);
    EXPECT_EQ (once & (daz | ftz), daz | ftz);
}

TEST_F (Mxcsr, KernelsInsideTheGuardFlushDenormals)
{
    set (0, daz | ftz);
    // FLT_MIN is the smallest normal float, 2^-126, so a quarter of it, 2^-128, is denormal. Both
    // bits are cleared first, or the division itself could flush it to zero.
    volatile float denormal = FLT_MIN / 4.0f;
    float in[8], out[8];
    for (auto& x : in)
        x = denormal;

    vLYR_tier().vsMul (in, 1.0f, out, 8);
    EXPECT_EQ (std::fpclassify (out[0]), FP_SUBNORMAL) << "outside the guard denormals survive";

    {
        vLYR_dazftzSentry guard;
        vLYR_tier().vsMul (in, 1.0f, out, 8);
        for (float v : out)
            EXPECT_EQ (v, 0.0f);

        float tiny[8];
        for (auto& x : tiny)
            x = -FLT_MIN;
        // The input -2^-126 is still normal, so DAZ does not apply; the product -2^-128 is
        // denormal and FTZ must flush it. In the multiplication before, the input itself was
        // denormal.
        vLYR_tier().vsMul (tiny, 0.25f, out, 8); // a denormal result
        EXPECT_EQ (out[0], 0.0f);
        EXPECT_TRUE (std::signbit (out[0])) << "flushed to zero of the same sign";
    }
}

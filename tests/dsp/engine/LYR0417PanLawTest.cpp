/*
 * Checks the pan law on its own, without an engine. One table of laws and positions serves both
 * ways of getting gains: gainsAt is compared with reference values, then fillGains with gainsAt.
 * Compensation is a separate factor, tested by mode and switch and then together with the centre
 * gain.
 */
#include "dsp/engine/LYR0417PanLaw.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Position runs from -1 to 1; gain0 fades out towards 1 and gain1 towards -1. The balancer at
// -0.25 keeps gain0 at 1 and lowers gain1 to (1 - 0.25)^2 = 0.5625.
struct LawCase
{
    float law;
    double position;
    double gain0, gain1; // without compensation
};

// Reference values from cos((p + 1) pi/4)^k, sin(...)^k and the balance law.
// clang-format off
const LawCase lawCases[] = {
    { 0, 0.0, 1.0, 1.0 },
    { 0, 0.5, 0.25, 1.0 },
    { 0, -0.25, 1.0, 0.5625 },
    { 0, 1.0, 0.0, 1.0 },
    { 1, 0.0, 0.749894209, 0.749894209 },
    { 1, 0.5, 0.450355880, 0.936362824 },
    { 2, 0.0, 0.707945784, 0.707945784 },
    { 2, 0.5, 0.383943221, 0.924129844 },
    { 2, -0.25, 0.831994840, 0.556688644 },
    { 3, -0.25, 0.758893704, 0.415354140 },
    { 4, 0.0, 0.501187234, 0.501187234 },
    { 4, 0.5, 0.147412397, 0.854015968 },
    { 2, 1.0, 0.0, 1.0 },
    { 2, -1.0, 1.0, 0.0 },
    { 2, 3.0, 0.0, 1.0 },     // clamped
    { 2.5f, 0.5, 0.383943221, 0.924129844 }, // not a law: law 2's exponent
};
// clang-format on
}

TEST (PanLaw, GainsAtChosenPositions)
{
    for (const auto& c : lawCases)
    {
        const auto law = LYR0417PanLaw::forValue (c.law);
        const auto pair = law.gainsAt (c.position);
        EXPECT_NEAR (pair.gain0, c.gain0, 1e-8) << "law " << c.law << " at " << c.position;
        EXPECT_NEAR (pair.gain1, c.gain1, 1e-8) << "law " << c.law << " at " << c.position;
    }
}

TEST (PanLaw, PerSampleGainsMatchTheStaticPair)
{
    for (const auto& c : lawCases)
    {
        // The row at 3.0 enters as 1.0, so fillGains is only tried inside the range.
        const double position = std::clamp (c.position, -1.0, 1.0);
        const auto law = LYR0417PanLaw::forValue (c.law);
        // No gain is negative, so an output left unwritten would show.
        double gain0 = -1.0, gain1 = -1.0;
        law.fillGains (&position, &gain0, &gain1, 1);
        EXPECT_NEAR (gain0, law.gainsAt (position).gain0, 1e-15) << "law " << c.law << " at " << c.position;
        EXPECT_NEAR (gain1, law.gainsAt (position).gain1, 1e-15) << "law " << c.law << " at " << c.position;
    }
}

// Stereo at the centre is attenuated by the law, so switching compensation on raises it. Dual mono
// at centre pan has its sources at the outer positions, where the gain is 1, so switching it off
// lowers them instead. Both modes then agree at the centre: 1 when on, 0.7079 for law 2 when off.
TEST (PanLaw, CompensationByModeAndSwitch)
{
    struct Case
    {
        float law;
        bool dualMono, on;
        float expected;
    };
    // clang-format off
    const Case cases[] = {
        { 2, false, true, 1.4125375f },  // +3 dB undoes the centre attenuation
        { 2, false, false, 1.0f },
        { 2, true, true, 1.0f },
        { 2, true, false, 0.70794576f }, // dual mono lowers by the attenuation
        { 1, false, true, 1.3335214f },
        { 4, true, false, 0.5011873f },
        { 0, false, true, 1.0f },        // the balancer is never compensated
        { 0, true, false, 1.0f },
        { 7, false, true, 1.0f },        // nor is a value that is no law
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (LYR0417PanLaw::forValue (c.law).compensation (c.dualMono, c.on), c.expected)
            << "law " << c.law << " dual " << c.dualMono << " on " << c.on;
}

TEST (PanLaw, CompensatedCentreIsUnity)
{
    // Law 0 is left out: its centre gain is already 1.
    for (float law : { 1.0f, 2.0f, 3.0f, 4.0f })
    {
        const auto l = LYR0417PanLaw::forValue (law);
        EXPECT_NEAR (l.gainsAt (0.0).gain0 * l.compensation (false, true), 1.0, 1e-6) << "law " << law;
    }
}

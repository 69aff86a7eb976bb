/*
 * Checks the level pan inside a running engine: the gain from each input to each output, and how
 * the gains move when a setting changes. For the gain table, apply hands a row's Settings to the
 * rig, measure reads back a Matrix, and expectMatrix compares the two. The other tests change a
 * parameter on a rig that has already run and look at chosen output samples, in several cases
 * counted from the rig's latency.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace P = LYR0417Param;

namespace
{
constexpr double levelPanRate = 48000.0;

// Member order matters: the tests fill this by position and leave trailing members at their
// defaults. { 0, 1, 1, 100, 50 } means stereo, law 1, compensated, pan 100 %, amount 50 %,
// switched on and not flipped.
struct Settings
{
    float mode = 0.0f; // 0 stereo, 1 dual mono
    // 0 balancer; 1 to 4 lower the centre by 2.5, 3, 4.5 and 6 dB
    float law = 2.0f;
    float compensation = 1.0f;
    float pan = 0.0f;      // %
    float amount = 100.0f; // %
    float on = 1.0f;
    float flip = 0.0f;
};

/** Gains from each input to each output: inL->outL, inL->outR, inR->outL, inR->outR. */
struct Matrix
{
    double ll, lr, rl, rr;
};

void apply (EngineRig& rig, const Settings& s)
{
    rig.set (P::LevelPanMode, s.mode);
    rig.set (P::LevelPanLaw, s.law);
    rig.set (P::LevelPanVolComp, s.compensation);
    rig.set (P::MasterPan, s.pan);
    rig.set (P::LevelPanAmt, s.amount);
    rig.set (P::LevelPanOnOff, s.on);
    rig.set (P::LevelPanFlip, s.flip);
}

/** Steady-state gains, measured with DC on one input at a time. */
Matrix measure (const Settings& s)
{
    Matrix m {};
    for (int input = 0; input < 2; ++input)
    {
        // A fresh rig per input keeps one measurement out of the other. The 768 samples last only
        // 16 ms, far less than a glide or fade, so this relies on a new rig taking its first
        // settings at once.
        EngineRig rig (levelPanRate, 256);
        apply (rig, s);
        const auto out = rig.runConstant (input == 0 ? 1.0f : 0.0f, input == 1 ? 1.0f : 0.0f, 768);
        (input == 0 ? m.ll : m.rl) = out.left.back();
        (input == 0 ? m.lr : m.rr) = out.right.back();
    }
    return m;
}

// The outputs are float, with steps of about 1.2e-7 just above 1, so the default tolerance allows
// less than two of them.
void expectMatrix (const Matrix& actual, const Matrix& expected, double tolerance = 2e-7)
{
    EXPECT_NEAR (actual.ll, expected.ll, tolerance) << "left input to left output";
    EXPECT_NEAR (actual.lr, expected.lr, tolerance) << "left input to right output";
    EXPECT_NEAR (actual.rl, expected.rl, tolerance) << "right input to left output";
    EXPECT_NEAR (actual.rr, expected.rr, tolerance) << "right input to right output";
}
}

//==============================================================================
TEST (LevelPan, GainsOfEveryLawModeAndSetting)
{
    struct Case
    {
        const char* what;
        Settings settings;
        Matrix gains;
    };
    constexpr double attenuation = 0.7079458; // -3.0 dB
    constexpr double boost = 1.4125375;       // +3.0 dB
    // Pan times amount gives a position p, negated by flip and 0 when switched off; compensation
    // still applies then. Stereo uses p for both gains. Dual mono places the left source at 2p - 1
    // and the right one at 2p + 1, held within -1 to 1. At -25 % the left source stays at -1 and
    // the right one sits at 0.5, so the balancer sends the right input to the left output at (1 -
    // 0.5)^2 = 0.25.
    const Case cases[] = {
        { "stereo, -3 dB compensated, centre", { 0, 2, 1, 0 }, { 1, 0, 0, 1 } },
        { "stereo, -3 dB, centre", { 0, 2, 0, 0 }, { attenuation, 0, 0, attenuation } },
        { "stereo, -3 dB compensated, hard right", { 0, 2, 1, 100 }, { 0, 0, 0, boost } },
        { "stereo, -3 dB, hard right", { 0, 2, 0, 100 }, { 0, 0, 0, 1 } },
        { "stereo, -3 dB, hard left", { 0, 2, 0, -100 }, { 1, 0, 0, 0 } },
        { "stereo, balancer, +50 %", { 0, 0, 1, 50 }, { 0.25, 0, 0, 1 } },
        { "stereo, balancer, -50 %", { 0, 0, 0, -50 }, { 1, 0, 0, 0.25 } },
        { "stereo, -2.5 dB compensated, +100 % at half amount", { 0, 1, 1, 100, 50 }, { 0.600559242, 0, 0, 1.248659944 } },
        { "stereo, -4.5 dB, -25 %", { 0, 3, 0, -25 }, { 0.758893704, 0, 0, 0.415354140 } },
        { "stereo, -6 dB compensated, -50 % at half amount", { 0, 4, 1, -50, 50 }, { 1.381151296, 0, 0, 0.618336259 } },
        { "stereo, flipped, hard right", { 0, 2, 1, 100, 100, 1, 1 }, { boost, 0, 0, 0 } },
        { "stereo, off, compensated", { 0, 2, 1, 100, 100, 0 }, { 1, 0, 0, 1 } },
        { "stereo, off", { 0, 2, 0, 100, 100, 0 }, { attenuation, 0, 0, attenuation } },
        { "stereo, off, balancer", { 0, 0, 0, 100, 100, 0 }, { 1, 0, 0, 1 } },
        { "dual mono, compensated, centre", { 1, 2, 1, 0 }, { 1, 0, 0, 1 } },
        { "dual mono, centre", { 1, 2, 0, 0 }, { attenuation, 0, 0, attenuation } },
        { "dual mono, compensated, hard right", { 1, 2, 1, 100 }, { 0, 1, 0, 1 } },
        { "dual mono, compensated, +50 %", { 1, 2, 1, 50 }, { attenuation, attenuation, 0, 1 } },
        { "dual mono, -6 dB, -25 %", { 1, 4, 0, -25 }, { 0.501187265, 0, 0.073881216, 0.428021927 } },
        { "dual mono, balancer, -25 %", { 1, 0, 0, -25 }, { 1, 0, 0.25, 1 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        expectMatrix (measure (c.settings), c.gains);
    }
}

TEST (LevelPan, AmountChangesGlideOver150ms)
{
    // Balancer at +100 %: the left gain is (1 - amount)^2.
    EngineRig rig (levelPanRate, 240);
    apply (rig, { 0, 0, 1, 100 });
    EXPECT_EQ (rig.runConstant (1.0f, 1.0f, 480).left.back(), 0.0f);

    rig.set (P::LevelPanAmt, 0.0f);
    const auto out = rig.runConstant (1.0f, 1.0f, 7200 + 240);
    const auto start = (std::size_t) rig.latency();
    // 3600 of the 7200 glide samples are done, so the amount is 0.5 and the gain (1 - 0.5)^2 =
    // 0.25.
    EXPECT_NEAR (out.left[start + 3599], 0.25f, 1e-6f) << "half way";
    EXPECT_LT (out.left[start + 7198], 1.0f);
    EXPECT_EQ (out.left[start + 7199], 1.0f);
    EXPECT_EQ (out.left.back(), 1.0f);
}

TEST (LevelPan, ChangingTheLawFadesOutSwitchesAndFadesIn)
{
    EngineRig rig (levelPanRate, 256);
    apply (rig, { 0, 2, 1, 100 });
    EXPECT_NEAR (rig.runConstant (1.0f, 1.0f, 512).right.back(), 1.4125375f, 1e-6f);

    rig.set (P::LevelPanLaw, 0.0f);
    // The fade-out takes 4800 samples, or 18.75 blocks of 256, so it ends inside a block. The
    // switch waits for the next block, which is why the fade-in may start up to 256 samples later.
    const auto out = rig.runConstant (1.0f, 1.0f, 12800);
    const auto start = (std::size_t) rig.latency();

    // 100 ms down to silence with the old law in force
    for (std::size_t k = start + 1; k < start + 4800; ++k)
        ASSERT_LE (out.right[k], out.right[k - 1]) << k;
    EXPECT_GT (out.right[start + 4798], 0.0f);
    EXPECT_EQ (out.right[start + 4799], 0.0f);
    EXPECT_EQ (rig.dsp().getLevelPan().getLaw(), 0.0f);

    // silent until the next block, then 100 ms back up with the balancer
    const auto back = std::find_if (out.right.begin() + (long) start + 4800, out.right.end(), [] (float v) { return v > 0.0f; });
    const auto fadeInStart = (std::size_t) (back - out.right.begin());
    EXPECT_LE (fadeInStart, start + 4800 + 256);
    EXPECT_LT (out.right[fadeInStart + 4798], 1.0f);
    EXPECT_EQ (out.right[fadeInStart + 4799], 1.0f);
    EXPECT_EQ (out.right.back(), 1.0f);
    EXPECT_EQ (out.left.back(), 0.0f);
    EXPECT_EQ (rig.dsp().getLevelPan().getFade().state, LYRFadeInFadeOut<double>::idle);
}

TEST (LevelPan, ReversingASettingDuringItsFadeFadesBackFromWhereItStands)
{
    EngineRig rig (levelPanRate, 256);
    // With the centred balancer, stereo and dual mono both pass each input to its own side at gain
    // 1, so a dip in the output can only come from the fade.
    apply (rig, { 0, 0, 1, 0 });
    rig.runConstant (1.0f, 1.0f, 512);

    rig.set (P::LevelPanMode, 1.0f);
    const auto down = rig.runConstant (1.0f, 1.0f, 2048); // part of the way down
    const float reached = down.right.back();
    EXPECT_GT (reached, 0.0f);
    EXPECT_LT (reached, 1.0f);

    rig.set (P::LevelPanMode, 0.0f); // keeps fading out, then switches back
    const auto out = rig.runConstant (1.0f, 1.0f, 12800);
    EXPECT_LE (out.right[0], reached);
    EXPECT_EQ (*std::min_element (out.right.begin(), out.right.end()), 0.0f);
    EXPECT_EQ (out.right.back(), 1.0f);
    EXPECT_EQ (rig.dsp().getLevelPan().getMode(), 0.0f);
}

TEST (LevelPan, DualMonoRightSourceFollowsAnAmountChangeRightAfterAReset)
{
    // Both sources must see a change taken at once: right after a reset the
    // amount does not glide, and the right source's gains come from its cache.
    EngineRig rig (levelPanRate, 256);
    apply (rig, { 1, 2, 1, -50, 100 }); // right source at the centre
    const auto before = rig.runConstant (0.0f, 1.0f, 768);
    EXPECT_NEAR (before.left.back(), 0.7079458f, 1e-6f);

    rig.dsp().reset();
    // The position is 2 * (-0.5 * 0.5) + 1 = 0.5, where law 2 gives 0.3839 and 0.9241. Compensated
    // dual mono adds no further factor.
    rig.set (P::LevelPanAmt, 50.0f); // right source now at +0.5
    const auto after = rig.runConstant (0.0f, 1.0f, 768);
    EXPECT_NEAR (after.left.back(), 0.383943221f, 1e-6f);
    EXPECT_NEAR (after.right.back(), 0.924129844f, 1e-6f);
}

TEST (LevelPan, StereoPairFollowsAnAmountChangeRightAfterAReset)
{
    EngineRig rig (levelPanRate, 256);
    apply (rig, { 0, 0, 1, 100, 100 });
    rig.runConstant (1.0f, 1.0f, 512);
    rig.dsp().reset();
    rig.set (P::LevelPanAmt, 50.0f);
    const auto out = rig.runConstant (1.0f, 1.0f, 512);
    // This is the first sample of the new input to come out. A gliding amount would still leave it
    // close to 0 here.
    EXPECT_EQ (out.left[(std::size_t) rig.latency()], 0.25f) << "taken at once";
    EXPECT_EQ (out.left.back(), 0.25f);
}

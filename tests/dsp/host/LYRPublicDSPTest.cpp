/*
 * Checks the host by running signals through a rig around a fake engine of chosen latency and
 * gain, and comparing the output with a delayed, scaled or faded copy of the input computed here.
 * Parameter changes are scheduled by sample position or made in a callback that gets the block's
 * start and the engine. The engine's gain separates the two paths: at 0 the output is the dry
 * path's share alone, at 0.5 the dry signal stands out by its level. Delay, fade and gain state
 * stays in a rig from one render to the next, so tests that need a fresh start build a new rig or
 * reset the host. Steady stretches are compared exactly, points inside fades and glides within a
 * small tolerance.
 */
#include "dsp/host/HostRig.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace
{
constexpr unsigned int power = LYRPublicDSP::masterOnOff;
constexpr unsigned int inputDb = LYRPublicDSP::inputGainDb;
constexpr unsigned int outputDb = LYRPublicDSP::outputGainDb;

Signal stereoNoise (std::size_t n)
{
    return { noise (n, 1), noise (n, 2) };
}

// With a value of 1 the output can be read directly as the gain or fade weight applied to each
// sample.
Signal constant (unsigned int channels, std::size_t n, float value)
{
    return Signal (channels, std::vector<float> (n, value));
}

// The nominal gain, computed in double: 20 dB gives 10, 6 dB about 1.995. It serves checks with a
// tolerance; exact checks use a float expression instead, because the two can differ in the last
// bits.
double dbToGain (double db)
{
    return std::pow (10.0, db / 20.0);
}

// x delayed by d samples (zeros before), scaled by g.
std::vector<float> delayed (const std::vector<float>& x, std::size_t d, float g = 1.0f)
{
    // The result keeps the length of x, so the last d samples of x drop out. If d is at least that
    // length, the loop does not run and the result is silence.
    std::vector<float> y (x.size(), 0.0f);
    // With d = 5, y[5] is g * x[0] and y[0] to y[4] stay 0.
    for (std::size_t k = d; k < x.size(); ++k)
        y[k] = g * x[k - d];
    return y;
}
} // namespace

//==============================================================================
// Building

struct RefusedConfig
{
    // Becomes the suffix of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* what;
    int blockSize;
    double sampleRate;
    // The expected error without its "LYRPublicDSP: " prefix, which the test adds.
    const char* because;
};

class RefusedConfiguration : public testing::TestWithParam<RefusedConfig>
{
};

// A bad configuration must be reported the same way on each route: create() returns a result that
// tests false and carries the text, problem() gives that same text, and the constructor throws
// std::invalid_argument.
TEST_P (RefusedConfiguration, IsRefusedBeforeAnEngineIsBuilt)
{
    const auto& c = GetParam();
    const auto config = HostRig::makeConfig (c.blockSize, 2, 2, c.sampleRate);
    int enginesBuilt = 0;
    // Counts its calls, so the last check proves that neither create() nor the constructor got as
    // far as building an engine.
    const LYRPublicDSP::EngineFactory factory = [&] (const LYRAbstractDSP::HostConfig& hc) {
        ++enginesBuilt;
        return std::make_shared<FakeEngine> (hc, 0, 1.0f);
    };

    const auto made = LYRPublicDSP::create (config, factory);
    EXPECT_FALSE (made);
    EXPECT_EQ (made.error, std::string ("LYRPublicDSP: ") + c.because);
    EXPECT_EQ (LYRPublicDSP::problem (config), made.error);
    EXPECT_THROW (LYRPublicDSP (config, factory), std::invalid_argument);
    EXPECT_EQ (enginesBuilt, 0);
}

// The values sit at and beyond the limits. NaN needs its own case because a plain "rate <= 0" test
// is false for it, and infinity because it is above 0 and yet not finite.
INSTANTIATE_TEST_SUITE_P (
    Configurations, RefusedConfiguration,
    testing::Values (RefusedConfig { "blockSizeZero", 0, 48000.0, "the block size must be at least 1 sample" },
                     RefusedConfig { "blockSizeNegative", -64, 48000.0, "the block size must be at least 1 sample" },
                     RefusedConfig { "rateZero", 64, 0.0, "the sample rate must be a finite number of Hz above 0" },
                     RefusedConfig { "rateNegative", 64, -48000.0,
                                     "the sample rate must be a finite number of Hz above 0" },
                     RefusedConfig { "rateNaN", 64, std::nan (""),
                                     "the sample rate must be a finite number of Hz above 0" },
                     RefusedConfig { "rateInfinite", 64, INFINITY,
                                     "the sample rate must be a finite number of Hz above 0" }),
    [] (const auto& info) { return std::string (info.param.what); });

// Here the configuration is valid and the factory is at fault: it returns null, is itself empty,
// or builds an engine the host cannot use. An exception thrown inside the factory must not escape
// from create(); its text becomes the error as it stands, without the host's prefix.
TEST (LYRPublicDSP, RefusesEnginesThatDoNotFit)
{
    const auto config = HostRig::makeConfig (64, 2, 2);
    struct Case
    {
        LYRPublicDSP::EngineFactory factory;
        std::string error;
    };
    // clang-format off
    const Case cases[] = {
        { [] (const auto&) { return std::shared_ptr<LYRAbstractDSP>(); }, "LYRPublicDSP: no engine was built" },
        { {}, "LYRPublicDSP: no engine was built" },
        { [] (const auto& c) { return std::make_shared<FakeEngine> (c, 0, 1.0f, 27); },
          "LYRPublicDSP: the engine has fewer than 28 parameter records" },
        { [] (const auto& c)
          {
              // Only the block size differs, 32 instead of 64, so one mismatched field is enough
              // for a refusal.
              auto other = c;
              other.blockSize = c.blockSize / 2;
              return std::make_shared<FakeEngine> (other, 0, 1.0f);
          },
          "LYRPublicDSP: the engine was built for another configuration" },
        { [] (const auto& c) { return std::make_shared<FakeEngine> (c, -3, 1.0f); },
          "LYRPublicDSP: the engine reports a negative latency" },
        { [] (const auto&) -> std::shared_ptr<LYRAbstractDSP> { throw std::runtime_error ("engine: no memory"); },
          "engine: no memory" },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        const auto made = LYRPublicDSP::create (config, c.factory);
        EXPECT_FALSE (made) << c.error;
        EXPECT_EQ (made.error, c.error);
    }
}

// A host starts on the processed side, which is what a crossfade state of true means, with both
// gains at a factor of 1. The single engine reset belongs to building; the reset test further down
// counts on from it.
TEST (LYRPublicDSP, BuildsResetsTheEngineAndReportsItsLatency)
{
    HostRig rig (64, 2, 2, 5, 1.0f);
    EXPECT_EQ (rig.host->getReportedLatencySamples(), 5);
    EXPECT_EQ (rig.host->getLatencySamples(), 5);
    EXPECT_EQ (rig.engine->resets, 1);
    EXPECT_TRUE (rig.host->getBypass().getCrossfade().getState());
    EXPECT_EQ (rig.host->getInputGain().getOutput(), 1.0f);
    EXPECT_EQ (rig.host->getOutputGain().getOutput(), 1.0f);
}

//==============================================================================
// Signal path

// Powered on at 0 dB the host passes the engine's output untouched.
TEST (LYRPublicDSP, PoweredOnAtZeroDecibelsIsTheEngineOutputExactly)
{
    // Halving a float of ordinary size is exact, so the whole output can be compared without a
    // tolerance. The five samples of delay are the engine's own; the host must add none.
    HostRig rig (64, 2, 2, 5, 0.5f);
    const auto in = stereoNoise (2000);
    const auto out = rig.render (in, 64);
    for (unsigned int c = 0; c < 2; ++c)
        EXPECT_EQ (out[c], delayed (in[c], 5, 0.5f)) << "channel " << c;
}

struct BypassCase
{
    // Samples of delay the engine reports, which the dry path has to match.
    int latency;
    // Samples per process() call, which may exceed the 64 the host was prepared for.
    std::size_t hostBlock;
};

class PoweredOff : public testing::TestWithParam<BypassCase>
{
};

// Off from the first block the switch is immediate, and the output is the
// input delayed by exactly the reported latency, whatever the host's blocks
// (shorter, equal or longer than the prepared 64) and the latency (none,
// short, one block, several blocks).
TEST_P (PoweredOff, OutputIsTheInputDelayedByTheReportedLatency)
{
    const auto [latency, hostBlock] = GetParam();
    HostRig rig (64, 2, 2, latency, 0.5f);
    const auto in = stereoNoise (3000);
    // The engine halves its signal, so any of it left in the output would show against the dry
    // input at full level.
    const auto out = rig.render (in, hostBlock, setAt (0, power, 0.0f));
    ASSERT_EQ (rig.host->getReportedLatencySamples(), latency);
    for (unsigned int c = 0; c < 2; ++c)
        EXPECT_EQ (out[c], delayed (in[c], (std::size_t) latency)) << "channel " << c;
    // Even with host blocks of 200 or 1000 samples the engine must not get more than it was
    // prepared for.
    EXPECT_LE (rig.engine->largestBlock, 64u);
}

INSTANTIATE_TEST_SUITE_P (LatenciesAndBlocks, PoweredOff,
                          testing::Values (BypassCase { 0, 64 }, BypassCase { 5, 64 }, BypassCase { 5, 1 },
                                           BypassCase { 5, 7 }, BypassCase { 5, 200 }, BypassCase { 64, 64 },
                                           BypassCase { 300, 37 }, BypassCase { 300, 1000 }));

TEST (LYRPublicDSP, MonoInputFeedsEveryChannelOfAStereoConfiguration)
{
    // The 256 samples make four blocks, and lastInput holds just the last of them, hence the
    // comparison from sample 192. Power goes off at 128, so the second half is a mix of engine and
    // dry signal and the equality of the outputs covers both paths.
    HostRig rig (64, 2, 2, 5, 1.0f);
    const auto mono = noise (256, 3);
    const auto out = rig.render ({ mono }, 64, setAt (128, power, 0.0f));

    // The engine saw the mono signal on both of its inputs...
    for (unsigned int c = 0; c < 2; ++c)
        EXPECT_TRUE (std::equal (mono.begin() + 192, mono.end(), rig.engine->lastInput[c].begin()));
    // ... and the bypass delays it into both outputs.
    EXPECT_EQ (out[0], out[1]);
}

TEST (LYRPublicDSP, MonoConfigurationFansOutToStereoOutput)
{
    HostRig rig (64, 1, 2, 5, 1.0f);
    const auto mono = noise (3000, 4);
    const auto out = rig.render ({ mono }, 64, setAt (0, power, 0.0f));
    EXPECT_EQ (out[0], delayed (mono, 5));
    EXPECT_EQ (out[1], delayed (mono, 5));
}

// Missing host channels neither crash nor replay old samples: an input the
// host does not provide is silent, an output it does not provide is dropped.
TEST (LYRPublicDSP, HostWithFewerChannelsThanConfigured)
{
    // The first render leaves noise in the host's and the engine's buffers, so old samples would
    // be heard if a missing input were not cleared. The latency is 0 because a delayed tail of
    // that noise would otherwise be legitimate output.
    HostRig rig (64, 2, 2, 0, 1.0f);
    rig.render (stereoNoise (64), 64);

    LYRChannelArray<float> noInput (0);
    // Filled with 9 so that an output the host failed to write cannot pass for silence.
    std::vector<float> left (64, 9.0f);
    LYRChannelArray<float> oneOutput (1);
    oneOutput.setChannelPointer (0, left.data());
    rig.host->process (noInput, oneOutput, 64, false);

    EXPECT_TRUE (std::all_of (left.begin(), left.end(), [] (float v) { return v == 0.0f; }));
    EXPECT_TRUE (std::all_of (rig.engine->lastInput[1].begin(), rig.engine->lastInput[1].end(),
                              [] (float v) { return v == 0.0f; }));
}

// Configurations without an input or an output bus, or mono in and out, run
// through bypass fades without touching memory they do not own.
TEST (LYRPublicDSP, RunsWithAnyChannelCounts)
{
    // Pairs of input and output channel counts.
    const unsigned int counts[][2] = { { 0, 2 }, { 2, 0 }, { 1, 1 }, { 0, 0 } };
    for (const auto& [in, out] : counts)
    {
        HostRig rig (64, in, out, 5, 1.0f);
        // Without input channels the signal is empty and cannot tell the rig how long to render.
        rig.lengthWithoutInput = 4000;
        const auto input = Signal (in, noise (4000));
        // Host blocks of 100 run as pieces of 64 and 36. The fade that starts at 300 lasts 2400
        // samples and ends at 2700, so the comparison from 3000 on sees only the dry path. The -3
        // dB output gain must be gone by then.
        const auto output = rig.render (input, 100, both (setAt (0, outputDb, -3.0f), setAt (300, power, 0.0f)));
        ASSERT_EQ (output.size(), out);
        for (const auto& ch : output)
            ASSERT_EQ (ch.size(), 4000u);

        // After the fade: the dry input, delayed (silence without an input).
        const auto dry = in == 0 ? std::vector<float> (4000, 0.0f) : delayed (input[0], 5);
        for (const auto& ch : output)
            EXPECT_TRUE (std::equal (ch.begin() + 3000, ch.end(), dry.begin() + 3000))
                << in << " in, " << out << " out";
    }
}

TEST (LYRPublicDSP, InPlaceHostBuffersGiveTheSameOutput)
{
    // In place, writing the output overwrites the input, so the host has to save the dry samples
    // first. With power off at 640 the fade would last until about 3040, past the end of the 3000
    // samples, so from there on the output depends on both paths.
    const auto in = stereoNoise (3000);
    const auto schedule =
        both (setAt (640, power, 0.0f), both (setAt (0, inputDb, 6.0f), setAt (0, outputDb, -3.0f)));

    // Equal to, shorter and longer than the prepared 64; a block of 500 runs as seven pieces of 64
    // and one of 52.
    for (std::size_t hostBlock : { 64u, 50u, 500u })
    {
        // Two rigs, because a second render through the same one would start from the state the
        // first left behind.
        HostRig separate (64, 2, 2, 5, 0.5f);
        HostRig inPlace (64, 2, 2, 5, 0.5f);
        const auto expected = separate.render (in, hostBlock, schedule);
        const auto actual = inPlace.render (in, hostBlock, schedule, HostRig::InPlace::yes);
        EXPECT_EQ (actual, expected) << "host blocks of " << hostBlock;
    }
}

// A host block longer than the prepared size runs in pieces of at most that
// size, exactly as if the host had split it.
TEST (LYRPublicDSP, LongHostBlocksRunInPiecesOfThePreparedSize)
{
    const auto in = stereoNoise (2000);
    const auto schedule =
        both (setAt (0, inputDb, 9.0f), both (setAt (1000, power, 0.0f), setAt (1000, outputDb, -6.0f)));

    // 15 * 64 + 40 = 1000, so the split host's blocks end where the other host has to cut its long
    // block. The changes at 1000 fall on a block start for both.
    std::vector<std::size_t> piecesOf1000 (15, 64);
    piecesOf1000.push_back (40);

    HostRig split (64, 2, 2, 5, 0.5f);
    HostRig whole (64, 2, 2, 5, 0.5f);
    const auto expected = split.render (in, piecesOf1000, schedule);
    const auto actual = whole.render (in, 1000, schedule);

    EXPECT_EQ (actual, expected);
    // Equal output alone would not prove the cutting, since an engine given 1000 samples at once
    // could produce the same result.
    EXPECT_EQ (whole.engine->largestBlock, 64u);
}

// The channel pointers are not set here, so process() has to return before it uses them. The call
// count shows that not even the engine's flag update runs.
TEST (LYRPublicDSP, ZeroSamplesDoNothing)
{
    HostRig rig (64, 2, 2, 5, 1.0f);
    rig.engine->forgetCalls();
    LYRChannelArray<float> none (2);
    rig.host->process (none, none, 0, false);
    EXPECT_EQ (rig.engine->numCalls, 0u);
}

//==============================================================================
// Per-block protocol and denormals

TEST (LYRPublicDSP, RunsTheEngineProtocolPerPieceWithChangesInTheFirst)
{
    HostRig rig (64, 2, 2, 0, 1.0f);
    rig.render (stereoNoise (64), 64);
    // Drops the calls of the first render, so the counts below belong to the second one alone.
    rig.engine->forgetCalls();

    // 150 samples run as pieces of 64, 64 and 22.
    rig.render (stereoNoise (150), 150, setAt (0, power, 0.0f));

    using Call = FakeEngine::Call;
    // The order matters: clearChanges comes last, so the engine can still see a change while it
    // processes the first piece, and the later pieces no longer see it. Three pieces of four calls
    // give the 12 expected.
    const Call piece[] = { Call::updateFlags, Call::process, Call::postProcess, Call::clearChanges };
    ASSERT_EQ (rig.engine->numCalls, 12u);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ (rig.engine->calls[i], piece[i % 4]) << "call " << i;
    EXPECT_EQ (rig.engine->lastBlock, 22u);
    ASSERT_EQ (rig.engine->numProcessCalls, 3u);
    EXPECT_TRUE (rig.engine->powerChanged[0]);
    EXPECT_FALSE (rig.engine->powerChanged[1]);
    EXPECT_FALSE (rig.engine->powerChanged[2]);
    EXPECT_FALSE (rig.engine->getParameter (power).changed);
}

TEST (LYRPublicDSP, FlushesDenormalsInsideTheBlockAndRestoresTheCallersState)
{
    HostRig rig (64, 2, 2, 5, 1.0f);
    // Bits 15 and 6 of the SSE control register: flush denormal results to zero, and treat
    // denormal inputs as zero.
    constexpr unsigned int dazFtz = 0x8040;
    const unsigned int before = _mm_getcsr();

    // Both bits are cleared first. If the caller already had them set, the test could not tell
    // whether the host sets them or puts them back.
    _mm_setcsr (before & ~dazFtz);
    rig.render (stereoNoise (200), 200);
    const unsigned int after = _mm_getcsr();
    // Restored before the checks, so that a failure does not leave the thread in a changed state
    // for later tests.
    _mm_setcsr (before);

    EXPECT_EQ (rig.engine->csrInProcess & dazFtz, dazFtz);
    EXPECT_EQ (after, before & ~dazFtz);
}

//==============================================================================
// Power fades

// DC input 1 and a silent engine make the output the bypass weight itself.
TEST (LYRPublicDSP, PowerOffAndOnFadeOver50Milliseconds)
{
    HostRig rig (64, 2, 2, 5, 0.0f);
    // Both switches fall on block starts (16 * 64 and 100 * 64). The first fade ends at 3424, well
    // before power returns at 6400, so the two do not overlap.
    const std::size_t off = 1024, on = 6400, length = 10000;
    const auto out = rig.render (constant (2, length, 1.0f), 64,
                                 both (setAt (off, power, 0.0f), setAt (on, power, 1.0f)));

    for (const auto& ch : out)
    {
        for (std::size_t k = 0; k < off; ++k)
            ASSERT_EQ (ch[k], 0.0f) << k;
        // 2400 samples are 50 ms at 48 kHz. The tolerance covers float rounding inside the fade;
        // the stretches around it must be exactly 0 or 1.
        for (std::size_t k = 0; k < 2400; ++k)
            ASSERT_NEAR (ch[off + k], fadeWeight (k, 2400), 2e-6) << k;
        for (std::size_t k = off + 2400; k < on; ++k)
            ASSERT_EQ (ch[k], 1.0f) << k;
        for (std::size_t k = 0; k < 2400; ++k)
            ASSERT_NEAR (ch[on + k], 1.0 - fadeWeight (k, 2400), 2e-6) << k;
        for (std::size_t k = on + 2400; k < length; ++k)
            ASSERT_EQ (ch[k], 0.0f) << k;
    }
}

// While processed and steady only the last samples of each block are kept
// for the dry path: a fade to dry after a long steady stretch still mixes in
// exactly the delayed input, also after host blocks shorter than the delay.
TEST (LYRPublicDSP, AFadeAfterASteadyStretchMixesInTheExactlyDelayedInput)
{
    constexpr std::size_t latency = 5, fade = 2400, length = 6000;
    const auto input = stereoNoise (length);
    // The second pattern has blocks of 3, 2 and 1 samples, fewer than the delay of 5. There the
    // kept history has to be put together from several blocks, and keeping only the latest block
    // would lose samples the fade needs.
    for (const auto& blocks : { std::vector<std::size_t> { 64 }, std::vector<std::size_t> { 3, 2, 64, 1 } })
    {
        HostRig rig (64, 2, 2, int (latency), 0.0f);
        std::size_t off = 0;
        const auto out = rig.render (input, blocks, [&off] (std::size_t start, LYRAbstractDSP& engine) {
            // Power goes off once, at the first block start from 1400 on, and that position is
            // noted for the checks. With blocks of 64 it is 1408.
            if (off == 0 && start >= 1400)
            {
                off = start;
                engine.setParameter (power, 0.0f);
            }
        });
        // Without a noted position the ranges below would be measured from sample 0 and mean
        // nothing.
        ASSERT_GT (off, 0u);

        for (std::size_t c = 0; c < 2; ++c)
        {
            const auto dry = delayed (input[c], latency);
            for (std::size_t k = 0; k < off; ++k)
                ASSERT_EQ (out[c][k], 0.0f) << k;
            for (std::size_t k = 0; k < fade; ++k)
                ASSERT_NEAR (out[c][off + k], fadeWeight (k, fade) * dry[off + k], 2e-6) << blocks.size() << " " << k;
            for (std::size_t k = off + fade; k < length; ++k)
                ASSERT_EQ (out[c][k], dry[k]) << blocks.size() << " " << k;
        }
    }
}

// Off, then on again 640 samples later: the fade to dry completes, and then
// a full fade back to processed follows, without a jump anywhere.
TEST (LYRPublicDSP, PowerBackOnDuringAFadeCompletesItThenFadesBack)
{
    // The first fade runs from 1024 to 3424, and power returns at 1664, in the middle of it.
    HostRig rig (64, 2, 2, 5, 0.0f);
    const std::size_t off = 1024;
    const auto out = rig.render (constant (2, 9000, 1.0f), 64,
                                 both (setAt (off, power, 0.0f), setAt (off + 640, power, 1.0f)));
    const auto& ch = out[0];

    for (std::size_t k = 0; k < 2400; ++k)
        ASSERT_NEAR (ch[off + k], fadeWeight (k, 2400), 2e-6) << k;
    EXPECT_EQ (ch[off + 2399], 1.0f);

    // Looks for the first sample below 1 instead of assuming where the second fade begins.
    const auto fallStart = std::find_if (ch.begin() + off + 2400, ch.end(), [] (float v) { return v < 1.0f; });
    const auto silent = std::find (fallStart, ch.end(), 0.0f);
    // Also catches a signal that stays at 1, since both searches then end at the end of the
    // channel.
    ASSERT_NE (silent, ch.end());
    // The fade has 2400 samples, of which the first is already below 1 and the last is 0, so they
    // lie 2399 apart.
    EXPECT_EQ (silent - fallStart, 2399);
    // Each step must fall strictly, so a jump back up or a plateau would fail.
    for (auto k = fallStart; k + 1 != silent; ++k)
        ASSERT_LT (*(k + 1), *k) << "step " << (k - fallStart);
    EXPECT_TRUE (std::all_of (silent, ch.end(), [] (float v) { return v == 0.0f; }));
    EXPECT_TRUE (rig.host->getBypass().getCrossfade().getState());
}

//==============================================================================
// Gains

struct GainGlide
{
    const char* what;
    unsigned int record;
    float db;
    // Expected length of the glide from 0 dB to db.
    std::size_t samples;
};

class GainGlides : public testing::TestWithParam<GainGlide>
{
};

// Gains glide in dB along the smoothstep curve: 50 ms per 12 dB, never less
// than 12.5 ms (600 samples at 48 kHz); halfway through, half the dB.
TEST_P (GainGlides, GlideInDecibels)
{
    const auto& g = GetParam();
    HostRig rig (64, 2, 2, 0, 1.0f);
    // The move must come after the first block, because a new host takes its first gains at once
    // and would not glide.
    const std::size_t start = 640;
    const auto out = rig.render (constant (2, start + g.samples + 1000, 1.0f), 64, setAt (start, g.record, g.db));
    const auto& ch = out[1];

    // The factor is ln(10) / 20, so this is the same gain as 10^(db / 20), in float arithmetic
    // precise enough to be compared exactly with the settled output.
    const float final = std::exp (g.db * 0.115129255f);
    for (std::size_t k = 0; k < start; ++k)
        ASSERT_EQ (ch[k], 1.0f);
    EXPECT_NE (ch[start + g.samples * 99 / 100], final); // not ended long before
    for (std::size_t k = start + g.samples - 1; k < ch.size(); ++k)
        ASSERT_EQ (ch[k], final) << k;

    // For 12 dB over 2400 samples this is the 1200th sample of the glide, where the gain must be
    // that of 6 dB, about 1.995. A glide in linear gain would be near 2.49 there.
    EXPECT_NEAR (ch[start + g.samples / 2 - 1], dbToGain (g.db / 2), 1e-5);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR (ch[start + k], dbToGain (g.db * fadeWeight (k, g.samples)), 1e-5);
}

// 50 ms per 12 dB is 200 samples per dB: 12 dB takes 2400, -24 dB takes 4800 and -6 dB takes 1200.
// 1 dB would take 200 and is raised to the minimum of 600, which 3 dB meets exactly.
INSTANTIATE_TEST_SUITE_P (
    Moves, GainGlides,
    testing::Values (GainGlide { "input12", LYRPublicDSP::inputGainDb, 12.0f, 2400 },
                     GainGlide { "inputMinimum", LYRPublicDSP::inputGainDb, 1.0f, 600 },
                     GainGlide { "inputDown24", LYRPublicDSP::inputGainDb, -24.0f, 4800 },
                     GainGlide { "outputDown6", LYRPublicDSP::outputGainDb, -6.0f, 1200 },
                     GainGlide { "outputUp3", LYRPublicDSP::outputGainDb, 3.0f, 600 }),
    [] (const auto& info) { return std::string (info.param.what); });

// While off the input gain is held at 0 dB; switching on glides it to its
// value over 50 ms per 12 dB.
TEST (LYRPublicDSP, InputGainIsHeldWhileOff)
{
    HostRig rig (64, 2, 2, 0, 1.0f);
    const std::size_t on = 3200;
    // What the engine received, so that the input gain can be checked even while the output is
    // dry.
    std::vector<float> seen;
    const auto out = rig.render (constant (2, 8000, 1.0f), 64,
                                 [&] (std::size_t start, LYRAbstractDSP& e) {
                                     if (start == 0)
                                     {
                                         e.setParameter (power, 0.0f);
                                         e.setParameter (inputDb, 12.0f);
                                     }
                                     if (start == on)
                                         e.setParameter (power, 1.0f);
                                     // The callback runs before its block is processed, so
                                     // lastInput still holds the previous block, and at start 0
                                     // there is none. seen[k] is therefore the engine's input at
                                     // sample k. The final block is not collected, but the glide
                                     // ends at 5600, long before it.
                                     if (start > 0)
                                         seen.insert (seen.end(), rig.engine->lastInput[0].begin(),
                                                      rig.engine->lastInput[0].end());
                                 });

    for (std::size_t k = 0; k < on; ++k)
        ASSERT_EQ (seen[k], 1.0f) << k;
    EXPECT_NEAR (seen[on + 1199], dbToGain (6.0), 1e-5);
    EXPECT_NEAR (seen[on + 2399], dbToGain (12.0), 1e-5);
    EXPECT_TRUE (std::is_sorted (seen.begin() + on, seen.begin() + on + 2400));
    EXPECT_EQ (out[0].back(), std::exp (12.0f * 0.115129255f)); // on, at full gain
}

TEST (LYRPublicDSP, OutputGainFollowsThePower)
{
    // The gain is set for the first block and so applies without a glide. Sample 3199 is the last
    // one before power goes off. The glide back to 0 dB then takes 1200 samples and the fade 2400,
    // so both are over by 5600.
    HostRig rig (64, 2, 2, 0, 1.0f);
    const auto out = rig.render (constant (2, 6000, 1.0f), 64,
                                 both (setAt (0, outputDb, -6.0f), setAt (3200, power, 0.0f)));
    EXPECT_EQ (out[0][3199], std::exp (-6.0f * 0.115129255f));
    // getCurrent() is in dB, unlike getOutput(), which is a linear factor.
    EXPECT_EQ (rig.host->getOutputGain().getCurrent(), 0.0f); // glided to 0 dB when switched off
    EXPECT_EQ (out[0].back(), 1.0f);                          // the dry input
}

// A newly built host plays the gains it is given in its first block from
// their first sample, as after a reset: no glide in from 0 dB.
TEST (LYRPublicDSP, ANewHostPlaysItsFirstGainsFromTheFirstSample)
{
    struct FirstGain
    {
        unsigned int record;
        float db;
    };
    for (const auto& [record, db] : { FirstGain { outputDb, -30.0f }, FirstGain { outputDb, 12.0f },
                                      FirstGain { inputDb, -30.0f }, FirstGain { inputDb, 6.0f } })
    {
        // Each case needs its own host, because only the first block after building or a reset
        // takes a gain without gliding.
        HostRig rig (64, 2, 2, 0, 1.0f);
        const auto out = rig.render (constant (2, 640, 1.0f), 64, setAt (0, record, db));
        const float gain = std::exp (db * 0.115129255f);
        for (const auto& channel : out)
            for (std::size_t k = 0; k < channel.size(); ++k)
                ASSERT_EQ (channel[k], gain) << "record " << record << " at " << db << " dB, sample " << k;
    }
}

//==============================================================================
// Reset

// After a reset the next gain targets and power change are taken at once,
// and the dry delay starts from silence.
TEST (LYRPublicDSP, ResetTakesTheNextTargetsAtOnceAndClearsTheDryDelay)
{
    // The noise fills the dry delay, so anything the reset failed to clear would show in the first
    // five output samples.
    HostRig rig (64, 2, 2, 5, 1.0f);
    rig.render (stereoNoise (640), 64);
    rig.host->reset();
    // One reset from building the host and one from the call above.
    EXPECT_EQ (rig.engine->resets, 2);

    const auto in = constant (2, 640, 1.0f);
    const auto out = rig.render (in, 64,
                                 [&] (std::size_t start, LYRAbstractDSP& e) {
                                     if (start == 0)
                                     {
                                         // The 6 dB are set while power goes off, so the input
                                         // gain stays at 0 dB for now. The value remains in the
                                         // engine's record and is used after the next reset.
                                         e.setParameter (inputDb, 6.0f);
                                         e.setParameter (power, 0.0f);
                                     }
                                 });
    EXPECT_EQ (out[0], delayed (in[0], 5));                  // switched at once, from a silent ring
    EXPECT_EQ (rig.host->getInputGain().getCurrent(), 0.0f); // off: held at 0 dB, taken at once
    EXPECT_FALSE (rig.host->getInputGain().isEasing());

    rig.host->reset();
    rig.render (in, 64, setAt (0, power, 1.0f));
    // A glide of 6 dB would take 1200 samples, more than the 640 rendered, so it would still be
    // running here if the gain had not been taken at once.
    EXPECT_FALSE (rig.host->getInputGain().isEasing());
    EXPECT_EQ (rig.host->getInputGain().getCurrent(), 6.0f);
    EXPECT_EQ (rig.engine->lastInput[0][0], std::exp (6.0f * 0.115129255f));
}

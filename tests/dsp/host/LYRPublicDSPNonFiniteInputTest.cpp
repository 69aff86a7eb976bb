// The DSP host with the product's panner engine, fed samples that are not
// finite numbers (NaN, +inf, -inf), as hosts and upstream plug-ins sometimes
// deliver them: the output stays finite and plays on as if the host had
// delivered silence there. Finite input reaches the engine bit for bit.

#include "dsp/engine/LYR0417DSP.h"
#include "dsp/host/HostRig.h"
#include "product/KilnParameterIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
using KilnParam::Index;

constexpr int blockSize = 256;
constexpr double sampleRate = 48000.0;

/** The methods switched on, with their amounts. */
struct MethodCase
{
    const char* name;
    std::vector<Index> switchedOn;
};

const MethodCase methodCases[] = {
    { "LevelPan", { KilnParam::LevelPanOnOff } },
    { "DelayPan", { KilnParam::DelayPanOnOff } },
    { "SpectralPan", { KilnParam::SpectralPanOnOff } },
    { "PhasePan", { KilnParam::PhasePanOnOff } },
    { "EveryMethod",
      { KilnParam::LevelPanOnOff, KilnParam::DelayPanOnOff, KilnParam::SpectralPanOnOff, KilnParam::PhasePanOnOff } },
};

struct BadSample
{
    const char* name;
    float value;
};

const BadSample badSamples[] = {
    { "NaN", std::numeric_limits<float>::quiet_NaN() },
    { "PlusInfinity", std::numeric_limits<float>::infinity() },
    { "MinusInfinity", -std::numeric_limits<float>::infinity() },
};

/** A host around the real engine, panned halfway right with the case's
    methods on at full amount and a +6 dB input gain. */
std::shared_ptr<LYRPublicDSP> makeHost (const MethodCase& methods)
{
    auto made = LYRPublicDSP::create (HostRig::makeConfig (blockSize, 2, 2, sampleRate),
                                      [] (const LYRAbstractDSP::HostConfig& c) {
                                          return std::make_shared<LYR0417DSP> (c, 0u);
                                      });
    if (! made)
        throw std::runtime_error (made.error);

    auto& engine = *made.host->getEngine();
    for (auto onOff : { KilnParam::LevelPanOnOff, KilnParam::DelayPanOnOff, KilnParam::SpectralPanOnOff,
                        KilnParam::PhasePanOnOff })
        engine.setParameter (onOff, 0.0f);
    for (auto onOff : methods.switchedOn)
        engine.setParameter (onOff, 1.0f);
    for (auto amount : { KilnParam::LevelPanAmt, KilnParam::DelayPanAmt, KilnParam::SpectralPanAmt,
                         KilnParam::PhasePanAmt })
        engine.setParameter (amount, 100.0f);
    engine.setParameter (KilnParam::MasterPan, 50.0f);
    engine.setParameter (KilnParam::PreprocessInputGain, 6.0f);
    return made.host;
}

/** Renders two tones through the host in blocks; `bad` (if any) replaces
    the left input at sample `at`. */
Signal render (LYRPublicDSP& host, std::size_t length, std::size_t at, const float* bad)
{
    Signal input (2, std::vector<float> (length));
    for (std::size_t k = 0; k < length; ++k)
    {
        input[0][k] = float (0.4 * std::sin (0.031 * double (k)));
        input[1][k] = float (0.3 * std::sin (0.017 * double (k)));
    }
    if (bad != nullptr)
        input[0][at] = *bad;

    Signal output (2, std::vector<float> (length));
    LYRChannelArray<float> inView (2), outView (2);
    for (std::size_t start = 0; start < length; start += blockSize)
    {
        for (unsigned int c = 0; c < 2; ++c)
        {
            inView.setChannelPointer (c, input[c].data() + start);
            outView.setChannelPointer (c, output[c].data() + start);
        }
        host.process (inView, outView, (unsigned int) blockSize, false);
    }
    return output;
}

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

class NonFiniteInput : public testing::TestWithParam<std::tuple<MethodCase, BadSample>>
{
};
} // namespace

// One bad sample in the middle of a block: that block and every later one are
// finite, and the output is exactly what silence at that sample gives.
TEST_P (NonFiniteInput, IsTakenAsSilenceAndLeavesNoTrace)
{
    const auto& [methods, bad] = GetParam();
    constexpr std::size_t length = 40 * blockSize;
    constexpr std::size_t at = 20 * blockSize + 100;

    auto withBad = makeHost (methods);
    auto withSilence = makeHost (methods);
    const float silence = 0.0f;
    const auto heard = render (*withBad, length, at, &bad.value);
    const auto expected = render (*withSilence, length, at, &silence);

    for (unsigned int c = 0; c < 2; ++c)
        for (std::size_t k = 0; k < length; ++k)
        {
            ASSERT_TRUE (std::isfinite (heard[c][k])) << "channel " << c << ", sample " << k;
            ASSERT_TRUE (sameBits (heard[c][k], expected[c][k])) << "channel " << c << ", sample " << k;
        }
}

INSTANTIATE_TEST_SUITE_P (MethodsAndSamples, NonFiniteInput,
                          testing::Combine (testing::ValuesIn (methodCases), testing::ValuesIn (badSamples)),
                          [] (const auto& info) {
                              return std::string (std::get<0> (info.param).name) + std::get<1> (info.param).name;
                          });

// Finite samples reach the engine unchanged, whatever their size, sign or
// class (the largest floats, the smallest denormal, negative zero).
TEST (LYRPublicDSPFiniteInput, ReachesTheEngineBitForBit)
{
    const float values[] = { std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(), -0.0f, 1e-30f, -0.5f };
    HostRig rig (8, 2, 2, 0, 1.0f);
    Signal input (2, std::vector<float> (std::size (values)));
    std::copy (std::begin (values), std::end (values), input[0].begin());
    std::copy (std::rbegin (values), std::rend (values), input[1].begin());

    rig.render (input, std::size (values));
    for (unsigned int c = 0; c < 2; ++c)
        for (std::size_t k = 0; k < std::size (values); ++k)
            EXPECT_TRUE (sameBits (rig.engine->lastInput[c][k], input[c][k])) << "channel " << c << ", sample " << k;
}

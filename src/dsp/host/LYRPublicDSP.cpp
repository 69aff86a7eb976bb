/*
 * Runs an engine on blocks of bounded size: process cuts the host's block into pieces, copies each
 * into fullInput, aims output at the host's memory and calls processBlock. The main and sidechain
 * inputs are views into fullInput, so the input gain works in place on the copy and leaves the
 * host's input alone. Within a piece the order matters: gain and power targets come from the
 * parameters' changed flags, the dry signal is captured before the input gain and mixed in after
 * the output gain, and the flags are cleared last.
 */
#include "dsp/host/LYRPublicDSP.h"

#include "vector/LYRDenormals.h"
#include "vector/LYRTierChoice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
constexpr float gainRangeDb = 12.0f;
constexpr double gainStepDbPerSecond = 240.0; // 12 dB in 50 ms
constexpr float minimumGlideFraction = 0.25f;

std::unique_ptr<LYREasingFloat<float>> makeGain (const LYRAbstractDSP::HostConfig& config)
{
    // The registry is null, so nothing resets these gains on its own; LYRPublicDSP::reset has to
    // call each of them.
    auto gain = std::make_unique<LYREasingFloat<float>> (
        LYRAudioBase::Config { config.blockSize, config.sampleRate, nullptr, 1 });
    gain->range = gainRangeDb;
    // The step is in dB per sample: at 48000 Hz it is 240 / 48000 = 0.005 dB, so 12 dB takes 2400
    // samples, or 50 ms.
    gain->maximumStep = float (gainStepDbPerSecond / config.sampleRate);
    gain->addTransform (LYREasingFloat<float>::decibelsToGain);
    gain->refreshOutput(); // 0 dB: gain 1
    // The first targets (the stored gains) are taken at once, as the engine
    // takes its own first values: a new host never glides in from 0 dB.
    gain->snapNext = true;
    return gain;
}

/** Advances gain by n and multiplies every channel by it: per sample while it
    glides, by its constant otherwise, not at all when that is exactly 1. */
void applyGain (LYREasingFloat<float>& gain, LYRChannelArray<float>& channels, unsigned int n)
{
    // Advanced once per piece and not once per channel, so all channels follow the same curve. It
    // must come before isEasing and getOutput are read, here and later in mayAmplify.
    gain.advance (n);
    const auto& tier = vLYR_tier();

    if (gain.isEasing())
    {
        for (unsigned int c = 0; c < channels.getNumChannels(); ++c)
            tier.vMul (gain.getBuffer(), channels[c], n);
        return;
    }

    const float constant = gain.getOutput();
    if (constant == 1.0f)
        return;
    for (unsigned int c = 0; c < channels.getNumChannels(); ++c)
        tier.vsMul (channels[c], constant, channels[c], n);
}

/** Copies n samples (from and to may be the same), each one that is not a
    finite number (NaN, +inf, -inf) replaced by 0: one such sample would stay
    in the engine's recursive filters for good. Finite samples are copied bit
    for bit; the loop compiles to a few vector instructions per 4 or 8
    samples. */
void copyFinite (const float* from, float* to, unsigned int n) noexcept
{
    // An infinity is above the largest float and NaN fails every ordered comparison, so one test
    // catches both. This needs IEEE comparisons: a build that lets the compiler assume finite math
    // could drop it.
    constexpr float largest = std::numeric_limits<float>::max();
    for (unsigned int k = 0; k < n; ++k)
    {
        const float x = from[k];
        to[k] = std::abs (x) <= largest ? x : 0.0f; // false for NaN
    }
}

/** Whether the gain, as last advanced, amplifies anywhere in the block: then
    a finite sample near the float limit may have become infinite. */
bool mayAmplify (const LYREasingFloat<float>& gain)
{
    // A glide counts as amplifying even if it stays below 1; that costs one extra pass over the
    // samples but never misses a peak inside the glide.
    return gain.isEasing() || gain.getOutput() > 1.0f;
}

std::string withPrefix (std::string_view why)
{
    return "LYRPublicDSP: " + std::string (why);
}
}

//==============================================================================
std::string LYRPublicDSP::problem (const HostConfig& config)
{
    const auto why = config.problem();
    return why.empty() ? std::string() : withPrefix (why);
}

// The null test must stay first, since the later ones call into the engine. The result is empty
// when the engine fits.
std::string LYRPublicDSP::engineProblem (const HostConfig& config, const LYRAbstractDSP* dsp)
{
    if (dsp == nullptr)
        return withPrefix ("no engine was built");
    if (! (dsp->getHostConfig() == config))
        return withPrefix ("the engine was built for another configuration");
    // updateTargets reads record 27 without a check of its own, so at least 28 records must exist.
    if (dsp->getNumParameters() < minimumParameterCount)
        return withPrefix ("the engine has fewer than 28 parameter records");
    if (dsp->getLatencySamples() < 0 || dsp->getReportedLatencySamples() < 0)
        return withPrefix ("the engine reports a negative latency");
    return {};
}

LYRPublicDSP::Creation LYRPublicDSP::create (const HostConfig& config, const EngineFactory& makeEngine)
{
    // Tested before the try block so that a refused configuration returns its reason without an
    // exception; the constructor repeats the test for callers that use it directly.
    if (auto why = problem (config); ! why.empty())
        return { nullptr, std::move (why) };

    try
    {
        return { std::make_shared<LYRPublicDSP> (config, makeEngine), {} };
    }
    catch (const std::bad_alloc&)
    {
        // std::bad_alloc derives from std::exception, so this handler must stay ahead of the
        // general one to give its own text.
        return { nullptr, withPrefix ("out of memory for the configuration's buffers") };
    }
    catch (const std::exception& e)
    {
        return { nullptr, e.what() };
    }
    catch (...)
    {
        return { nullptr, withPrefix ("the engine could not be built") };
    }
}

LYRPublicDSP::LYRPublicDSP (const HostConfig& config, const EngineFactory& makeEngine)
    : hostConfig (config)
{
    if (auto why = problem (config); ! why.empty())
        throw std::invalid_argument (why);
    // Calling an empty std::function would throw std::bad_function_call; this gives the caller a
    // readable reason instead.
    if (! makeEngine)
        throw std::invalid_argument (withPrefix ("no engine was built"));

    engine = makeEngine (hostConfig);
    if (auto why = engineProblem (hostConfig, engine.get()); ! why.empty())
        throw std::invalid_argument (why);
    engine->reset();

    const int engineLatency = engine->getLatencySamples();
    latencySamples.exchange (engine->getReportedLatencySamples());
    reportedLatencySamples.exchange (engine->getReportedLatencySamples());

    const unsigned int blockSize = (unsigned int) hostConfig.blockSize;
    const unsigned int numInputs = hostConfig.numInputChannels;
    const unsigned int numSidechains = hostConfig.numSidechainChannels;
    const unsigned int numOutputs = hostConfig.numOutputChannels;

    fullInput = LYRChannelArray<float> (numInputs + numSidechains);
    fullInput.allocate (blockSize);
    // Gets no samples of its own: its channel pointers start at spareOutput and pointOutput aims
    // them anew for each piece.
    output = LYRChannelArray<float> (numOutputs);
    spareOutput = LYRChannelArray<float> (numOutputs);
    spareOutput.allocate (blockSize);
    for (unsigned int c = 0; c < numOutputs; ++c)
        output.setChannelPointer (c, spareOutput[c]);
    // Main channels come first in fullInput: with 2 inputs and 2 sidechain channels, the main view
    // covers channels 0 and 1 and the sidechain view 2 and 3.
    mainInput = LYRChannelArray<float>::view (fullInput, 0, numInputs);
    if (numSidechains > 0)
        sidechainInput = LYRChannelArray<float>::view (fullInput, numInputs, numInputs + numSidechains);

    // The bypass sizes its dry ring for the larger latency but reads it at the reported one: with
    // 64 and 100 samples, the ring holds blockSize + 100 and the dry signal comes 100 late.
    bypass = std::make_unique<LYRBypass> (numOutputs, engineLatency, reportedLatencySamples.load(),
                                          hostConfig.blockSize, hostConfig.sampleRate);
    inputGain = makeGain (hostConfig);
    outputGain = makeGain (hostConfig);
}

LYRPublicDSP::~LYRPublicDSP() = default;

//==============================================================================
void LYRPublicDSP::reset()
{
    bypass->reset();
    inputGain->reset();
    outputGain->reset();
    engine->reset();
}

void LYRPublicDSP::process (const LYRChannelArray<float>& input, LYRChannelArray<float>& hostOutput,
                            unsigned int numSamples, bool sidechainActive) noexcept
{
    if (numSamples == 0)
        return;

    vLYR_dazftzSentry denormalsFlushed;

    // Hosts may deliver more than they announced: every buffer here holds one
    // configured block, so longer blocks run in pieces.
    const unsigned int blockSize = (unsigned int) hostConfig.blockSize;
    // With a block size of 512, 1200 samples run as pieces of 512, 512 and 176. The loop advances
    // because the constructor refuses a block size below 1.
    for (unsigned int offset = 0; offset < numSamples; offset += blockSize)
    {
        const unsigned int n = std::min (blockSize, numSamples - offset);
        // The copy comes before anything is written at this offset, so a host buffer used for both
        // input and output is read before it is overwritten.
        copyInput (input, offset, n, sidechainActive);
        pointOutput (hostOutput, offset);
        processBlock (n, sidechainActive);
    }
}

void LYRPublicDSP::copyInput (const LYRChannelArray<float>& input, unsigned int offset, unsigned int n,
                              bool sidechainActive)
{
    const unsigned int hostChannels = input.getNumChannels();
    // With the sidechain inactive only the main channels are filled. The sidechain part of
    // fullInput keeps its earlier samples, and processBlock passes the same flag to the engine
    // along with the view.
    const bool mainOnly = hostConfig.numSidechainChannels > 0 && ! sidechainActive;
    const unsigned int channels = mainOnly ? hostConfig.numInputChannels : fullInput.getNumChannels();
    const bool fanOut = hostChannels == 1 && ! mainOnly;

    for (unsigned int c = 0; c < channels; ++c)
    {
        const unsigned int source = fanOut ? 0 : c;
        const float* from = source < hostChannels ? input[source] : nullptr;
        float* to = fullInput[c];

        if (from == nullptr)
            std::fill_n (to, n, 0.0f); // never replay an old block
        else
            copyFinite (from + offset, to, n);
    }
}

void LYRPublicDSP::pointOutput (LYRChannelArray<float>& hostOutput, unsigned int offset)
{
    const unsigned int hostChannels = hostOutput.getNumChannels();
    for (unsigned int c = 0; c < output.getNumChannels(); ++c)
    {
        float* to = c < hostChannels ? hostOutput[c] : nullptr;
        // Only the host pointer moves by offset. spareOutput holds a single block, so each piece
        // writes it from the start.
        output.setChannelPointer (c, to != nullptr ? to + offset : spareOutput[c]);
    }
}

void LYRPublicDSP::updateTargets()
{
    const auto& power = engine->getParameter (masterOnOff);
    const auto& inputDb = engine->getParameter (inputGainDb);
    const auto& outputDb = engine->getParameter (outputGainDb);
    // Used as a factor on the dB values, so it must be 0 or 1: with 6 dB set, power off gives a
    // target of 0 * 6 = 0 dB, which is gain 1 and not silence.
    const float on = power.value;

    if (power.changed)
    {
        bypass->request (on != 0.0f);
        inputGain->setTarget (on * inputDb.value, minimumGlideFraction);
    }
    else if (inputDb.changed)
    {
        // While the power is off this sets 0 dB again; the new value is picked up by the power
        // branch when it comes back on.
        inputGain->setTarget (on * inputDb.value, minimumGlideFraction);
    }

    if (outputDb.changed || power.changed)
        outputGain->setTarget (outputDb.value * on, minimumGlideFraction);
}

void LYRPublicDSP::processBlock (unsigned int n, bool sidechainActive)
{
    // Must precede capture: a power change requested here makes capture keep the whole block,
    // which the fade that update may start will read.
    updateTargets();
    bypass->capture (mainInput, n);
    bypass->update (n);
    engine->updateFlags();

    applyGain (*inputGain, mainInput, n);
    // A finite 2e38 doubled by about 6 dB passes the float limit of roughly 3.4e38 and becomes
    // infinite, so the samples are filtered again in place before the engine sees them.
    if (mayAmplify (*inputGain))
        for (unsigned int c = 0; c < mainInput.getNumChannels(); ++c)
            copyFinite (mainInput[c], mainInput[c], n);
    engine->process (mainInput, output, sidechainInput ? &*sidechainInput : nullptr, n, sidechainActive);
    engine->postProcess (output, n);
    applyGain (*outputGain, output, n);

    // Comes after the output gain, so the dry signal is heard without either gain.
    bypass->mix (output, n);
    // Stays last: flags still set when the next piece starts would make updateTargets request the
    // fade and set the targets again.
    engine->clearChanges();
}

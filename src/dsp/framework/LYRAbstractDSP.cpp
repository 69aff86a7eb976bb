/*
 * Holds the bookkeeping an engine needs around its block work: validated sizes, change-tracked
 * parameters, transport state, latency and child engines. The constructor turns a host
 * configuration into processing sizes and into configs that share one reset registry. Before a
 * block, the setters store values and raise flags; updateFlags then acts on them, and clearChanges
 * lowers them once the block has been processed. Flags gather until that last call, so it has to
 * follow each block. Transport calls, updateFlags, clearChanges and reset handle this object first
 * and then recurse into the children.
 */
#include "dsp/framework/LYRAbstractDSP.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace
{
// Kept as long long so that the limit checks compare in 64 bits and cannot wrap themselves.
constexpr long long maxCount = std::numeric_limits<int>::max();

unsigned int effectiveFactor (unsigned int factor)
{
    return std::max (factor, 1u);
}
}

//==============================================================================
std::string_view LYRAbstractDSP::HostConfig::problem (unsigned int factor) const
{
    if (blockSize < 1)
        return "the block size must be at least 1 sample";
    // NaN <= 0.0 is false, so without isfinite a NaN rate would pass.
    if (! std::isfinite (sampleRate) || sampleRate <= 0.0)
        return "the sample rate must be a finite number of Hz above 0";
    // Example: 65536 x 32768 = 2147483648, one above the limit. With a block size of at least 1,
    // passing also proves that the factor fits an int, which the constructor's casts rely on.
    if ((long long) blockSize * effectiveFactor (factor) > maxCount)
        return "the block size times the oversampling factor is too large";
    if (! std::isfinite (sampleRate * effectiveFactor (factor)))
        return "the sample rate times the oversampling factor is too large";
    // The sum is widened first; in unsigned arithmetic two huge counts could wrap round to a small
    // one.
    if (numInputChannels > maxCount || numOutputChannels > maxCount
        || (long long) numInputChannels + numSidechainChannels > maxCount)
        return "there are too many channels";
    return {};
}

//==============================================================================
void LYRAbstractDSP::EdgeRecord::update (bool value)
{
    if (firstUpdate)
    {
        // A start value is no edge: changed is set, but started and stopped stay as they are.
        current = previous = value;
        changed = true;
        firstUpdate = false;
        return;
    }

    if (value != current)
    {
        const bool old = current;
        previous = old;
        current = value;
        // Edges accumulate over the block: false, true, false leaves both started and stopped set,
        // with current false and previous true.
        started = started || (! old && value);
        stopped = stopped || (old && ! value);
        changed = true;
    }
}

void LYRAbstractDSP::EdgeRecord::clearChanges()
{
    changed = false;
    started = false;
    stopped = false;
    previous = current;
}

//==============================================================================
LYRAbstractDSP::LYRAbstractDSP (const HostConfig& configuration, unsigned int factor,
                                std::span<const float> parameterDefaults, unsigned int numExtraValues,
                                unsigned int numMeterSlots, ParameterTransform snap, ParameterTransform normalise)
    : hostConfig (configuration),
      snapTransform (std::move (snap)),
      normaliseTransform (std::move (normalise))
{
    // Must come before the sizes are computed, since the int multiplication below could otherwise
    // overflow.
    if (const auto why = configuration.problem (factor); ! why.empty())
        throw std::invalid_argument ("LYRAbstractDSP: " + std::string (why));

    const int scale = (int) effectiveFactor (factor);
    processingBlockSize = configuration.blockSize * scale;
    processingSampleRate = configuration.sampleRate * scale;
    numInputChannels = configuration.numInputChannels;
    numOutputChannels = configuration.numOutputChannels;
    numSidechainChannels = configuration.numSidechainChannels;
    oversampling = factor;
    // Factor 0 must not reach the division. Example: 512 samples at 48000 Hz with factor 4 give
    // 2048 at 192000, and dividing returns 512 at 48000.
    hostBlockSize = factor != 0 ? processingBlockSize / (int) factor : processingBlockSize;
    hostSampleRate = factor != 0 ? processingSampleRate / factor : configuration.sampleRate;

    numParameters = (unsigned int) parameterDefaults.size();
    parameters.reserve (numParameters);
    // Records start as changed, so the first block takes up the defaults without any edge.
    for (const float defaultValue : parameterDefaults)
        parameters.push_back ({ defaultValue, defaultValue, true, false, false, false });

    // Has to exist before the configs below, which each take a share of it.
    resetter = std::make_shared<LYRResetter>();
    const int channels = (int) std::max (numInputChannels, numOutputChannels);
    config = { processingBlockSize, processingSampleRate, resetter, channels };
    inputConfig = { processingBlockSize, processingSampleRate, resetter, (int) numInputChannels };
    monoConfig = { processingBlockSize, processingSampleRate, resetter, 1 };
    stereoConfig = { processingBlockSize, processingSampleRate, resetter, 2 };
    hostRateConfig = { hostBlockSize, hostSampleRate, resetter, channels };

    extraValues.assign (numExtraValues, 0.0f);
    meterMessaging = std::make_shared<MeterMessaging> (numMeterSlots);

    playState.changed = true;
    meterEnabled.changed = true;
}

LYRAbstractDSP::~LYRAbstractDSP() = default;

//==============================================================================
void LYRAbstractDSP::process64 (const LYRChannelArray<double>&, LYRChannelArray<double>&,
                                const LYRChannelArray<double>*, unsigned int, bool)
{
    throw std::runtime_error ("Unimplemented 64-bit process function!");
}

void LYRAbstractDSP::postProcess (LYRChannelArray<float>&, unsigned int) {}

void LYRAbstractDSP::onLinkedParameterChanged (unsigned int, unsigned int) {}

void LYRAbstractDSP::onPlaybackStart() {}

void LYRAbstractDSP::reset()
{
    for (auto& record : parameters)
        record.changed = true;
    resetter->resetAll();
    // Runs even while the start hook is suspended; only updateFlags looks at that switch.
    onPlaybackStart();
    for (auto& child : children)
        child->reset();
}

int LYRAbstractDSP::getLatencySamples() const
{
    int total = ownLatency;
    for (const auto& child : children)
        total += child->getLatencySamples();
    return total;
}

int LYRAbstractDSP::getReportedLatencySamples() const
{
    int total = ownLatency;
    for (const auto& child : children)
        total += child->getReportedLatencySamples();
    return total;
}

void LYRAbstractDSP::declareLatency (int samples)
{
    // A separate flag, so that a first declaration of 0 samples also blocks later ones.
    if (latencyDeclared)
        return;
    ownLatency = samples;
    latencyDeclared = true;
}

void LYRAbstractDSP::addChild (std::shared_ptr<LYRAbstractDSP> child)
{
    // Dropping null here lets every loop over the children dereference without a check.
    if (child != nullptr)
        children.push_back (std::move (child));
}

//==============================================================================
void LYRAbstractDSP::setParameter (unsigned int index, float value, Snap snap)
{
    if (index >= numParameters)
        return;

    ParameterState& record = parameters[index];
    // Compares the value as handed over. An equal one returns before the jump test, so a waiting
    // jump stays armed.
    if (value == record.value)
        return;

    if (snap == Snap::yes)
        value = snapTransform (index, value);

    if (record.jump)
    {
        record.previous = record.value = value;
        record.changed = true;
        record.jump = false;
        return;
    }

    // Snapping can land on the stored value: with 3 stored, 3.2 snapped to 3 is no change.
    // Standing after the jump branch, this test cannot keep a jump from being used up.
    if (snap == Snap::yes && value == record.value)
        return;

    const float old = record.value;
    record.previous = old;
    record.value = value;
    // Example: 0.2, then 0.8, then 0.5 within one block leaves rose and fell both set, previous
    // 0.8 and value 0.5.
    record.rose = record.rose || value > old;
    record.fell = record.fell || old > value;
    record.changed = true;
}

void LYRAbstractDSP::setTempoAndPosition (double ppq, double beatsPerMinute)
{
    // Has to be compared before bpm is overwritten. Each call replaces the flag rather than adding
    // to it.
    tempoChanged = beatsPerMinute != bpm;
    ppqPosition = ppq;
    bpm = beatsPerMinute;
    for (auto& child : children)
        child->setTempoAndPosition (ppq, beatsPerMinute);
}

void LYRAbstractDSP::setPlaying (bool isPlayingNow)
{
    playState.update (isPlayingNow);
    for (auto& child : children)
        child->setPlaying (isPlayingNow);
}

void LYRAbstractDSP::setTimeInSeconds (double seconds)
{
    timeInSeconds = seconds;
    for (auto& child : children)
        child->setTimeInSeconds (seconds);
}

void LYRAbstractDSP::setFrameRate (int frameRateCode)
{
    frameRate = frameRateCode;
    for (auto& child : children)
        child->setFrameRate (frameRateCode);
}

void LYRAbstractDSP::setSuspendStartHook (bool suspend)
{
    suspendStartHook = suspend;
    for (auto& child : children)
        child->setSuspendStartHook (suspend);
}

//==============================================================================
void LYRAbstractDSP::updateFlags()
{
    meterEnabled.update (meterMessaging != nullptr && meterMessaging->isEnabled());

    // Tests changed with current instead of started, so a start value of true fires the hook too.
    // Because changed stays set until clearChanges, a second updateFlags in the same block would
    // fire it again.
    if (playState.changed && playState.current && ! suspendStartHook)
        onPlaybackStart();

    for (auto& child : children)
        child->updateFlags();
}

void LYRAbstractDSP::clearChanges()
{
    // Leaves jump alone, because it waits for the next differing value, which may come many blocks
    // later.
    const auto clearRecord = [] (ParameterState& record) {
        record.changed = false;
        record.rose = false;
        record.fell = false;
        record.previous = record.value;
    };

    for (auto& record : parameters)
        clearRecord (record);
    for (auto& entry : extraParameters)
        clearRecord (entry.second);

    playState.clearChanges();
    meterEnabled.clearChanges();
    tempoChanged = false;

    for (auto& child : children)
        child->clearChanges();
}

void LYRAbstractDSP::sendToMeter (int meterId, const LYRChannelArray<float>& block, unsigned int n) noexcept
{
    if (meterMessaging != nullptr)
        meterMessaging->push (meterId, block, n, 0);
}

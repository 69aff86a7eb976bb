#pragma once

#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/framework/LYRAudioBase.h"
#include "dsp/framework/LYRResettable.h"
#include "dsp/meter/MeterMessaging.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

/** The abstract base of every DSP engine of the framework.

    An engine is built for one host configuration (HostConfig) and gets from
    this base:
    - one change-tracking record per parameter (ParameterState), fed by the
      processor before each block;
    - the host's transport state with edge detection (play state, tempo,
      position, time, frame rate) and the offline-rendering switch that
      suspends the playback-start hook;
    - the configurations its building blocks are built from (getConfig() and
      friends), all sharing one reset registry, so that reset() resets every
      block in the order it was built;
    - the meter transport that carries audio blocks to the editor;
    - latency bookkeeping (declareLatency, first declaration wins).

    Per-block protocol, driven by the DSP host on the audio thread:
    @code
    dsp.setParameter (i, value);   // for each handed-over value (records flags)
    dsp.setPlaying (...); dsp.setTempoAndPosition (...); ...
    dsp.updateFlags();
    dsp.process (input, output, nullptr, n, false);
    dsp.postProcess (output, n);
    dsp.clearChanges();
    @endcode
    Engines recompute their targets only for parameters whose `changed` flag is
    set in that block.

    Threads: construction, reset() and destruction outside the audio callback
    (the processor's preparation, under its engine lock); setParameter, the
    transport setters, updateFlags, process, postProcess and clearChanges on the
    audio thread. Nothing here is synchronised except the meter transport,
    whose enabled flag updateFlags reads atomically. Nothing on the audio path
    allocates, locks or throws. */
class LYRAbstractDSP
{
public:
    /** The host configuration an engine is built for. Two configurations are
        equal when every field is (the list element by element); the processor
        rebuilds its engine only when the configuration changes. */
    struct HostConfig
    {
        int blockSize = 0;                     ///< largest block the host delivers, in samples
        double sampleRate = 0.0;               ///< in Hz
        unsigned int numInputChannels = 0;     ///< main input bus
        unsigned int numOutputChannels = 0;    ///< main output bus
        unsigned int numSidechainChannels = 0; ///< side-chain input (0 in this product)
        int inputLayout = -1;                  ///< channel-layout index of the input bus
        int outputLayout = -1;                 ///< channel-layout index of the output bus
        int reservedLayout = -1;               ///< always -1; only compared
        std::vector<int> inputChannelTypes;    ///< type of each input channel, in bus order
        int wrapperType = 0;                   ///< plug-in format of the hosting client (0 unknown)

        bool operator== (const HostConfig&) const = default;

        /** Why no engine can be built for this configuration with the given
            oversampling factor (0 = none), as a sentence; empty when it can.
            Refused: a block size below 1, a sample rate that is not a finite
            number above 0, and sizes that overflow once multiplied by the
            factor or added up (block size x factor beyond a signed 32-bit
            count; a channel count, or input + side-chain channels, beyond
            one).
            The processor asks this before building an engine in prepareToPlay
            and keeps its current engine (or none) when it answers. */
        std::string_view problem (unsigned int factor = 0) const;

        bool isValid (unsigned int factor = 0) const { return problem (factor).empty(); }
    };

    /** The change-tracking record of one parameter. Several changes within a
        block accumulate `rose` and `fell`; `previous` is the value before the
        latest change of the block (and equals `value` after clearChanges). */
    struct ParameterState
    {
        float value = 0.0f;
        float previous = 0.0f;
        bool changed = false; ///< the value changed in this block
        bool jump = false;    ///< the next change is taken without an edge (previous = value)
        bool rose = false;    ///< some change in this block went up
        bool fell = false;    ///< some change in this block went down
    };

    /** Edge detection for a switch (play state, meter enabled). */
    struct EdgeRecord
    {
        bool current = false;
        bool previous = false;
        bool changed = false;
        bool firstUpdate = false; ///< the next update is taken as the start value
        bool started = false;     ///< went from false to true in this block
        bool stopped = false;     ///< went from true to false in this block

        void update (bool value);
        void clearChanges();
    };

    /** A parameter transform: (parameter index, plain value) -> value. */
    using ParameterTransform = std::function<float (unsigned int, float)>;

    /** Whether setParameter snaps the handed-over value first. */
    enum class Snap
    {
        no,
        yes
    };

    //==============================================================================
    /** Builds the base for config.
        @param factor            oversampling factor (0 = none; counts as 1 for sizes)
        @param parameterDefaults one default plain value per parameter, in index
                                 order (the engine takes them from its parameter
                                 records); their count is the parameter count
        @param numExtraValues    zeros in the extra-values list
        @param numMeterSlots     meter ids of the meter transport
        @param snapTransform     used by setParameter (..., Snap::yes)
        @param normaliseTransform plain value to 0..1, kept for owners
        Throws std::invalid_argument "LYRAbstractDSP: <problem>" when
        config.problem (factor) names one (the processor asks it first). */
    LYRAbstractDSP (const HostConfig& config, unsigned int factor, std::span<const float> parameterDefaults,
                    unsigned int numExtraValues, unsigned int numMeterSlots, ParameterTransform snapTransform,
                    ParameterTransform normaliseTransform);

    virtual ~LYRAbstractDSP();

    LYRAbstractDSP (const LYRAbstractDSP&) = delete;
    LYRAbstractDSP& operator= (const LYRAbstractDSP&) = delete;

    //==============================================================================
    /** Double-precision block: not implemented by this framework's engines;
        throws std::runtime_error "Unimplemented 64-bit process function!". */
    virtual void process64 (const LYRChannelArray<double>& input, LYRChannelArray<double>& output,
                            const LYRChannelArray<double>* sidechain, unsigned int n, bool sidechainActive);

    /** The engine's block work (audio thread): n samples (1 .. processing block
        size) from input to output. The side-chain is null when the
        configuration has none; the flag is handed through from the host. Must
        not allocate, lock or throw. */
    virtual void process (const LYRChannelArray<float>& input, LYRChannelArray<float>& output,
                          const LYRChannelArray<float>* sidechain, unsigned int n, bool sidechainActive) = 0;

    /** Called by the host after process(); empty here. */
    virtual void postProcess (LYRChannelArray<float>& output, unsigned int n);

    /** Marks every parameter record changed, as a new DSP's are, so that the
        next block takes every value afresh; resets every registered building
        block in registration order, calls onPlaybackStart(), then resets the
        children. Outside the audio callback. */
    virtual void reset();

    /** A linked parameter changed (called by the parameter objects); empty here. */
    virtual void onLinkedParameterChanged (unsigned int targetParameter, unsigned int sourceParameter);

    /** Own latency plus the children's, in samples. */
    virtual int getLatencySamples() const;

    /** Own latency plus the children's reported latencies, in samples. */
    virtual int getReportedLatencySamples() const;

    /** Before process(): takes the meter transport's enabled flag into the
        meter edge record, calls onPlaybackStart() when playback has just
        started (unless the start hook is suspended), then the children. */
    virtual void updateFlags();

    /** After the block: clears every parameter's changed, rose and fell
        (keeping jump) and sets previous = value; clears the transport edges;
        then the children. */
    virtual void clearChanges();

    /** Hook for playback starts and resets; empty here. */
    virtual void onPlaybackStart();

    //==============================================================================
    /** Hands over a parameter's value (audio thread). An equal value changes
        nothing; with Snap::yes the value is snapped first (an empty snap
        transform throws std::bad_function_call). A record marked `jump` takes
        the value without an edge. Otherwise previous = old value, value = v,
        rose / fell accumulate, changed is set. An index outside the parameter
        list is ignored. */
    void setParameter (unsigned int index, float value, Snap snap = Snap::no);

    /** Tempo (beats per minute) and position (quarter notes); tempoChanged is
        set when the tempo differs from the last one. Then the children. */
    void setTempoAndPosition (double ppq, double bpm);

    /** Play state with edge detection. Then the children. */
    void setPlaying (bool isPlaying);

    void setTimeInSeconds (double seconds);
    void setFrameRate (int frameRateCode);

    /** Offline rendering: onPlaybackStart is not called on play starts while set. */
    void setSuspendStartHook (bool suspend);

    //==============================================================================
    const HostConfig& getHostConfig() const { return hostConfig; }
    int getProcessingBlockSize() const { return processingBlockSize; }
    double getProcessingSampleRate() const { return processingSampleRate; }
    int getHostBlockSize() const { return hostBlockSize; }
    double getHostSampleRate() const { return hostSampleRate; }
    unsigned int getOversampling() const { return oversampling; }
    unsigned int getNumInputChannels() const { return numInputChannels; }
    unsigned int getNumOutputChannels() const { return numOutputChannels; }
    unsigned int getNumSidechainChannels() const { return numSidechainChannels; }

    unsigned int getNumParameters() const { return numParameters; }
    /** Parameter record i (unchecked; i < getNumParameters()). */
    const ParameterState& getParameter (unsigned int i) const { return parameters[i]; }
    const ParameterTransform& getNormaliseTransform() const { return normaliseTransform; }
    const ParameterTransform& getSnapTransform() const { return snapTransform; }

    /** Processing block size and rate, the registry, max (input, output) channels. */
    const LYRAudioBase::Config& getConfig() const { return config; }
    /** The same with the input channel count. */
    const LYRAudioBase::Config& getInputConfig() const { return inputConfig; }
    /** The same with 1 channel. */
    const LYRAudioBase::Config& getMonoConfig() const { return monoConfig; }
    /** The same with 2 channels. */
    const LYRAudioBase::Config& getStereoConfig() const { return stereoConfig; }
    /** Host block size and host rate, the registry, max (input, output) channels. */
    const LYRAudioBase::Config& getHostRateConfig() const { return hostRateConfig; }
    const std::shared_ptr<LYRResetter>& getResetter() const { return resetter; }

    /** The meter transport; the processor hands a weak reference to the editor. */
    const std::shared_ptr<MeterMessaging>& getMeterMessaging() const { return meterMessaging; }

    /** Pushes n samples of block into meter stream (meterId, 0) (audio thread;
        see MeterMessaging::push). Does nothing without a transport. */
    void sendToMeter (int meterId, const LYRChannelArray<float>& block, unsigned int n) noexcept;

    double getPpqPosition() const { return ppqPosition; }
    double getBpm() const { return bpm; }
    bool isTempoChanged() const { return tempoChanged; }
    bool isPlaying() const { return playState.current; }
    bool wasPlaying() const { return playState.previous; }
    bool isPlayingChanged() const { return playState.changed; }
    bool isPlayStarted() const { return playState.started; }
    bool isPlayStopped() const { return playState.stopped; }
    double getTimeInSeconds() const { return timeInSeconds; }
    int getFrameRate() const { return frameRate; }
    bool isStartHookSuspended() const { return suspendStartHook; }
    const EdgeRecord& getMeterEnabled() const { return meterEnabled; }

protected:
    /** Sets the DSP's own latency in samples; only the first call counts. */
    void declareLatency (int samples);

    /** Adds a child DSP: it receives the transport calls, updateFlags,
        clearChanges and reset after this one, and adds its latency. */
    void addChild (std::shared_ptr<LYRAbstractDSP> child);

    /** Extra records (keyed by any int), cleared with the parameters. */
    std::map<int, ParameterState>& getExtraParameters() { return extraParameters; }

    /** Extra values, zeros at construction. */
    std::vector<float>& getExtraValues() { return extraValues; }

    //==============================================================================
    // Parameter records, for engines: read value and changed in process().
    std::vector<ParameterState> parameters;

private:
    HostConfig hostConfig;
    int processingBlockSize = 0;
    double processingSampleRate = 0.0;
    unsigned int numInputChannels = 0;
    unsigned int numOutputChannels = 0;
    unsigned int numSidechainChannels = 0;
    unsigned int oversampling = 0;
    int hostBlockSize = 0;
    double hostSampleRate = 0.0;
    unsigned int numParameters = 0;
    ParameterTransform snapTransform;
    ParameterTransform normaliseTransform;
    std::shared_ptr<LYRResetter> resetter;
    LYRAudioBase::Config config;
    LYRAudioBase::Config inputConfig;
    LYRAudioBase::Config monoConfig;
    LYRAudioBase::Config stereoConfig;
    LYRAudioBase::Config hostRateConfig;
    std::vector<float> extraValues;
    std::shared_ptr<MeterMessaging> meterMessaging;
    int ownLatency = 0;
    bool latencyDeclared = false;
    double ppqPosition = 0.0;
    double bpm = 0.0;
    bool tempoChanged = true;
    EdgeRecord playState;
    double timeInSeconds = 0.0;
    int frameRate = 0;
    EdgeRecord meterEnabled;
    bool suspendStartHook = false;
    std::map<int, ParameterState> extraParameters;
    std::vector<std::shared_ptr<LYRAbstractDSP>> children;
};

#pragma once

#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/framework/LYRAbstractDSP.h"
#include "dsp/host/LYRBypass.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

/** The DSP host: the object through which the processor runs a DSP engine.

    Built for one host configuration, it builds the engine for it and, around
    every engine block, does the work common to all engines:
    - copies the host's input into its own aligned buffers (so in-place host
      buffers are safe), with every sample that is not a finite number (NaN,
      infinity) replaced by silence, so that none reaches the engine's
      recursive filters (also after an input gain above 0 dB);
    - input and output gain in dB, gliding (50 ms per 12 dB, at least 12.5 ms);
    - the crossfaded power bypass (50 ms), with the dry signal delayed by the
      engine's latency, so switching never shifts the signal in time;
    - the engine's per-block protocol: updateFlags, process, postProcess,
      clearChanges;
    - denormals flushed (DAZ/FTZ) for the block, the caller's state restored.

    It reads three of the engine's parameter records itself, which the engine
    leaves alone: masterOnOff (0, 1 on / 0 off), inputGainDb (26) and
    outputGainDb (27). Switching the power off glides both gains to 0 dB, so
    the input gain is held at 0 dB while off.

    Per block, on the audio thread:
    @code
    auto& dsp = *host->getEngine();
    dsp.setParameter (i, plainValue);    // every parameter; unchanged ones are ignored
    dsp.setPlaying (...);                // and the other transport setters
    host->process (inputView, outputView, numSamples, false);
    @endcode

    Blocks longer than the configuration's block size are processed in pieces
    of at most that size, each piece running the whole protocol (parameter
    changes take effect in the first piece).

    Building: create() refuses a configuration no engine can run (block size
    below 1, sample rate 0 or not finite, ...) and an engine that does not fit
    it, with a sentence saying why, instead of failing later on the audio
    thread.

    Threads: create, the constructor, reset and destruction outside the audio
    callback (the processor's preparation, under its engine lock); process,
    setPlaying and the engine's parameter and transport setters on the audio
    thread. getReportedLatencySamples from any thread.

    @see LYRAbstractDSP, LYRBypass, LYREasingFloat */
class LYRPublicDSP
{
public:
    using HostConfig = LYRAbstractDSP::HostConfig;

    /** Builds the engine for a configuration (outside the audio callback);
        may throw, and may return null, both of which the host reports. */
    using EngineFactory = std::function<std::shared_ptr<LYRAbstractDSP> (const HostConfig&)>;

    /** The engine's parameter records the host reads. */
    enum Parameter : unsigned int
    {
        masterOnOff = 0,
        inputGainDb = 26,
        outputGainDb = 27
    };

    /** Parameter records an engine must have for the host to read. */
    static constexpr unsigned int minimumParameterCount = outputGainDb + 1;

    /** What create() gives: a host, or why there is none. */
    struct Creation
    {
        std::shared_ptr<LYRPublicDSP> host; ///< null when refused
        std::string error;                  ///< "LYRPublicDSP: <why>" when refused, else empty

        explicit operator bool() const { return host != nullptr; }
    };

    //==============================================================================
    /** Builds a host for config with an engine from makeEngine; never throws.
        Refuses (host null, error set) when config.problem() names a problem
        (the engine is then not built), when the factory throws or returns no
        engine, or when the engine does not fit (see the constructor). */
    static Creation create (const HostConfig& config, const EngineFactory& makeEngine);

    /** Why config cannot be hosted, as "LYRPublicDSP: <why>"; empty when it can. */
    static std::string problem (const HostConfig& config);

    /** Builds the host: copies config, builds the engine with makeEngine and
        resets it, reads its latencies, allocates every buffer for
        config.blockSize samples, and starts processed (powered on) with both
        gains at 0 dB, their first targets to be taken at once (so the first
        block plays the gains it is given, without a glide from 0 dB).
        Throws std::invalid_argument "LYRPublicDSP: <why>" when config has a
        problem (before the factory is called), when the factory returns no
        engine, or when the engine was built for another configuration, has
        fewer than minimumParameterCount parameter records or reports a
        negative latency; passes on what the factory throws; throws
        std::bad_alloc when a buffer cannot be allocated. */
    LYRPublicDSP (const HostConfig& config, const EngineFactory& makeEngine);

    ~LYRPublicDSP();

    LYRPublicDSP (const LYRPublicDSP&) = delete;
    LYRPublicDSP& operator= (const LYRPublicDSP&) = delete;

    //==============================================================================
    /** Runs one host block of numSamples samples (audio thread).

        input: the host's input channels (a one-channel input feeds every input
        channel; otherwise channel by channel; input channels the host does
        not provide are silent; samples that are not finite numbers are
        taken as silence). output: the host's output channels; only the
        configuration's output channels are written, and missing or null ones
        are written to scratch and dropped. input and output may share memory
        (in-place host buffers). Any numSamples is taken: a block longer than
        the configuration's block size runs in pieces; 0 does nothing.
        Allocates nothing, takes no lock, throws nothing. */
    void process (const LYRChannelArray<float>& input, LYRChannelArray<float>& output, unsigned int numSamples,
                  bool sidechainActive) noexcept;

    /** Ends the gains' glides and a running power fade at their targets and
        arms their snap (the next targets are taken at once), clears the dry
        delay and resets the engine: what follows sounds as a new host given
        the same values would. Outside the audio callback. */
    void reset();

    /** Hands the play state to the engine (audio thread). */
    void setPlaying (bool isPlaying) { engine->setPlaying (isPlaying); }

    //==============================================================================
    /** The engine (never null): the processor hands parameter values and the
        transport to it, and its meter transport to the editor. */
    const std::shared_ptr<LYRAbstractDSP>& getEngine() const { return engine; }

    const HostConfig& getHostConfig() const { return hostConfig; }

    /** The engine's reported latency in samples, as read when the host was
        built (the same value as getReportedLatencySamples). */
    int getLatencySamples() const { return latencySamples.load(); }

    /** The latency to report to the host, in samples: the bypassed output is
        the input delayed by exactly this much. */
    int getReportedLatencySamples() const { return reportedLatencySamples.load(); }

    /** The bypass, for inspection (state, running fade). */
    const LYRBypass& getBypass() const { return *bypass; }

    const LYREasingFloat<float>& getInputGain() const { return *inputGain; }
    const LYREasingFloat<float>& getOutputGain() const { return *outputGain; }

private:
    static std::string engineProblem (const HostConfig& config, const LYRAbstractDSP* engine);

    void copyInput (const LYRChannelArray<float>& input, unsigned int offset, unsigned int n, bool sidechainActive);
    void pointOutput (LYRChannelArray<float>& output, unsigned int offset);
    void processBlock (unsigned int n, bool sidechainActive);
    void updateTargets();

    HostConfig hostConfig;
    std::atomic<int> latencySamples { 0 };
    std::atomic<int> reportedLatencySamples { 0 };
    std::shared_ptr<LYRAbstractDSP> engine;
    LYRChannelArray<float> fullInput;
    LYRChannelArray<float> mainInput;
    std::optional<LYRChannelArray<float>> sidechainInput;
    LYRChannelArray<float> output;
    LYRChannelArray<float> spareOutput; // for output channels the host does not provide
    std::unique_ptr<LYRBypass> bypass;
    std::unique_ptr<LYREasingFloat<float>> inputGain;
    std::unique_ptr<LYREasingFloat<float>> outputGain;
};

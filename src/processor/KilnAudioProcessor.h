#pragma once

#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/framework/LYRAbstractDSP.h"
#include "model/KilnUndoManager.h"
#include "processor/AudioParamsForUI.h"
#include "processor/KilnAudioParameter.h"
#include "processor/KilnLockFreeAsyncUpdateQueue.h"
#include "processor/KilnSignals.h"
#include "processor/LYRLockFreeQueue.h"
#include "processor/LYRTripleBuffer.h"
#include "product/LYRChecked.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class LYRPublicDSP;

namespace juce
{
class KilnAudioProcessorEditor;

/** The object the host talks to: owns the parameters, the engine host, the
    plug-in state and the hand-offs between threads of one plug-in instance.

    Threads. The host calls prepareToPlay, reset and the state functions from
    the message thread or, on Linux, from threads of its own; they are
    serialised by hostCallMutex. processBlock runs on the audio thread and
    takes no lock: the host never prepares and processes at the same time, and
    the audio thread reads the engine host through an atomic pointer. */
class KilnAudioProcessor final : public AudioProcessor,
                                 public KilnSignals::Trackable
{
public:
    static constexpr int numParameters = 28;

    /** Whether the host bypasses the plug-in for the current block. */
    enum BypassState
    {
        hostBypassed = 0,
        active = 1
    };

    using EditorJob = std::function<void (KilnAudioProcessorEditor*)>;
    using ProcessorJob = std::function<void (KilnAudioProcessor*)>;

    KilnAudioProcessor();
    ~KilnAudioProcessor() override;

    //==============================================================================
    const String getName() const override;
    StringArray getAlternateDisplayNames() const override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override;
    AudioProcessorEditor* createEditor() override;
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const String getProgramName (int) override { return {}; }
    void changeProgramName (int, const String&) override {}
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void reset() override;
    void processBlock (AudioBuffer<float>& buffer, MidiBuffer& midi) override;

    void getStateInformation (MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    static AudioChannelSet channelSetForLayoutIndex (int index);
    static int layoutIndexForChannelSet (const AudioChannelSet& set);

    /** The host configuration prepareToPlay would build now. */
    LYRAbstractDSP::HostConfig describeHostConfig (double sampleRate, int blockSize) const;

    //==============================================================================
    KilnAudioParameter& getKilnParameter (int index) { return *parameters.at (size_t (index)); }
    const std::array<KilnAudioParameter*, numParameters>& getParameters() const { return parameters; }

    /** The current engine host (message thread; null before the first
        successful preparation). */
    std::shared_ptr<LYRPublicDSP> getEngineHost() const;

    /** Why the last preparation built no engine (empty when it did). */
    String getPreparationProblem() const;

    KilnUndoManager& getUndoManager() { return undoManager; }

    //==============================================================================
    // Hand-offs between threads.

    LYRLockFreeQueue<KilnAudioProcessorEditor> editorTimerQueue;
    LYRLockFreeQueue<KilnAudioProcessorEditor> editorRenderQueue;
    LYRLockFreeQueue<KilnAudioProcessor> audioQueue;
    LYRTripleBuffer<AudioParamsForUI> uiParamsForTimer;
    LYRTripleBuffer<AudioParamsForUI> uiParamsForRender;

    KilnSignals::Signal<void()> midiMapChanged;

    std::atomic<bool> midiLearnActive { false };
    std::atomic<int> midiLearnTarget { -1 };

private:
    static BusesProperties defaultBuses();
    void createParameters();
    bool rebuildEngineHost (const LYRAbstractDSP::HostConfig& config);
    void publishConfiguration();
    void allocateChannelBuffers (const LYRAbstractDSP::HostConfig& config);
    void applyChannelLayoutRules (const LYRAbstractDSP::HostConfig& config);
    void handValuesToEngine (LYRAbstractDSP& engine, bool resetting);
    void drainAudioQueue();

    // The engine host; replaced under engineMutex, read by the audio thread
    // through activeEngineHost.
    std::shared_ptr<LYRPublicDSP> engineHost;
    std::atomic<LYRPublicDSP*> activeEngineHost { nullptr };
    mutable std::mutex engineMutex;

    // Serialises the host's non-audio calls, which Linux hosts may make from
    // threads of their own.
    mutable std::recursive_mutex hostCallMutex;
    String preparationProblem;

    std::unique_ptr<LYRChannelArray<float>> inputBuffer, outputBuffer;
    LYRChannelArray<float> inputView, outputView;

    std::array<KilnAudioParameter*, numParameters> parameters {};

    KilnUndoManager undoManager;
    // Still to come with the presets: the parameter manager (records each
    // gesture as an undo step) and the preset controller (factory and user
    // presets, the default preset that seeds the parameters' reset values).

    std::array<LYRChecked<float>, numParameters> currentValues {};
    LYRChecked<BypassState> bypassState;

    KilnLockFreeAsyncUpdateQueue asyncQueue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnAudioProcessor)
};
} // namespace juce

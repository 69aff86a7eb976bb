#pragma once

#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/framework/LYRAbstractDSP.h"
#include "core/undo/KilnSnapshotParameters.h"
#include "core/undo/KilnUndoManager.h"
#include "processor/AudioParamsForUI.h"
#include "processor/parameters/KilnAudioParameter.h"
#include "processor/parameters/KilnParameterChangeSet.h"
#include "processor/KilnCPUUsage.h"
#include "processor/KilnHostData.h"
#include "processor/KilnInstanceServices.h"
#include "processor/KilnLockFreeAsyncUpdateQueue.h"
#include "processor/midi/KilnMidiChangeSource.h"
#include "processor/midi/KilnMidiMap.h"
#include "processor/midi/KilnMidiMapSource.h"
#include "processor/midi/KilnParameterChanges.h"
#include "processor/state/KilnPluginState.h"
#include "processor/state/KilnSavedState.h"
#include "core/signals/KilnSignals.h"
#include "core/concurrency/LYRLockFreeQueue.h"
#include "core/concurrency/LYRTripleBuffer.h"
#include "core/types/LYRChecked.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class ForgeDrawingJSON;
class LYRPublicDSP;

namespace juce
{
class KilnAudioProcessorEditor;

/** The object the host talks to: owns the parameters, the engine host, the
    plug-in state and the hand-offs between threads of one plug-in instance.

    Threads. The host calls prepareToPlay and the state functions from the
    message thread or, on Linux, from threads of its own; they are serialised
    by hostCallMutex. processBlock runs on the audio thread inside the
    callback lock (getCallbackLock()) that JUCE's wrappers hold around every
    block, and takes no other lock. Whatever a block uses that a host thread
    replaces (the engine host, the block buffers, the excluded values, the
    audio thread's job ring) is replaced under that same lock, built before
    and destroyed after it, so a host that prepares while it processes never
    pulls anything from under a block. reset() takes only the callback lock:
    the VST3 wrapper may call it on the audio thread, where it must never wait
    for a slow host call such as a state save. */
class KilnAudioProcessor final : public AudioProcessor, public KilnSignals::Trackable, private KilnMidiMapOwner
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

    /** The parameter changes a block's MIDI causes, at their sample positions. */
    using ParameterChanges = KilnParameterChanges;
    /** A processing-load record, shared with the editor. */
    using CPUUsage = KilnCPUUsage;

    /** MIDI learn bindings and decoded MIDI messages (KilnMidiMap.h). */
    using MidiMessageType = KilnMidiMessageType;
    using MidiMap = KilnMidiMap;
    using MidiEvent = KilnMidiEvent;
    using MidiParameterChange = KilnMidiParameterChange;
    /** The saved plug-in state besides the parameter values (KilnPluginState.h). */
    using KilnPluginState = ::juce::KilnPluginState;

    /** An instance with the services the factory builds (the plug-in's entry
        point passes its factory), or without presets when there is none. */
    explicit KilnAudioProcessor (KilnInstanceServicesFactory* servicesFactory = nullptr);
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
    /** The one program's name, the product's name: hosts list it (the VST3
        wrapper as its factory program, the LV2 bundle as its preset), and
        they need a name to show. */
    const String getProgramName (int) override;
    void changeProgramName (int, const String&) override {}
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void reset() override;
    void processBlock (AudioBuffer<float>& buffer, MidiBuffer& midi) override;
    /** The host bypasses the plug-in: the engine crossfades to its own
        latency-compensated bypass, whatever Master On/Off says. */
    void processBlockBypassed (AudioBuffer<float>& buffer, MidiBuffer& midi) override;

    /** Where block processing gets MIDI-driven parameter changes (null: none).
        Outside the audio callback; the source must outlive its use. */
    void setMidiChangeSource (KilnMidiChangeSource* source) noexcept;

    /** The load of the engine calls, measured each block while enabled. */
    const std::shared_ptr<CPUUsage>& getProcessingUsage() const noexcept { return processingUsage; }
    /** The load of the editor's render pass, which measures it. */
    const std::shared_ptr<CPUUsage>& getRenderUsage() const noexcept { return renderUsage; }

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

    /** The preset controller (null for an instance built without services). */
    std::shared_ptr<KilnPresetController> getPresetController() const { return presetController; }

    /** The parameter manager: undo of gestures and preset switches, the compare
        slots (null for an instance built without services). */
    KilnParameterManager* getParameterManager() const noexcept { return parameterManager.get(); }

    /** The 28 parameters as undo steps and the compare slots capture and set
        them (message thread). */
    KilnSnapshotParameters& getSnapshotParameters() noexcept { return snapshotParameters; }

    /** Slot of the preset controller's defaultPresetChanged (message thread):
        sets every parameter's reset value from the default preset, its stored
        value in plain units (rounded to the resolution, inside the range) or
        the table default where it stores none, or all 28 table defaults when
        there is no default preset; then tells the host that the parameter
        information changed. */
    void updateParameterDefaultsFromPreset();

    /** The plug-in state: last preset, version, locks, MIDI map, editor flags. */
    KilnPluginState& getPluginState() noexcept { return pluginState; }

    /** The user's language as a tag ("en", "pt-BR", "zh-TW"), read from the
        locale environment when the processor was built (KilnHostLanguage.h);
        the editor shows it when the Language preference is None. */
    const std::string& getLanguageText() const noexcept { return languageText; }
    /** Replaces the language text (message thread). */
    void setLanguageText (std::string text) { languageText = std::move (text); }

    /** The process-wide window drawing, taken once by the first editor and
        kept while the processor lives, so that reopening the editor does not
        parse it again (message thread; the type is the editor's). */
    std::once_flag sharedDrawingOnce;
    std::shared_ptr<ForgeDrawingJSON> sharedDrawing;

    //==============================================================================
    // MIDI map and MIDI learn.

    /** The change a MIDI event causes under a map for this processor's
        parameters (their own excluded values and ranges), or nothing. Audio
        thread; allocates nothing. */
    std::optional<MidiParameterChange> midiParameterChange (const MidiEvent& event, const MidiMap& map) const noexcept;

    /** MIDI learn (audio thread): binds the candidate's key to parameter
        `targetIndex` in `audioMidiMap` and queues a job that stores a copy of
        the whole map in the plug-in state on the message thread, then emits
        midiMapChanged; the job is dropped there when a saved state was loaded
        after the map it learned on (the loaded map wins). False, changing
        nothing, for a candidate or target that cannot be bound. Allocates the
        new entry and the copy (freed on the message thread); never throws. */
    bool learnMidiBinding (const MidiEvent& candidate, int targetIndex) noexcept override;

    /** Message thread: hands the plug-in state's MIDI map to the audio thread
        and emits midiMapChanged. Runs after every adopted saved state. */
    void midiMapUpdated();

    /** Message thread: queues a job that makes `map` the audio thread's map
        (dropped when the ring is full). The editor uses it after removing
        bindings from the stored map. */
    bool handMidiMapToAudioThread (MidiMap map);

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

    /** The audio thread's own copy of the MIDI map: read and written only
        there (jobs of audioQueue replace it). */
    MidiMap audioMidiMap;

private:
    /** The parameters by index, normalised, set with a notification to their listeners. */
    class SnapshotParameters final : public KilnSnapshotParameters
    {
    public:
        explicit SnapshotParameters (KilnAudioProcessor& owner) : processor (owner) {}
        int getNumParameters() const override { return numParameters; }
        float getNormalisedValue (int index) const override;
        void setNormalisedValueNotifying (int index, float value) override;

    private:
        KilnAudioProcessor& processor;
    };

    // KilnMidiMapOwner: what the MIDI source asks of its processor.
    bool isMidiLearnActive() const noexcept override { return midiLearnActive.load(); }
    int getMidiLearnTarget() const noexcept override { return midiLearnTarget.load(); }
    std::optional<MidiParameterChange> audioMidiParameterChange (const MidiEvent& event) const noexcept override
    {
        return midiParameterChange (event, audioMidiMap);
    }

    static BusesProperties defaultBuses();
    bool handMidiMapToAudioThread (MidiMap map, uint32_t statesAdopted);
    void storeLearnedMidiMap (const MidiMap& learned, uint32_t statesAdopted);
    void createParameters (const std::optional<KilnPresetDefaults::Values>& defaultPreset);
    bool rebuildEngineHost (const LYRAbstractDSP::HostConfig& config, bool nonRealtime);
    void publishConfiguration();
    void applyChannelLayoutRules (const LYRAbstractDSP::HostConfig& config);
    void clearExcludedValues();
    void handValuesToEngine (LYRAbstractDSP& engine, bool resetting);
    void drainAudioQueue();

    // Block processing (audio thread).
    void processBlockInternal (AudioBuffer<float>& buffer, MidiBuffer& midi, BypassState state);
    void runSubBlocks (LYRPublicDSP& host, AudioBuffer<float>& buffer, uint32_t numSamples);
    void prepareValuesForEngine (const LYRAbstractDSP::HostConfig& config, bool all) noexcept;
    void handPreparedValuesToEngine (LYRAbstractDSP& dsp) noexcept;
    void pointViewsAt (AudioBuffer<float>& buffer, uint32_t start) noexcept;
    void clearChannelsBeyondOutput (AudioBuffer<float>& buffer) noexcept;
    void notifyHostOfMidiChanges();
    void sendMidiChangesToHost();

    // Saved state (message thread or the host's threads).
    void applyLoadedValues (const std::array<KilnSavedState::LoadedValue, numParameters>& values);

    /** Views of the main buses' channels that point into the host's buffer
        sub-block by sub-block (audio thread). */
    struct BlockBuffers
    {
        explicit BlockBuffers (const LYRAbstractDSP::HostConfig& config);

        LYRChannelArray<float> inputView, outputView;
    };

    // The engine host; replaced under the callback lock (and engineMutex, for
    // getEngineHost), read by the audio thread through activeEngineHost.
    std::shared_ptr<LYRPublicDSP> engineHost;
    std::atomic<LYRPublicDSP*> activeEngineHost { nullptr };
    mutable std::mutex engineMutex;

    // Serialises the host's non-audio calls, which Linux hosts may make from
    // threads of their own. Never taken by reset() or on the audio thread.
    mutable std::recursive_mutex hostCallMutex;
    String preparationProblem;

    // Replaced with the engine host, under the callback lock.
    std::unique_ptr<BlockBuffers> blockBuffers;

    std::array<KilnAudioParameter*, numParameters> parameters {};

    KilnPluginState pluginState;
    KilnMidiMapSource midiMapSource { *this };

    KilnUndoManager undoManager;
    SnapshotParameters snapshotParameters { *this };

    // Built by the services factory; released in reverse order: the preset
    // controller, then the parameter manager, then the undo manager.
    KilnInstanceServices::ParameterManagerOwner parameterManager { nullptr, nullptr };
    KilnPresetDefaults* presetDefaults = nullptr;
    std::shared_ptr<KilnPresetController> presetController;
    KilnInstanceServices::EditorMaker editorMaker = nullptr;

    std::string languageText;

    std::array<LYRChecked<float>, numParameters> currentValues {};
    std::array<LYRChecked<float>, numParameters> previousValues {};
    // Bit i: currentValues[i] holds a value prepared for the engine (audio thread).
    uint32_t preparedIndices = 0;
    static_assert (uint32_t (numParameters) < KilnParameterChangeSet::capacity);
    static constexpr uint32_t allParameterBits = (uint32_t { 1 } << numParameters) - 1;
    LYRChecked<BypassState> bypassState;

    // Which parameter values the engine still needs: every parameter marks
    // its changes in valueChanges; a new engine host (set under the callback
    // lock) and a change of the host bypass need them all.
    KilnParameterChangeSet valueChanges;
    std::atomic<bool> engineNeedsAllValues { true };
    BypassState valuesBypassState = active; // audio thread only

    // Block processing's own state, reused every block.
    ParameterChanges blockChanges;
    std::atomic<KilnMidiChangeSource*> midiChangeSource { nullptr };
    KilnHostData hostData;
    std::shared_ptr<CPUUsage> processingUsage = std::make_shared<CPUUsage>();
    std::shared_ptr<CPUUsage> renderUsage = std::make_shared<CPUUsage>();

    KilnLockFreeAsyncUpdateQueue asyncQueue;

    // How many saved plug-in states have been adopted (written under
    // hostCallMutex), and the count of the state audioMidiMap came from
    // (audio thread only): learn jobs carry the latter, so that one made
    // before a state load is dropped.
    std::atomic<uint32_t> adoptedStates { 0 };
    uint32_t audioMidiMapStates = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnAudioProcessor)
};
} // namespace juce

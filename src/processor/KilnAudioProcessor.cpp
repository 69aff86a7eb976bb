/*
 * Sets up one plug-in instance and keeps the host, the parameters and the engine in step.
 * Construction builds the services first, then the parameters whose defaults may come from a
 * preset. Each preparation describes the host's buses and rate, reuses the engine when that
 * description is unchanged, or else builds a new one and swaps it in under the callback lock. Only
 * after a successful swap are the parameters linked to the new engine, the configuration published
 * to the editor and the layout rules applied. Engine, block buffers and job queue are shared with
 * the audio thread, so they change hands only under that lock.
 */
#include "processor/KilnAudioProcessor.h"

#include "dsp/engine/LYR0417DSP.h"
#include "dsp/host/LYRPublicDSP.h"
#include "processor/KilnChannelLayouts.h"
#include "processor/KilnHostLanguage.h"
#include "processor/KilnTransportReceiver.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterTable.h"
#include "product/KilnPluginInfo.h"
#include "vector/LYRTierChoice.h"

#include <cstdio>

namespace juce
{
namespace
{

// Host identifier of a parameter. Hosts see the index as text ("0" … "27");
// LV2 turns identifiers into Turtle names, where texts of digits collide, so
// there each parameter is named by the table's identifier instead.
String parameterIdFor (int index, AudioProcessor::WrapperType wrapper)
{
    const auto& info = parameterInfoTable.at (uint32_t (index));
    if (wrapper == AudioProcessor::wrapperType_LV2)
        return info.identifier;
    return String (index);
}

// The wrapper types the host configuration records (1 … 8), else 0.
int wrapperCode (AudioProcessor::WrapperType wrapper)
{
    const int code = int (wrapper);
    // Codes outside the range are folded to 0 rather than passed on: 8 stays 8, while 9 or a
    // negative code becomes 0.
    return code >= 1 && code <= 8 ? code : 0;
}

// The factory that rebuildEngineHost hands to LYRPublicDSP::create, which keeps the choice of
// engine in one place.
std::shared_ptr<LYRAbstractDSP> makePannerEngine (const LYRAbstractDSP::HostConfig& config)
{
    return std::make_shared<LYR0417DSP> (config, 0u);
}

/** A parameter's default in plain units from a preset's normalised values:
    the stored value rounded to the parameter's resolution and kept inside its
    range, or the table default where none is stored. */
float plainDefaultFrom (const KilnPresetDefaults::Values& preset, int index)
{
    // Presets store normalised values, whereas the table default is already in plain units; only
    // the stored value goes through the conversion.
    const auto& stored = preset[size_t (index)];
    if (! stored.isValid())
        return parameterInfoTable.at (uint32_t (index)).defaultValue;
    return parameterFromNormalised (uint32_t (index), stored.get());
}

using LayoutRule = KilnParameterInfo::LayoutRule;

// Result of a rule lookup. Mode and value carry meaning only when found is true, so callers test
// found first.
struct LayoutRuleMatch
{
    bool found = false;
    int mode = 1;
    LYRChecked<float> value;
};

// Looks for the rule that fits the two layouts best, from the most specific key to the least: both
// layouts, input only, output only, then the catch-all, with -1 meaning "whatever layout". The
// first hit wins. With layouts 0 and 1 and rules stored under {0, -1} and {-1, 1}, the input rule
// is returned and the output rule is never looked at.
LayoutRuleMatch findLayoutRule (int index, int inputLayout, int outputLayout)
{
    const auto& rules = parameterInfoTable.at (uint32_t (index)).layoutRules;
    // clang-format off
    const std::pair<int, int> keys[] = {
        { inputLayout, outputLayout }, { inputLayout, -1 }, { -1, outputLayout }, { -1, -1 }
    };
    // clang-format on
    for (const auto& key : keys)
        if (const auto rule = rules.find (key); rule != rules.end())
            return { true, rule->second.mode, rule->second.value };
    return {};
}
}

//==============================================================================
AudioProcessor::BusesProperties KilnAudioProcessor::defaultBuses()
{
    return BusesProperties()
        .withInput ("Input", AudioChannelSet::stereo(), true)
        .withOutput ("Output", AudioChannelSet::stereo(), true);
}

// The order matters. The services come first because they supply the default preset from which
// createParameters takes its initial values. The array of parameters still holds null pointers
// while the factory runs, so services must not touch a parameter during their own construction.
KilnAudioProcessor::KilnAudioProcessor (KilnInstanceServicesFactory* servicesFactory)
    : AudioProcessor (defaultBuses()),
      editorTimerQueue (LYRLockFreeQueue<KilnAudioProcessorEditor>::defaultCapacity,
                        LYRLockFreeQueue<KilnAudioProcessorEditor>::Gated::yes),
      editorRenderQueue (LYRLockFreeQueue<KilnAudioProcessorEditor>::defaultCapacity,
                         LYRLockFreeQueue<KilnAudioProcessorEditor>::Gated::yes),
      audioQueue (LYRLockFreeQueue<KilnAudioProcessor>::defaultCapacity),
      languageText (kilnLanguageTextFromEnvironment())
{
    // A load failure does not stop construction: parameters, state and editor still come up.
    // rebuildEngineHost makes the same check and refuses to build an engine, which is what keeps
    // the output silent.
    if (const char* failure = vLYR_loadFailure())
    {
        preparationProblem = failure;
        std::fprintf (stderr, "Swivel: %s; the plug-in stays silent\n", failure);
    }
    std::optional<KilnPresetDefaults::Values> defaultPreset;
    if (servicesFactory != nullptr)
    {
        auto services = servicesFactory->createServices (*this);
        parameterManager = std::move (services.parameterManager);
        presetController = std::move (services.presetController);
        presetDefaults = services.presetDefaults;
        editorMaker = services.editorMaker;
        if (presetDefaults != nullptr)
            defaultPreset = presetDefaults->getDefaultPresetValues();
    }
    createParameters (defaultPreset);

    // Connected last, once the parameters exist, so an adopted state that triggers midiMapUpdated
    // finds a complete processor.
    pluginState.stateChanged.connect (this, &KilnAudioProcessor::midiMapUpdated);
    setMidiChangeSource (&midiMapSource);
}

KilnAudioProcessor::~KilnAudioProcessor()
{
    // No state announcement may reach a processor that is going away.
    pluginState.stopAnnouncing();
    // Cleared in the body, before the members are destroyed, so the raw pointer never outlasts the
    // engine host it points to.
    activeEngineHost.store (nullptr);
    audioMidiMap.clear();
    for (auto* parameter : parameters)
        parameter->setChangeSet (nullptr); // the base class outlives valueChanges
}

void KilnAudioProcessor::createParameters (const std::optional<KilnPresetDefaults::Values>& defaultPreset)
{
    // Parameters are added in table order, so the index the host sees, the index in the array and
    // the index in the table are the same number. Code throughout the processor relies on that.
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& info = parameterInfoTable.at (uint32_t (i));
        const float initialValue = defaultPreset ? plainDefaultFrom (*defaultPreset, i) : info.defaultValue;
        auto parameter = std::make_unique<KilnAudioParameter> (
            ParameterID { parameterIdFor (i, wrapperType), info.versionHint }, String (info.name), initialValue);
        // Attached before the parameter is handed over, so a change made by the host is marked
        // from the start.
        parameter->setChangeSet (&valueChanges);
        parameters[size_t (i)] = parameter.get();
        // The base class takes ownership here; the array keeps plain pointers that stay valid
        // until the base class is destroyed.
        addParameter (parameter.release());
    }
}

void KilnAudioProcessor::updateParameterDefaultsFromPreset()
{
    // The preset is read anew on each call. Without a presetDefaults object the result is empty
    // and the loop falls back to the table defaults.
    const auto defaultPreset = presetDefaults != nullptr ? presetDefaults->getDefaultPresetValues() : std::nullopt;

    for (int i = 0; i < numParameters; ++i)
    {
        const float resetValue = defaultPreset ? plainDefaultFrom (*defaultPreset, i)
                                               : parameterInfoTable.at (uint32_t (i)).defaultValue;
        parameters[size_t (i)]->setResetValue (resetValue);
    }

    updateHostDisplay (ChangeDetails().withParameterInfoChanged (true));
}

float KilnAudioProcessor::SnapshotParameters::getNormalisedValue (int index) const
{
    return processor.parameters.at (size_t (index))->getValue();
}

void KilnAudioProcessor::SnapshotParameters::setNormalisedValueNotifying (int index, float value)
{
    auto& parameter = *processor.parameters.at (size_t (index));
    // Setting the value alone tells no listener, so the message is sent as a second step; without
    // it the host and the editor would keep showing the old value after an undo or a compare
    // switch.
    parameter.setValue (value);
    parameter.sendValueChangedMessageToListeners (value);
}

//==============================================================================
const String KilnAudioProcessor::getName() const
{
    return KilnPluginInfo::get().productName;
}

const String KilnAudioProcessor::getProgramName (int)
{
    return KilnPluginInfo::get().productName;
}

StringArray KilnAudioProcessor::getAlternateDisplayNames() const
{
    StringArray names;
    for (const auto& name : KilnPluginInfo::get().alternateDisplayNames)
        names.add (name);
    return names;
}

bool KilnAudioProcessor::hasEditor() const
{
    // Tests the same pointer as createEditor, so a host that is told there is an editor is not
    // refused for want of a maker.
    return editorMaker != nullptr;
}

AudioProcessorEditor* KilnAudioProcessor::createEditor()
{
    return editorMaker != nullptr ? editorMaker (*this) : nullptr;
}

bool KilnAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    // The output must be stereo; the input may be mono or stereo. Mono to mono is refused, and so
    // is a disabled input, whose empty channel set matches neither. handValuesToEngine treats the
    // mono to stereo case specially.
    return out == AudioChannelSet::stereo() && (in == AudioChannelSet::mono() || in == AudioChannelSet::stereo());
}

AudioChannelSet KilnAudioProcessor::channelSetForLayoutIndex (int index)
{
    return KilnChannelLayouts::channelSetForLayoutIndex (index);
}

int KilnAudioProcessor::layoutIndexForChannelSet (const AudioChannelSet& set)
{
    return KilnChannelLayouts::layoutIndexForChannelSet (set);
}

//==============================================================================
LYRAbstractDSP::HostConfig KilnAudioProcessor::describeHostConfig (double sampleRate, int blockSize) const
{
    // Fields of a missing or disabled bus keep the defaults of HostConfig. prepareToPlay compares
    // the result with the running engine's configuration, so a value added here can decide whether
    // a call reuses the engine or builds a new one.
    LYRAbstractDSP::HostConfig config;
    config.blockSize = blockSize;
    config.sampleRate = sampleRate;

    if (const auto* inputBus = getBus (true, 0); inputBus != nullptr && inputBus->isEnabled())
    {
        const auto set = inputBus->getCurrentLayout();
        config.numInputChannels = unsigned (set.size());
        config.inputLayout = layoutIndexForChannelSet (set);
        for (auto type : set.getChannelTypes())
            config.inputChannelTypes.push_back (int (type));
    }
    if (const auto* outputBus = getBus (false, 0); outputBus != nullptr && outputBus->isEnabled())
    {
        const auto set = outputBus->getCurrentLayout();
        config.numOutputChannels = unsigned (set.size());
        config.outputLayout = layoutIndexForChannelSet (set);
    }
    config.wrapperType = wrapperCode (wrapperType);
    return config;
}

void KilnAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const std::lock_guard<std::recursive_mutex> hostCall (hostCallMutex);

    const auto config = describeHostConfig (sampleRate, maximumExpectedSamplesPerBlock);
    // Hosts often prepare again with nothing changed. Keeping the engine then avoids a rebuild,
    // and the published configuration, latency and layout rules still hold, so the early return
    // skips them.
    if (engineHost != nullptr && engineHost->getHostConfig() == config)
    {
        // The engine stays in use by the audio thread in this branch, so the reset must wait until
        // no block is running.
        const ScopedLock audioCallback (getCallbackLock());
        engineHost->reset();
        // Whether the host renders offline is passed separately from the configuration, so it can
        // change while the configuration compares equal and has to be handed over again.
        engineHost->getEngine()->setSuspendStartHook (isNonRealtime());
        return;
    }

    // On failure the earlier engine, if there is one, stays in place together with its links,
    // published data and latency, so nothing below may run.
    if (! rebuildEngineHost (config, isNonRealtime()))
        return;

    // Must follow the swap: engineHost now refers to the new engine, and a parameter left with the
    // old one would address an engine no longer in use.
    for (auto* parameter : parameters)
        parameter->setDspHost (engineHost);

    publishConfiguration();
    setLatencySamples (engineHost->getReportedLatencySamples());
    // Comes last because it changes parameter values and notifies listeners, who should find the
    // new engine linked and the configuration published.
    applyChannelLayoutRules (config);
}

// Sizes the views by channel count only. They own no samples; block processing points them into
// the host's buffer. Allocation can throw, which rebuildEngineHost catches.
KilnAudioProcessor::BlockBuffers::BlockBuffers (const LYRAbstractDSP::HostConfig& config)
    : inputView (config.numInputChannels),
      outputView (config.numOutputChannels)
{
}

// Builds engine and buffers for a configuration and swaps both in together, so a block cannot meet
// views whose channel count belongs to another engine. Returns false with preparationProblem set
// when either cannot be built.
bool KilnAudioProcessor::rebuildEngineHost (const LYRAbstractDSP::HostConfig& config, bool nonRealtime)
{
    if (const char* failure = vLYR_loadFailure())
    {
        preparationProblem = failure;
        return false;
    }

    // Everything is built before the swap: a block never waits for an
    // allocation, and a configuration that cannot be built leaves the current
    // engine (or none) in place.
    auto creation = LYRPublicDSP::create (config, makePannerEngine);
    std::unique_ptr<BlockBuffers> buffers;
    if (creation)
    {
        try
        {
            buffers = std::make_unique<BlockBuffers> (config);
        }
        catch (const std::exception&)
        {
            // Drops the engine that was just built and turns the exception into an ordinary
            // creation error, so both kinds of failure take the one path below.
            creation = { nullptr, "out of memory for the processor's block buffers" };
        }
    }

    if (! creation)
    {
        // A host that announced an unusable configuration gets silence rather
        // than a crash.
        preparationProblem = creation.error;
        std::fprintf (stderr, "Swivel: %s\n", creation.error.c_str());
        return false;
    }

    preparationProblem.clear();
    // Set while the new engine is still private to this thread, so no lock is needed.
    creation.host->getEngine()->setSuspendStartHook (nonRealtime);

    // Despite its name this holds the new host until the swap; afterwards it holds the old one and
    // keeps it alive until the function returns.
    std::shared_ptr<LYRPublicDSP> previous = std::move (creation.host);
    {
        // The wrappers hold this lock around every block: once it is ours, no
        // block uses the previous host or buffers, and none will.
        const ScopedLock audioCallback (getCallbackLock());
        // Taken inside the callback lock and only for the swap. It protects getEngineHost, whose
        // callers do not hold the callback lock.
        const std::lock_guard<std::mutex> lock (engineMutex);
        engineHost.swap (previous);
        blockBuffers.swap (buffers);
        activeEngineHost.store (engineHost.get(), std::memory_order_release);
        // A new engine has received no parameter values yet, so the next block must hand over the
        // full set instead of just the recent changes.
        engineNeedsAllValues.store (true, std::memory_order_release);
        clearExcludedValues();
        // With the callback lock held no block can run, so this thread may stand in for the audio
        // thread and run its waiting jobs, including those that replace audioMidiMap.
        drainAudioQueue();
    }
    return true; // the previous host and buffers die here, outside the lock
}

// Gathers the host's figures and the engine's own, which are kept apart because the engine may run
// at another block size or rate. Needs a non-null engineHost, so it is called only after a
// successful rebuild.
void KilnAudioProcessor::publishConfiguration()
{
    AudioParamsForUI params;
    const auto& config = engineHost->getHostConfig();
    const auto& engine = engineHost->getEngine();
    params.processingBlockSize = engine->getProcessingBlockSize();
    params.processingSampleRate = engine->getProcessingSampleRate();
    params.hostBlockSize = config.blockSize;
    params.hostSampleRate = config.sampleRate;
    params.numInputChannels = config.numInputChannels;
    params.numOutputChannels = config.numOutputChannels;
    params.latencySamples = engineHost->getReportedLatencySamples();
    params.inputLayout = config.inputLayout;
    params.outputLayout = config.outputLayout;
    // Stored as a weak pointer, so a configuration still sitting in a buffer does not keep a
    // replaced engine's meters alive.
    params.meterMessaging = engine->getMeterMessaging();
    uiParamsForTimer.write (params);
    uiParamsForRender.write (params);
}

// Fixes the parameters that the table ties to the current layouts and releases those an earlier
// layout had fixed. If a rule fixes a parameter for mono input, switching to stereo without such a
// rule enables it again and returns it to its default.
void KilnAudioProcessor::applyChannelLayoutRules (const LYRAbstractDSP::HostConfig& config)
{
    for (int i = 0; i < numParameters; ++i)
    {
        auto& parameter = *parameters[size_t (i)];
        const auto rule = findLayoutRule (i, config.inputLayout, config.outputLayout);
        if (rule.found && (rule.mode == LayoutRule::fixed || rule.mode == LayoutRule::fixedAndHidden))
        {
            const float plain = rule.value.get();
            // Rules hold plain units while the parameter takes normalised values, hence the
            // conversion.
            const float normalised = parameterToNormalised (uint32_t (i), plain);
            parameter.setValue (normalised);
            parameter.sendValueChangedMessageToListeners (parameter.getValue());
            parameter.setEnabled (false);
            parameter.setHiddenByConfiguration (rule.mode == LayoutRule::fixedAndHidden);
        }
        else
        {
            // Only a parameter that was locked is set back to its default. One the user could
            // already edit keeps its value, otherwise each new preparation would wipe the user's
            // settings.
            if (! parameter.isEnabled() || ! parameter.acceptsLinkedValues())
            {
                parameter.setEnabled (true);
                parameter.setValue (parameter.getDefaultValue());
                parameter.sendValueChangedMessageToListeners (parameter.getValue());
            }
            if (rule.found)
                parameter.setHiddenByConfiguration (false);
        }
    }
}

void KilnAudioProcessor::clearExcludedValues()
{
    // Under the callback lock: MIDI-driven changes read them during a block.
    for (auto* parameter : parameters)
        parameter->clearExcludedValues();
}

void KilnAudioProcessor::reset()
{
    // Only the callback lock: the VST3 wrapper may call reset on the audio
    // thread, which must never wait for a host call (a state save, say). The
    // engine host is replaced under this lock too.
    const ScopedLock audioCallback (getCallbackLock());
    // The queue is gated, so the job is pushed only while it accepts jobs.
    if (editorRenderQueue.acceptsJobs())
        editorRenderQueue.push (KilnTransportReceiver::resetJob());
    // A host may reset before the first successful preparation, when there is no engine to reset.
    if (engineHost == nullptr)
        return;

    // The values go in before the engine host is reset, so it restarts from the current settings
    // rather than from those of the last block.
    handValuesToEngine (*engineHost->getEngine(), true);
    engineHost->reset();
}

// Passes the current parameter values to the engine one by one. It reads engineHost directly, so
// the caller must hold the callback lock and have checked for null, as reset does.
void KilnAudioProcessor::handValuesToEngine (LYRAbstractDSP& engine, bool resetting)
{
    const auto& config = engineHost->getHostConfig();
    const bool monoToStereo = config.numInputChannels == 1 && config.numOutputChannels == 2;

    for (int i = 0; i < numParameters; ++i)
    {
        // A reset leaves the power switch alone: the engine host keeps the
        // power state it was given (off while the host bypasses us).
        if (resetting && i == LYRPublicDSP::masterOnOff)
            continue;
        float value = parameters[size_t (i)]->getValueForAudio();
        // With one input and two outputs the engine gets 0 whatever the parameter says. The
        // parameter itself is untouched, so its own value counts again once the input is stereo.
        if (i == KilnParam::LevelPanMode && monoToStereo)
            value = 0.0f;
        engine.setParameter (unsigned (i), value, LYRAbstractDSP::Snap::no);
    }
}

//==============================================================================
void KilnAudioProcessor::drainAudioQueue()
{
    // Each queued job is called with this processor. Jobs work on state of the audio thread, so
    // call this from a block or with the callback lock held.
    audioQueue.drain (this);
}

// processBlock and processBlockBypassed: KilnAudioProcessorBlock.cpp

// getStateInformation, setStateInformation and the MIDI map: KilnAudioProcessorState.cpp

//==============================================================================
std::shared_ptr<LYRPublicDSP> KilnAudioProcessor::getEngineHost() const
{
    // Guards the copy against the swap in rebuildEngineHost. The returned pointer shares
    // ownership, so a caller can go on using an engine that has since been replaced, and the last
    // holder destroys it.
    const std::lock_guard<std::mutex> lock (engineMutex);
    return engineHost;
}

String KilnAudioProcessor::getPreparationProblem() const
{
    // The text is rewritten during a preparation, so reading it takes the same mutex and may wait
    // until a running prepareToPlay has finished.
    const std::lock_guard<std::recursive_mutex> hostCall (hostCallMutex);
    return preparationProblem;
}
} // namespace juce

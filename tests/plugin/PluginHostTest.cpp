// The built plug-in as hosts see it, through JUCE's VST3 and LV2 hosting.

#include <juce_audio_processors/juce_audio_processors.h>

// The VST3 interfaces, to ask the VST3 wrapper what JUCE's host does not.
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include "BuiltPluginFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int numOwnParameters = 28;

class PluginHost : public ::testing::TestWithParam<swivel_test::FormatCase>
{
protected:
    void SetUp() override
    {
        swivel_test::findBuiltPlugin (formatManager, GetParam(), descriptions);
        ASSERT_EQ (descriptions.size(), 1) << "no plug-in found in " << GetParam().bundle;
    }

    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize)
    {
        juce::String error;
        auto instance = formatManager.createPluginInstance (*descriptions[0], sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    // Runs `blocks` blocks of a 440 Hz sine; returns the RMS of each output
    // channel over the last block.
    static std::pair<double, double> run (juce::AudioPluginInstance& plugin, int blockSize, int blocks)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        double phase = 0.0;
        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < blockSize; ++i, phase += 2.0 * juce::MathConstants<double>::pi * 440.0 / 48000.0)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, i, float (0.5 * std::sin (phase)));
            plugin.processBlock (buffer, midi);
        }
        return { buffer.getRMSLevel (0, 0, blockSize), buffer.getRMSLevel (1, 0, blockSize) };
    }

    static void deliverMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (50); }

    // Our parameters: the wrappers add their own (a "Bypass", and in VST3 the
    // MIDI controllers as parameters), and LV2 hosts list by URI.
    static juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
    {
        juce::Array<juce::AudioProcessorParameter*> own;
        for (auto* p : plugin.getParameters())
        {
            const auto name = p->getName (100);
            if (name != "Bypass" && ! name.startsWith ("MIDI CC"))
                own.add (p);
        }
        return own;
    }

    /** The program names the format lists: for VST3 the wrapper's program
        list (JUCE's host reads it only for more than one program), for LV2
        the bundle's presets. */
    juce::StringArray listedProgramNames (juce::AudioPluginInstance& plugin) const
    {
        juce::StringArray names;
        if (juce::String (GetParam().formatName) != "VST3")
        {
            for (int i = 0; i < plugin.getNumPrograms(); ++i)
                names.add (plugin.getProgramName (i));
            return names;
        }

        using namespace Steinberg;
        struct ComponentOf final : juce::ExtensionsVisitor
        {
            Vst::IComponent* component = nullptr;
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        } visitor;
        plugin.getExtensions (visitor);
        auto* component = visitor.component;
        Vst::IUnitInfo* units = nullptr;
        if (component == nullptr || component->queryInterface (Vst::IUnitInfo::iid, (void**) &units) != kResultOk)
            return names;
        for (int32 list = 0; list < units->getProgramListCount(); ++list)
        {
            Vst::ProgramListInfo info {};
            if (units->getProgramListInfo (list, info) != kResultOk)
                continue;
            for (int32 program = 0; program < info.programCount; ++program)
            {
                Vst::String128 name {};
                if (units->getProgramName (info.id, program, name) == kResultOk)
                    names.add (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))));
            }
        }
        units->release();
        return names;
    }

    static juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        for (auto* p : plugin.getParameters())
            if (p->getName (100) == name)
                return p;
        return nullptr;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::AudioPluginFormatManager formatManager;
    juce::OwnedArray<juce::PluginDescription> descriptions;
};
}

TEST_P (PluginHost, ExposesItsParametersAndName)
{
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getName(), "Swivel");

    const auto parameters = ownParameters (*plugin);
    ASSERT_EQ (parameters.size(), numOwnParameters);
    juce::StringArray names;
    for (int i = 0; i < numOwnParameters; ++i)
        names.addIfNotAlreadyThere (parameters[i]->getName (100));
    EXPECT_EQ (names.size(), numOwnParameters) << "28 distinct parameters";
    for (const char* name : { "Master On/Off", "Master Pan", "Phase Pan Mult", "Postprocess Output Gain" })
        EXPECT_TRUE (names.contains (name)) << name;
    for (auto* p : parameters)
        EXPECT_TRUE (p->isAutomatable()) << p->getName (100);

    // The VST3 wrapper lists the program as a factory program, the LV2
    // bundle as a preset: hosts show its name.
    EXPECT_EQ (listedProgramNames (*plugin), juce::StringArray { "Swivel" });
}

TEST_P (PluginHost, PreparesProcessesAndReleasesRepeatedly)
{
    for (int round = 0; round < 2; ++round)
        for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
            for (int blockSize : { 32, 512, 1024 })
            {
                auto plugin = load (sampleRate, blockSize);
                ASSERT_NE (plugin, nullptr);
                plugin->prepareToPlay (sampleRate, blockSize);
                const auto [left, right] = run (*plugin, blockSize, 8);
                deliverMessages(); // latency reaches the host through the message loop (LV2: after a run)
                EXPECT_GT (plugin->getLatencySamples(), 0);
                EXPECT_TRUE (std::isfinite (left) && std::isfinite (right));
                plugin->releaseResources();
                plugin->prepareToPlay (sampleRate, blockSize * 2); // a changed configuration
                run (*plugin, blockSize * 2, 2);
                plugin->releaseResources();
            }
}

TEST_P (PluginHost, OutputGainParameterChangesTheOutput)
{
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    const auto unity = run (*plugin, 512, 200);
    EXPECT_GT (unity.first, 0.1);

    auto* outputGain = parameterNamed (*plugin, "Postprocess Output Gain");
    ASSERT_NE (outputGain, nullptr);
    outputGain->setValueNotifyingHost (0.0f); // its minimum
    const auto quiet = run (*plugin, 512, 200);
    EXPECT_LT (quiet.first, unity.first * 0.5);
    EXPECT_LT (quiet.second, unity.second * 0.5);
    plugin->releaseResources();
}

namespace
{
/** A continuous test signal: different noise on each channel. */
float noiseAt (int channel, int64_t sample)
{
    const auto x = uint32_t (sample * 2654435761u + uint32_t (channel) * 40503u);
    return float ((x >> 8) & 0xFFFF) / 65535.0f - 0.5f;
}

/** Feeds a plug-in the test signal block after block. */
struct NoiseFeed
{
    juce::AudioPluginInstance& plugin;
    int blockSize;
    int64_t position = 0;

    /** The output of the next `length` samples of the signal. */
    juce::AudioBuffer<float> next (int length)
    {
        juce::AudioBuffer<float> buffer (2, length);
        juce::MidiBuffer midi;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                buffer.setSample (c, i, noiseAt (c, position + i));
        plugin.processBlock (buffer, midi);
        position += length;
        return buffer;
    }

    /** The largest distance of the next block's output from the input
        delayed by `delay` samples. */
    float runAndCompareWithInput (int delay)
    {
        const auto start = position;
        const auto buffer = next (blockSize);

        float worst = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                worst = std::max (worst, std::abs (buffer.getSample (c, i) - noiseAt (c, start + i - delay)));
        return worst;
    }

    float runBlocks (int blocks, int delay)
    {
        float last = 0.0f;
        for (int b = 0; b < blocks; ++b)
            last = runAndCompareWithInput (delay);
        return last;
    }
};

/** A host transport that is playing at 120 beats per minute. */
class PlayingTransport final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeInSamples (samples);
        info.setTimeInSeconds (double (samples) / 48000.0);
        info.setPpqPosition (double (samples) / 24000.0);
        return info;
    }

    int64_t samples = 0;
};
} // namespace

TEST_P (PluginHost, HostBypassGivesTheInputDelayedByTheLatencyAndReturns)
{
    auto plugin = load (48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr) << "the wrapper's own bypass (VST3) or enabled port (LV2)";
    auto* pan = parameterNamed (*plugin, "Master Pan");
    auto* power = parameterNamed (*plugin, "Master On/Off");
    ASSERT_TRUE (pan != nullptr && power != nullptr);
    pan->setValueNotifyingHost (0.0f); // hard left: far from the dry signal

    NoiseFeed feed { *plugin, 256 };
    feed.runBlocks (4, 0);
    deliverMessages();
    const int latency = plugin->getLatencySamples();
    ASSERT_GT (latency, 0);

    EXPECT_GT (feed.runBlocks (40, latency), 0.1f) << "processed";
    bypass->setValueNotifyingHost (1.0f);
    EXPECT_LT (feed.runBlocks (40, latency), 1e-6f) << "bypassed by the host: the input, latency-compensated";
    EXPECT_EQ (power->getValue(), 1.0f) << "our own power switch stays on";
    bypass->setValueNotifyingHost (0.0f);
    EXPECT_GT (feed.runBlocks (40, latency), 0.1f) << "processed again";
    plugin->releaseResources();
}

TEST_P (PluginHost, FollowsAutomationAtBlockBoundariesDuringPlayback)
{
    auto plugin = load (48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    PlayingTransport transport;
    plugin->setPlayHead (&transport);
    plugin->prepareToPlay (48000.0, 256);
    auto* gain = parameterNamed (*plugin, "Postprocess Output Gain");
    ASSERT_NE (gain, nullptr);

    // A ramp from 0 dB down to the minimum and back, one step per block.
    std::vector<double> levels;
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    for (int b = 0; b < 400; ++b)
    {
        const float ramp = b < 200 ? 0.5f - 0.5f * float (b) / 199.0f : 0.5f * float (b - 200) / 199.0f;
        gain->setValueNotifyingHost (ramp);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (c, i, noiseAt (c, transport.samples + i));
        plugin->processBlock (buffer, midi);
        transport.samples += 256;
        levels.push_back (buffer.getRMSLevel (0, 0, 256));
        EXPECT_NEAR (gain->getValue(), ramp, 1e-3f) << b;
    }
    EXPECT_LT (levels[199], levels[20] * 0.1) << "down the ramp";
    EXPECT_GT (levels[399], levels[220] * 5.0) << "and up again";
    for (double level : levels)
        EXPECT_TRUE (std::isfinite (level));
    plugin->setPlayHead (nullptr);
    plugin->releaseResources();
}

namespace
{
/** Runs `blocks` blocks of two tones (one per channel) through a plug-in,
    from the signal's start; returns the last block's output. */
juce::AudioBuffer<float> lastBlockOfTones (juce::AudioPluginInstance& plugin, int blockSize, int blocks)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const double seconds = double (b * blockSize + i) / 48000.0;
                const double hz = c == 0 ? 330.0 : 550.0;
                buffer.setSample (c, i, float (0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * seconds)));
            }
        plugin.processBlock (buffer, midi);
    }
    return buffer;
}
} // namespace

TEST_P (PluginHost, SavedStateRestoresAFreshInstanceCompletely)
{
    auto original = load (48000.0, 512);
    ASSERT_NE (original, nullptr);
    original->prepareToPlay (48000.0, 512);
    const auto originalParameters = ownParameters (*original);
    ASSERT_EQ (originalParameters.size(), numOwnParameters);

    // Values on each parameter's own grid (k of its n - 1 steps), so that the
    // plug-in keeps exactly what the host set.
    const int numValues[numOwnParameters] = { 2, 201, 2, 101, 2, 2, 2, 101, 2, 6, 2, 101, 2, 2,
                                              101, 2, 2, 3601, 3601, 2, 2, 2, 5, 2, 499, 201, 601, 601 };
    std::mt19937 random (77);
    for (int i = 0; i < numOwnParameters; ++i)
    {
        const int steps = numValues[i] - 1;
        originalParameters[i]->setValueNotifyingHost (float (int (random() % uint32_t (steps + 1))) / float (steps));
    }
    parameterNamed (*original, "Master On/Off")->setValueNotifyingHost (1.0f);
    parameterNamed (*original, "Pan Glide Time")->setValueNotifyingHost (0.0f);
    lastBlockOfTones (*original, 512, 2); // LV2 hands values over in its run
    deliverMessages();

    juce::MemoryBlock state;
    original->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto restored = load (44100.0, 256);
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (state.getData(), int (state.getSize()));
    restored->prepareToPlay (48000.0, 512);
    lastBlockOfTones (*restored, 512, 1);
    deliverMessages();

    const auto restoredParameters = ownParameters (*restored);
    ASSERT_EQ (restoredParameters.size(), numOwnParameters);
    for (int i = 0; i < numOwnParameters; ++i)
        EXPECT_NEAR (restoredParameters[i]->getValue(), originalParameters[i]->getValue(), 1e-6f)
            << originalParameters[i]->getName (100);

    // The same signal through both, each prepared afresh: the same sound.
    original->releaseResources();
    original->prepareToPlay (48000.0, 512);
    restored->releaseResources();
    restored->prepareToPlay (48000.0, 512);
    const auto expected = lastBlockOfTones (*original, 512, 100);
    const auto actual = lastBlockOfTones (*restored, 512, 100);
    EXPECT_GT (expected.getRMSLevel (0, 0, 512) + expected.getRMSLevel (1, 0, 512), 1e-4);
    float worst = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            worst = std::max (worst, std::abs (actual.getSample (c, i) - expected.getSample (c, i)));
    EXPECT_LT (worst, 1e-5f);

    // Saving the restored instance gives a state that restores the same again.
    juce::MemoryBlock again;
    restored->getStateInformation (again);
    auto third = load (48000.0, 512);
    ASSERT_NE (third, nullptr);
    third->setStateInformation (again.getData(), int (again.getSize()));
    third->prepareToPlay (48000.0, 512);
    lastBlockOfTones (*third, 512, 1); // LV2 reports values from its run
    deliverMessages();
    const auto thirdParameters = ownParameters (*third);
    for (int i = 0; i < numOwnParameters; ++i)
        EXPECT_NEAR (thirdParameters[i]->getValue(), originalParameters[i]->getValue(), 1e-6f)
            << originalParameters[i]->getName (100);

    original->releaseResources();
    restored->releaseResources();
    third->releaseResources();
}

// A host that loads a state into a running instance and prepares it again at
// the same rate and block size (an offline bounce, an engine restart) hears
// what a new instance given that state plays, from the first block on.
TEST_P (PluginHost, AStateLoadedIntoARunningInstanceSoundsAsInANewInstance)
{
    if (juce::String (GetParam().formatName) != "VST3")
        GTEST_SKIP() << "JUCE's LV2 host builds a new instance at every preparation";
    auto running = load (48000.0, 512);
    ASSERT_NE (running, nullptr);
    running->prepareToPlay (48000.0, 512);
    auto* law = parameterNamed (*running, "Level Pan Law");
    ASSERT_NE (law, nullptr);
    law->setValueNotifyingHost (0.5f); // "-3.0 dB"
    NoiseFeed feed { *running, 512 };
    feed.next (512);
    deliverMessages();
    juce::MemoryBlock state;
    running->getStateInformation (state);

    law->setValueNotifyingHost (0.75f); // "-4.5 dB": the change starts its fade
    feed.next (512);
    running->setStateInformation (state.getData(), int (state.getSize()));
    running->releaseResources(); // JUCE's host prepares an active instance only after a release
    running->prepareToPlay (48000.0, 512);

    auto fresh = load (48000.0, 512);
    ASSERT_NE (fresh, nullptr);
    fresh->setStateInformation (state.getData(), int (state.getSize()));
    fresh->prepareToPlay (48000.0, 512);

    NoiseFeed restarted { *running, 512 };
    NoiseFeed freshFeed { *fresh, 512 };
    float worst = 0.0f;
    double level = 0.0;
    for (int b = 0; b < 4; ++b)
    {
        const auto actual = restarted.next (512);
        const auto expected = freshFeed.next (512);
        level += expected.getRMSLevel (0, 0, 512) + expected.getRMSLevel (1, 0, 512);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                worst = std::max (worst, std::abs (actual.getSample (c, i) - expected.getSample (c, i)));
    }
    EXPECT_GT (level, 0.1);
    EXPECT_LT (worst, 1e-6f);

    running->releaseResources();
    fresh->releaseResources();
}

namespace
{
/** The plug-in's own state block inside the state a format's host keeps:
    VST3 (JUCE's host) base64 in the "IComponent" element, followed by the
    wrapper's private data; LV2 base64 in the "StateString" property of the
    preset text. */
struct OwnStateInHostState
{
    juce::String formatName;
    juce::MemoryBlock hostState;

    /** The plug-in's block (for VST3 followed by the wrapper's data). */
    juce::MemoryBlock extract() const
    {
        juce::MemoryBlock own;
        own.fromBase64Encoding (ownText());
        return own;
    }

    /** The host state with the plug-in's block replaced (VST3 keeps the
        wrapper's private data after it). */
    juce::MemoryBlock with (const juce::MemoryBlock& ownBlock) const
    {
        auto replacement = ownBlock;
        if (formatName == "VST3")
        {
            const auto previous = extract();
            const auto ownLength = size_t (8 + juce::ByteOrder::littleEndianInt (addBytes (previous, 4)) + 1);
            replacement.append (addBytes (previous, ownLength), previous.getSize() - ownLength);
            return withComponentBlock (replacement);
        }

        const auto text = hostState.toString();
        const auto [start, end] = ownTextRange (text);
        const auto replaced = text.substring (0, start) + replacement.toBase64Encoding() + text.substring (end);
        return juce::MemoryBlock (replaced.toRawUTF8(), replaced.getNumBytesAsUTF8());
    }

    /** VST3: the host state with the whole component block (the plug-in's
        block and the wrapper's data after it) replaced. */
    juce::MemoryBlock withComponentBlock (const juce::MemoryBlock& block) const
    {
        auto document = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), int (hostState.getSize()));
        auto* component = document->getChildByName ("IComponent");
        component->deleteAllTextElements();
        component->addTextElement (block.toBase64Encoding());
        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary (*document, result);
        return result;
    }

private:
    static const void* addBytes (const juce::MemoryBlock& block, size_t offset)
    {
        return static_cast<const char*> (block.getData()) + offset;
    }

    static std::pair<int, int> ownTextRange (const juce::String& presetText)
    {
        const int property = presetText.indexOf ("StateString>");
        const int start = presetText.indexOf (property, "\"") + 1;
        return { start, presetText.indexOf (start, "\"") };
    }

    juce::String ownText() const
    {
        if (formatName == "VST3")
        {
            auto document = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), int (hostState.getSize()));
            auto* component = document != nullptr ? document->getChildByName ("IComponent") : nullptr;
            return component != nullptr ? component->getAllSubText() : juce::String();
        }
        const auto text = hostState.toString();
        const auto [start, end] = ownTextRange (text);
        return text.substring (start, end);
    }
};
} // namespace

TEST_P (PluginHost, SavedMidiMapTravelsWithTheStateAndDrivesItsParameter)
{
    auto original = load (48000.0, 512);
    ASSERT_NE (original, nullptr);
    original->prepareToPlay (48000.0, 512);
    lastBlockOfTones (*original, 512, 1);
    juce::MemoryBlock state;
    original->getStateInformation (state);

    // The plug-in's document as it saved it, with controller 74 bound to
    // Master Pan (parameter 1) and a lock on parameter 3.
    const OwnStateInHostState saved { GetParam().formatName, state };
    auto document = juce::AudioProcessor::getXmlFromBinary (saved.extract().getData(), int (saved.extract().getSize()));
    ASSERT_NE (document, nullptr);
    ASSERT_TRUE (document->hasTagName ("MYPLUGINSETTINGS"));
    auto* pluginState = document->getChildByName ("PluginState");
    ASSERT_NE (pluginState, nullptr);
    EXPECT_EQ (pluginState->getStringAttribute ("InstantiationVersion"), "3.15.0");
    pluginState->setAttribute ("MidiMap", "[[[1,74],1]]");
    const auto locks = pluginState->getStringAttribute ("ParameterLockStates").replace ("\"3\":false", "\"3\":true");
    pluginState->setAttribute ("ParameterLockStates", locks);
    juce::MemoryBlock edited;
    juce::AudioProcessor::copyXmlToBinary (*document, edited);

    auto restored = load (48000.0, 512);
    ASSERT_NE (restored, nullptr);
    const auto crafted = saved.with (edited);
    restored->setStateInformation (crafted.getData(), int (crafted.getSize()));
    restored->prepareToPlay (48000.0, 512);
    deliverMessages();

    auto* pan = parameterNamed (*restored, "Master Pan");
    ASSERT_NE (pan, nullptr);
    for (const auto& [controllerValue, expected] : { std::pair { 0, 0.0f }, std::pair { 127, 1.0f } })
    {
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, controllerValue), 100);
        restored->processBlock (buffer, midi);
        deliverMessages();                    // the host hears of MIDI-driven changes from the message thread,
        lastBlockOfTones (*restored, 512, 1); // LV2 passes them on from its next run
        deliverMessages();
        EXPECT_NEAR (pan->getValue(), expected, 1e-6f) << "controller value " << controllerValue;
    }

    // Saved again, the plug-in state comes back as it was loaded.
    juce::MemoryBlock again;
    restored->getStateInformation (again);
    const OwnStateInHostState resaved { GetParam().formatName, again };
    auto reread = juce::AudioProcessor::getXmlFromBinary (resaved.extract().getData(), int (resaved.extract().getSize()));
    ASSERT_NE (reread, nullptr);
    const auto* rereadState = reread->getChildByName ("PluginState");
    ASSERT_NE (rereadState, nullptr);
    EXPECT_EQ (rereadState->getStringAttribute ("MidiMap"), "[[[1,74],1]]");
    EXPECT_EQ (rereadState->getStringAttribute ("ParameterLockStates"), locks);
    EXPECT_EQ (reread->getDoubleAttribute ("_1"), 1.0);

    original->releaseResources();
    restored->releaseResources();
}

namespace
{
/** How a host restarts a running instance without building a new one. */
enum class Restart
{
    reset,       ///< AudioProcessor::reset
    preparation, ///< released and prepared again at the same rate and block size
};

/** How the values a glide heads for reach the instance. */
enum class Arrival
{
    parameter,             ///< the host sets the parameter
    stateAfterDamagedOnes, ///< states the plug-in cannot use, then a valid one (a host's undo)
};

/** A parameter that glides: the value it glides from, and the one it is
    heading for when the host restarts the instance (normalised). */
struct GlideCase
{
    const char* parameter;
    float from, to;
};

// Master Pan glides 250 ms over a full swing, trims, width and flip 150 ms
// over their range, the output gain 50 ms per 12 dB: 3 blocks after the
// change, each still glides.
const GlideCase glideCases[] = {
    { "Master Pan", 1.0f, 0.5f },        // hard right to the centre
    { "Stereo Width", 0.0f, 0.5f },      // mono to 100 %
    { "Left Trim", 1.0f, 2.0f / 3.0f },  // +12 dB to 0 dB
    { "Right Trim", 0.0f, 2.0f / 3.0f }, // -24 dB to 0 dB
    { "Flip L/R", 1.0f, 0.0f },
    { "Postprocess Output Gain", 0.0f, 0.5f }, // -30 dB to 0 dB
};

/** The largest distance between the outputs of two instances fed the same
    noise from its start, over `blocks` blocks; `level` gets the expected
    output's RMS summed over the blocks and channels. */
float worstDistance (juce::AudioPluginInstance& actual, juce::AudioPluginInstance& expected, int blockSize,
                     int blocks, double& level)
{
    NoiseFeed actualFeed { actual, blockSize };
    NoiseFeed expectedFeed { expected, blockSize };
    float worst = 0.0f;
    level = 0.0;
    for (int b = 0; b < blocks; ++b)
    {
        const auto heard = actualFeed.next (blockSize);
        const auto wanted = expectedFeed.next (blockSize);
        for (int c = 0; c < 2; ++c)
        {
            level += wanted.getRMSLevel (c, 0, blockSize);
            for (int i = 0; i < blockSize; ++i)
                worst = std::max (worst, std::abs (heard.getSample (c, i) - wanted.getSample (c, i)));
        }
    }
    return worst;
}

/** Host states of the plug-in's block that it cannot use as they are: cut
    short, and with every value unreadable (the parameters take their
    defaults). */
std::vector<juce::MemoryBlock> damagedStates (const OwnStateInHostState& saved)
{
    const auto own = saved.extract();
    std::vector<juce::MemoryBlock> damaged;
    damaged.push_back (saved.with (juce::MemoryBlock (own.getData(), own.getSize() / 2)));

    auto document = juce::AudioProcessor::getXmlFromBinary (own.getData(), int (own.getSize()));
    if (document == nullptr)
        return damaged;
    for (int i = 0; i < numOwnParameters; ++i)
        document->setAttribute ("_" + juce::String (i), "not a number");
    juce::MemoryBlock unreadable;
    juce::AudioProcessor::copyXmlToBinary (*document, unreadable);
    damaged.push_back (saved.with (unreadable));
    return damaged;
}
} // namespace

// A host that restarts a running instance while its parameters glide hears
// from the next block on what a new instance given the same values plays:
// every glide ends at its value at the restart.
class PluginHostRestart : public PluginHost
{
protected:
    void expectRestartSoundsAsANewInstance (Restart restart)
    {
        constexpr double rate = 48000.0;
        constexpr int blockSize = 512;
        for (const auto& glide : glideCases)
            for (const auto arrival : { Arrival::parameter, Arrival::stateAfterDamagedOnes })
            {
                SCOPED_TRACE (testing::Message() << glide.parameter
                                                 << (arrival == Arrival::parameter ? ", set" : ", state loaded after damaged ones"));
                auto running = load (rate, blockSize);
                ASSERT_NE (running, nullptr);
                running->prepareToPlay (rate, blockSize);
                auto* parameter = parameterNamed (*running, glide.parameter);
                ASSERT_NE (parameter, nullptr);
                NoiseFeed feed { *running, blockSize };

                parameter->setValueNotifyingHost (glide.to);
                feed.next (blockSize); // LV2 hands values over in its run
                deliverMessages();
                juce::MemoryBlock state;
                running->getStateInformation (state);

                parameter->setValueNotifyingHost (glide.from);
                for (int b = 0; b < 40; ++b) // every glide ends
                    feed.next (blockSize);
                if (arrival == Arrival::parameter)
                {
                    parameter->setValueNotifyingHost (glide.to);
                }
                else
                {
                    const auto damagedOnes = damagedStates ({ GetParam().formatName, state });
                    ASSERT_EQ (damagedOnes.size(), 2u);
                    for (const auto& damaged : damagedOnes)
                    {
                        running->setStateInformation (damaged.getData(), int (damaged.getSize()));
                        feed.next (blockSize);
                    }
                    running->setStateInformation (state.getData(), int (state.getSize()));
                }
                for (int b = 0; b < 3; ++b) // the glides run
                    feed.next (blockSize);

                if (restart == Restart::reset)
                {
                    running->reset();
                }
                else
                {
                    running->releaseResources(); // JUCE's host prepares an active instance only after a release
                    running->prepareToPlay (rate, blockSize);
                }

                auto fresh = load (rate, blockSize);
                ASSERT_NE (fresh, nullptr);
                fresh->setStateInformation (state.getData(), int (state.getSize()));
                fresh->prepareToPlay (rate, blockSize);

                double level = 0.0;
                EXPECT_LT (worstDistance (*running, *fresh, blockSize, 4, level), 1e-6f);
                EXPECT_GT (level, 0.1);
                running->releaseResources();
                fresh->releaseResources();
            }
    }
};

TEST_P (PluginHostRestart, AResetDuringGlidesSoundsAsANewInstance)
{
    if (juce::String (GetParam().formatName) == "LV2")
        GTEST_SKIP() << "JUCE 7's LV2 host does not pass reset() on to the plug-in";
    expectRestartSoundsAsANewInstance (Restart::reset);
}

// JUCE's LV2 host builds a new instance at every preparation and gives it the
// old one's state: there the case holds by construction.
TEST_P (PluginHostRestart, APreparationDuringGlidesSoundsAsANewInstance)
{
    expectRestartSoundsAsANewInstance (Restart::preparation);
}

// A host that sends a longer block than the maximum it declared: the VST3
// wrapper's buffers hold the declared size only, so it processes the block
// in pieces; the sound is the sound of declared-size blocks.
TEST_P (PluginHost, ABlockLongerThanTheDeclaredMaximumSoundsLikeDeclaredBlocks)
{
    auto declared = load (48000.0, 64);
    auto longer = load (48000.0, 64);
    ASSERT_TRUE (declared != nullptr && longer != nullptr);
    declared->prepareToPlay (48000.0, 64);
    longer->prepareToPlay (48000.0, 64);
    parameterNamed (*declared, "Master Pan")->setValueNotifyingHost (0.2f);
    parameterNamed (*longer, "Master Pan")->setValueNotifyingHost (0.2f);

    NoiseFeed inDeclaredBlocks { *declared, 64 };
    NoiseFeed inLongBlocks { *longer, 64 * 8 + 3 };
    for (int round = 0; round < 4; ++round)
    {
        juce::AudioBuffer<float> expected (2, inLongBlocks.blockSize);
        for (int start = 0; start < inLongBlocks.blockSize; start += 64)
        {
            const int length = std::min (64, inLongBlocks.blockSize - start);
            const auto block = inDeclaredBlocks.next (length);
            for (int c = 0; c < 2; ++c)
                expected.copyFrom (c, start, block, c, 0, length);
        }
        const auto heard = inLongBlocks.next (inLongBlocks.blockSize);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < inLongBlocks.blockSize; ++i)
                ASSERT_EQ (heard.getSample (c, i), expected.getSample (c, i)) << "round " << round << ", sample " << i;
    }
    declared->releaseResources();
    longer->releaseResources();
}

// Saved projects whose VST3 wrapper data is damaged: the wrapper neither
// trusts the damaged size field nor parses damaged private data, and the
// plug-in's own state, intact before it, still comes back.
TEST_P (PluginHost, DamagedWrapperDataInASavedStateLeavesThePluginWorking)
{
    if (juce::String (GetParam().formatName) != "VST3")
        GTEST_SKIP() << "the data after the plug-in's state is the VST3 wrapper's";

    auto original = load (48000.0, 512);
    ASSERT_NE (original, nullptr);
    original->prepareToPlay (48000.0, 512);
    parameterNamed (*original, "Master Pan")->setValueNotifyingHost (0.8f);
    parameterNamed (*original, "Stereo Width")->setValueNotifyingHost (0.3f);
    juce::MemoryBlock state;
    original->getStateInformation (state);
    const OwnStateInHostState saved { "VST3", state };
    const auto component = saved.extract();

    // [plug-in's block][8 zero bytes][private data][its size, 8 bytes]["JUCEPrivateData"]
    const size_t identifierSize = std::strlen ("JUCEPrivateData");
    const size_t sizeField = component.getSize() - identifierSize - 8;
    uint64_t privateSize = 0;
    std::memcpy (&privateSize, static_cast<const char*> (component.getData()) + sizeField, 8);
    ASSERT_GT (privateSize, 0u);
    ASSERT_LT (privateSize, 100u);
    const size_t privateStart = sizeField - size_t (privateSize);

    struct Damage
    {
        const char* what;
        std::function<void (juce::MemoryBlock&)> apply;
        bool ownBlockIntact;
    };
    const auto setSize = [&] (uint64_t value) {
        return [=] (juce::MemoryBlock& block) { std::memcpy (static_cast<char*> (block.getData()) + sizeField, &value, 8); };
    };
    const Damage damages[] = {
        { "size field far beyond the block", setSize (0x7fffffffffffff00ull), true },
        { "size field beyond the block's start", setSize (uint64_t (component.getSize()) * 2), true },
        { "size field of zero", setSize (0), true },
        { "private data overwritten", [&] (juce::MemoryBlock& block) {
             std::memset (static_cast<char*> (block.getData()) + privateStart, 0xff, size_t (privateSize));
         },
          true },
        { "private data claiming a huge child count", [&] (juce::MemoryBlock& block) {
             // The last bytes of a ValueTree are its child count (0): claim 2^31 - 1.
             const unsigned char huge[] = { 4, 0xff, 0xff, 0xff, 0x7f };
             auto* end = static_cast<unsigned char*> (block.getData()) + privateStart + size_t (privateSize);
             std::memcpy (end - 5, huge, 5);
         },
          true },
    };

    for (const auto& damage : damages)
    {
        auto damaged = component;
        damage.apply (damaged);
        const auto hostState = saved.withComponentBlock (damaged);

        auto restored = load (48000.0, 512);
        ASSERT_NE (restored, nullptr);
        restored->setStateInformation (hostState.getData(), int (hostState.getSize()));
        restored->prepareToPlay (48000.0, 512);
        const auto [left, right] = run (*restored, 512, 4);
        EXPECT_TRUE (std::isfinite (left) && std::isfinite (right)) << damage.what;
        EXPECT_LT (restored->getBypassParameter()->getValue(), 0.5f) << damage.what << ": bypass as it was";
        if (damage.ownBlockIntact)
        {
            EXPECT_NEAR (parameterNamed (*restored, "Master Pan")->getValue(), 0.8f, 1e-6f) << damage.what;
            EXPECT_NEAR (parameterNamed (*restored, "Stereo Width")->getValue(), 0.3f, 1e-6f) << damage.what;
        }
        restored->releaseResources();
    }
    original->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginHost, ::testing::ValuesIn (swivel_test::builtFormats),
                          [] (const auto& info) { return std::string (info.param.formatName); });
INSTANTIATE_TEST_SUITE_P (Formats, PluginHostRestart, ::testing::ValuesIn (swivel_test::builtFormats),
                          [] (const auto& info) { return std::string (info.param.formatName); });

// The built plug-in as hosts see it, through JUCE's VST3 and LV2 hosting.

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
struct FormatCase
{
    const char* formatName;
    const char* bundle;
    const char* identifier; ///< what the format looks plug-ins up by
};

const FormatCase formats[] = {
    { "VST3", SWIVEL_VST3_BUNDLE, SWIVEL_VST3_BUNDLE },
    { "LV2", SWIVEL_LV2_BUNDLE, SWIVEL_LV2_URI }, // LV2 names plug-ins by URI, found in searched folders
};

constexpr int numOwnParameters = 28;

class PluginHost : public ::testing::TestWithParam<FormatCase>
{
protected:
    void SetUp() override
    {
        formatManager.addDefaultFormats();
        for (auto* format : formatManager.getFormats())
            if (format->getName() == GetParam().formatName)
            {
                const juce::File bundle (GetParam().bundle);
                format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()),
                                               false, false);
                format->findAllTypesForFile (descriptions, GetParam().identifier);
            }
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

INSTANTIATE_TEST_SUITE_P (Formats, PluginHost, ::testing::ValuesIn (formats),
                          [] (const auto& info) { return std::string (info.param.formatName); });

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}

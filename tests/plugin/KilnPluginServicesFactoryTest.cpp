// Processors as the plug-in's entry point builds them: with the preset
// controller, starting on the default preset, and unharmed by any preset
// file.

#include "model/presets/KilnPresetController.h"
#include "plugin/KilnPluginServicesFactory.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnPluginInfo.h"

#include "support/PresetFixtures.h"

#include <gtest/gtest.h>

using namespace swivel_test;
using juce::KilnAudioProcessor;

namespace
{
// The tests write preset files into the fixture's folder, build processors through the services
// factory and check what each parameter starts on, what it resets to and what the saved state
// records. Files have to be written before the processor is built, since the first values come
// from what is on disk at that moment. Later changes reach a running processor through its preset
// controller, and a listener standing in for the host notes whether it was told. Several tests
// build more than one processor on the same files to show what carries over from one instance to
// the next.
const std::string defaultUuid = KilnPluginInfo::get().defaultPresetUuid;

struct Plugin : ::testing::Test
{
    // The factory is a local that ends with this call while the processor lives on, so the
    // processor may use the pointer only while it is being constructed.
    std::unique_ptr<KilnAudioProcessor> build()
    {
        KilnPluginServicesFactory services (files.locations());
        return std::make_unique<KilnAudioProcessor> (&services);
    }

    // Takes the same route as a host saving a session, from binary block to XML, instead of asking
    // the controller. A missing attribute reads as an empty string, so "" means that no preset was
    // recorded.
    static juce::String lastPresetInSavedState (KilnAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        const auto document = juce::AudioProcessor::getXmlFromBinary (block.getData(), int (block.getSize()));
        return document->getChildByName ("PluginState")->getStringAttribute ("LastPresetRecorded");
    }

    // Declared first so that JUCE is up before the other members exist and goes down after them.
    // Processors are locals of the test bodies, so they are gone before it ends.
    juce::ScopedJuceInitialiser_GUI juceInit;
    PresetFiles files;
};

/** A factory file whose default preset stores the given values, beside a
    second preset that moves the master pan to 10. */
json factoryWithDefault (std::map<int, double> values)
{
    // The order matters: "Other" is entry 0 and the default is entry 1, so a default picked by
    // position instead of by UUID would give a master pan of 10.
    return presetDocument ({ sectionObject ("Factory", { presetObject ("Other", "other", { { 1, 10.0 } }),
                                                         presetObject ("Default", defaultUuid, std::move (values)) }) },
                           defaultUuid);
}

/** Records whether the host was told that the parameter information changed. */
struct HostListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // Once set, the flag stays set, so a later notification about something else cannot hide
        // an earlier one.
        parameterInfoChanged = parameterInfoChanged || details.parameterInfoChanged;
    }
    bool parameterInfoChanged = false;
};
} // namespace

TEST_F (Plugin, StartsOnTheDefaultPresetWithItsValuesAsResetValues)
{
    files.writeFactoryDocument (factoryWithDefault ({ { KilnParam::MasterPan, -40.0 }, { KilnParam::StereoWidth, 250.0 }, { KilnParam::LeftTrim, -30.0 }, { KilnParam::PanGlideTime, 500.0 } }));
    auto processor = build();

    // Holds just the parameters the preset stores. The loop expects the table default for those
    // not listed, which also shows that a preset may leave parameters out.
    const std::map<KilnParam::Index, float> expected {
        { KilnParam::MasterPan, -40.0f },
        { KilnParam::StereoWidth, 200.0f }, // 250 % clamped to the range
        { KilnParam::LeftTrim, -24.0f },    // -30 dB clamped
        { KilnParam::PanGlideTime, 500.0f },
    };
    for (unsigned int i = 0; i < KilnParam::count; ++i)
    {
        const auto& parameter = processor->getKilnParameter (int (i));
        const auto found = expected.find (KilnParam::Index (i));
        const float plain = found != expected.end() ? found->second : parameterInfoTable.at (i).defaultValue;
        EXPECT_EQ (parameter.getPlainValue(), plain) << i;
        EXPECT_EQ (parameter.getResetValue(), plain) << i;
        // Hosts read the default in normalised form, so the plain value is converted before the
        // comparison.
        EXPECT_EQ (parameter.getDefaultValue(), parameterToNormalised (i, plain)) << i << ": the default hosts read";
    }

    EXPECT_EQ (lastPresetInSavedState (*processor), juce::String (defaultUuid));
    EXPECT_EQ (processor->getPresetController()->getLastPresetName(), "Default");
}

TEST_F (Plugin, WithoutPresetFilesStartsOnTheTableDefaultsWithNothingRecorded)
{
    auto processor = build();
    for (unsigned int i = 0; i < KilnParam::count; ++i)
    {
        EXPECT_EQ (processor->getKilnParameter (int (i)).getPlainValue(), parameterInfoTable.at (i).defaultValue) << i;
        EXPECT_EQ (processor->getKilnParameter (int (i)).getResetValue(), parameterInfoTable.at (i).defaultValue) << i;
    }
    EXPECT_EQ (lastPresetInSavedState (*processor), "");
    // The controller still names the built-in default UUID although no such preset was loaded,
    // while the saved state above records nothing.
    EXPECT_EQ (processor->getPresetController()->getLastPresetUuid(), juce::String (defaultUuid));
}

TEST_F (Plugin, TheShippedFactoryFileStartsAnInstanceOnTheTableDefaults)
{
    files.writeFactory (*readBytes (SWIVEL_FACTORY_PRESET_FILE));
    auto withPresets = build();
    // Built without services, so it serves as the baseline that no preset has touched.
    const KilnAudioProcessor withoutPresets;

    for (int i = 0; i < int (KilnParam::count); ++i)
    {
        // Compared exactly and in normalised form: a shipped default preset that strays from the
        // table in a single parameter fails here, with its index in the message.
        EXPECT_EQ (withPresets->getKilnParameter (i).getValue(), withoutPresets.getParameters()[size_t (i)]->getValue()) << i;
        EXPECT_EQ (withPresets->getKilnParameter (i).getDefaultValue(), withoutPresets.getParameters()[size_t (i)]->getDefaultValue()) << i;
    }
    EXPECT_EQ (lastPresetInSavedState (*withPresets), juce::String (defaultUuid));
}

TEST_F (Plugin, ResetValuesFollowTheDefaultPresetAndTheHostIsTold)
{
    files.writeFactoryDocument (factoryWithDefault ({ { KilnParam::MasterPan, -40.0 } }));
    auto processor = build();
    HostListener host;
    processor->addListener (&host);

    // The user makes the other preset the default.
    files.writeUserDocument (presetDocument ({}, "other"));
    auto controller = processor->getPresetController();
    // The files are read again first, because the reset values are then taken from the presets the
    // controller holds.
    controller->loadPresets();
    controller->defaultPresetChanged();

    EXPECT_EQ (processor->getKilnParameter (KilnParam::MasterPan).getResetValue(), 10.0f);
    EXPECT_EQ (processor->getKilnParameter (KilnParam::MasterPan).getPlainValue(), -40.0f) << "values stay";
    EXPECT_TRUE (host.parameterInfoChanged);

    // No preset at all: the table defaults.
    std::filesystem::remove (files.factory());
    // The user file still names "other", but the preset went with the factory file, so the reset
    // value falls from 10 to the table's 0.
    controller->loadPresets();
    controller->defaultPresetChanged();
    EXPECT_EQ (processor->getKilnParameter (KilnParam::MasterPan).getResetValue(), 0.0f);
    // The listener is destroyed before the processor, which must not be left holding a pointer to
    // it.
    processor->removeListener (&host);
}

TEST_F (Plugin, AUserFileThatCannotBeUsedIsReportedOnceAndLeftAsItIs)
{
    files.writeFactoryDocument (factoryWithDefault ({ { KilnParam::MasterPan, -40.0 } }));

    const auto deep = std::string (100000, '[') + std::string (100000, ']');
    struct Case
    {
        const char* what;
        std::function<void (const std::filesystem::path&)> make;
        const char* reason;
    };
    // The huge file is 65 << 20 = 68157440 bytes, one MiB over the limit of 67108864; truncate
    // extends it without writing the data. In the UTF-8 case, C3 opens a two-byte sequence but 28
    // is no continuation byte.
    const Case cases[] = {
        { "a folder", [] (const auto& file) { std::filesystem::create_directories (file); }, "is not a regular file" },
        { "a huge file", [] (const auto& file) { writeBytes (file, "{}"); ::truncate (file.c_str(), 65 << 20); },
          "is larger than 67108864 bytes" },
        { "deep nesting", [&] (const auto& file) { writeBytes (file, "{\"RQ4M\": " + deep + "}"); }, "is nested deeper than" },
        { "invalid UTF-8", [] (const auto& file) { writeBytes (file, "{\"RQ4M\": \"\xC3\x28\"}"); }, "is not UTF-8" },
        { "text after the document", [] (const auto& file) { writeBytes (file, "{\"RQ4M\": {}} {}"); }, "is not valid JSON" },
        { "no read permission",
          [] (const auto& file) {
              // Written before the permissions are dropped, as the file could not be opened for
              // writing afterwards.
              writeBytes (file, "{}");
              std::filesystem::permissions (file, std::filesystem::perms::none);
          },
          runningAsRoot() ? nullptr : "cannot be opened (Permission denied)" },
    };

    for (const auto& c : cases)
    {
        if (c.reason == nullptr)
            continue; // root reads any file
        // A new folder per case keeps one broken file from affecting the next. Only its user path
        // is used; the factory path stays that of the fixture, so there is a good preset to start
        // on.
        PresetFiles broken;
        c.make (broken.user());
        const auto before = fileStateOf (broken.user());
        KilnPluginServicesFactory services ({ broken.user(), files.factory() });

        // Both constructions fall inside the capture, so the single line counted below shows that
        // the second processor on the same services does not repeat the report.
        testing::internal::CaptureStderr();
        KilnAudioProcessor first (&services);
        KilnAudioProcessor second (&services);
        const auto report = testing::internal::GetCapturedStderr();

        EXPECT_EQ (first.getKilnParameter (KilnParam::MasterPan).getPlainValue(), -40.0f) << c.what << ": the factory file loads";
        EXPECT_EQ (fileStateOf (broken.user()), before) << c.what;
        EXPECT_EQ (std::count (report.begin(), report.end(), '\n'), 1) << c.what << ":\n"
                                                                       << report;
        // The reason is matched as the text right after the path and one space, so it may be just
        // the beginning of a longer message.
        EXPECT_NE (report.find (broken.user().string() + " " + c.reason), std::string::npos) << c.what << ":\n"
                                                                                             << report;
    }
}

TEST_F (Plugin, MakingAFactoryPresetTheDefaultMovesTheResetValuesAndOutlivesAReload)
{
    files.writeFactoryDocument (factoryWithDefault ({ { KilnParam::MasterPan, -40.0 } }));
    auto processor = build();
    auto controller = processor->getPresetController();
    HostListener host;
    processor->addListener (&host);

    // Entry 0 is "Other". Unlike the reload test, nothing here calls defaultPresetChanged, so
    // setDefaultPreset itself has to move the reset values and tell the host.
    ASSERT_TRUE (controller->setDefaultPreset (0)) << controller->getLastFileProblem();
    EXPECT_EQ (controller->getEntries()[controller->getDefaultIndex()].uuid, "other");
    EXPECT_EQ (processor->getKilnParameter (KilnParam::MasterPan).getResetValue(), 10.0f);
    EXPECT_TRUE (host.parameterInfoChanged);

    // A second processor shares nothing with the first but the files, so it sees the new default
    // only if the choice was written to disk.
    auto another = build();
    EXPECT_EQ (another->getKilnParameter (KilnParam::MasterPan).getResetValue(), 10.0f) << "the user file's favourite holds";
    processor->removeListener (&host);
}

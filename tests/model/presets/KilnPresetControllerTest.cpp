// The preset controller over a processor: the rules of the load (one row per
// rule), the selection it ends with, the lookups and the load's signals.

#include "model/presets/KilnPresetController.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnPluginInfo.h"

#include "support/PresetFixtures.h"

#include <gtest/gtest.h>

using namespace swivel_test;
using juce::KilnAudioProcessor;

namespace
{
/** A processor with a preset controller wired as the plug-in wires it. */
struct Instance
{
    // The order matters. Layout and recorded uuid are set before the files are registered, because
    // that call loads, filters presets by the channel layout and picks the selection from the
    // recorded uuid. The connection is made before it too, or the uuid recorded by this first load
    // would not reach the state.
    explicit Instance (const PresetFiles& files, bool monoInput = false, const std::string& lastRecorded = {})
    {
        if (monoInput)
        {
            // Mono in and stereo out, the layout that presets list as [1,2]. Without this block
            // the processor keeps the layout it starts with.
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (juce::AudioChannelSet::mono());
            layout.outputBuses.add (juce::AudioChannelSet::stereo());
            processor.setBusesLayout (layout);
        }
        processor.getPluginState().setLastPresetRecorded (lastRecorded);
        controller = std::make_shared<KilnPresetController> (processor, files.locations());
        // The controller signals which preset was recorded, and the plug-in state stores it. The
        // tests read it back from there.
        controller->presetRecorded.connect (&processor.getPluginState(), &juce::KilnPluginState::setLastPresetRecorded);
        controller->registerPresetFiles();
    }

    // One text per section: name, number of listed presets, and a plus when expanded. "User:2+" is
    // an open section with two presets.
    std::vector<std::string> sections() const
    {
        std::vector<std::string> result;
        for (const auto& s : controller->getSections())
            result.push_back (s.name.toStdString() + ":" + std::to_string (s.count) + (s.expanded ? "+" : ""));
        return result;
    }

    // One text per entry in list order, with @u for a user preset and @f for a factory one.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> result;
        for (const auto& e : controller->getEntries())
            result.push_back (e.name.toStdString() + (e.isUser ? "@u" : "@f"));
        return result;
    }

    // Members are built in this order and destroyed in reverse. JUCE has to be up before the
    // processor is built and stay up until it is gone, and the controller, which works on the
    // processor, goes first.
    juce::ScopedJuceInitialiser_GUI juceInit;
    KilnAudioProcessor processor;
    std::shared_ptr<KilnPresetController> controller;
};

using Strings = std::vector<std::string>;

// Names the common case, a document without a favourite, so that the rows in which the user file
// sets one stand out.
json userDocument (std::vector<json> sections, std::optional<std::string> favourite = std::nullopt)
{
    return presetDocument (std::move (sections), std::move (favourite));
}

// The favourite is the second preset on purpose. Were it the first, a load that ignored favourites
// and took the first factory entry would pass as well.
const json factory = presetDocument ({ sectionObject ("Factory", { presetObject ("F1", "f1"), presetObject ("F2", "f2") }) },
                                     "f2");

// Works on its own copy of the preset and returns it, so the presets shared by several rows stay
// unchanged. A key that is already there is overwritten.
json withKey (json preset, const std::string& key, json value)
{
    preset[key] = std::move (value);
    return preset;
}

// One rule of the load: the files going in, and the lists, default and selection that should come
// out. The last two members have defaults, so most rows leave them off.
struct LoadCase
{
    const char* rule;
    std::optional<std::string> userText; // nothing: no user file
    std::optional<std::string> factoryText;
    Strings sections;
    Strings entries;
    // An index into the combined list, user entries first; 0 also when the list is empty.
    unsigned int defaultIndex;
    int selected; // -1: no selection
    bool monoInput = false;
    std::string lastRecorded = {};
};

std::string text (const json& document) { return document.dump(); }

std::vector<LoadCase> loadCases()
{
    const auto u1 = presetObject ("U1", "u1");
    const auto u2 = presetObject ("U2", "u2");
    // The pairs are input and output channels: stereo to stereo here, mono to stereo below.
    const auto stereoOnly = withKey (presetObject ("Stereo", "s"), "channels", json::parse ("[[2,2]]"));
    const auto monoOnly = withKey (presetObject ("Mono", "m"), "channels", json::parse ("[[1,2]]"));
    // Puts a sound preset in front of the broken one. If the loader skipped bad presets singly, U1
    // would still be listed; the expected lists without it show that the whole file is turned
    // down.
    const auto brokenUser = [&] (json preset) { return text (userDocument ({ sectionObject ("User", { u1, preset }) })); };

    // To read a row, count through the combined list. With one user preset before the factory
    // file, U1 is 0, F1 is 1 and F2 is 2, so the factory favourite gives 2; with two user presets
    // it gives 3. In the broken-file rows the factory entries start at 0 and it gives 1. The
    // selected index equals the default unless the recorded uuid is found, and the plus follows
    // the selection. In "channels", elements that are not pairs are passed over, and a list
    // without a pair restricts nothing.
    return {
        { "no files", {}, {}, {}, {}, 0, -1 },
        { "empty files", "", " \r\n", {}, {}, 0, -1 },
        { "a root without the product's key", R"({"XY12": {"sections": []}})", {}, {}, {}, 0, -1 },
        { "only user presets, no favourite: entry 0", text (userDocument ({ sectionObject ("User", { u1, u2 }) })), {}, { "User:2+" }, { "U1@u", "U2@u" }, 0, 0 },
        { "user sections before factory ones; the factory favourite", text (userDocument ({ sectionObject ("User", { u1 }) })), text (factory), { "User:1", "Factory:2+" }, { "U1@u", "F1@f", "F2@f" }, 2, 2 },
        { "no favourite anywhere: the first factory entry", text (userDocument ({ sectionObject ("User", { u1 }) })), text (presetDocument ({ sectionObject ("Factory", { presetObject ("F1", "f1") }) })), { "User:1", "Factory:1+" }, { "U1@u", "F1@f" }, 1, 1 },
        { "the user's favourite names a user preset", text (userDocument ({ sectionObject ("User", { u1, u2 }) }, "u2")), text (factory), { "User:2+", "Factory:2" }, { "U1@u", "U2@u", "F1@f", "F2@f" }, 1, 1 },
        { "the user's favourite names a factory preset: it wins", text (userDocument ({ sectionObject ("User", { u1 }) }, "f1")), text (factory), { "User:1", "Factory:2+" }, { "U1@u", "F1@f", "F2@f" }, 1, 1 },
        { "a user favourite that names nothing: the factory's", text (userDocument ({ sectionObject ("User", { u1 }) }, "gone")), text (factory), { "User:1", "Factory:2+" }, { "U1@u", "F1@f", "F2@f" }, 2, 2 },
        { "an empty favourite array counts as none",
          R"({"RQ4M": {"favorite": [], "sections": [{"section": "User", "presets": [{"name": "U1"}]}]}})",
          {},
          { "User:1+" },
          { "U1@u" },
          0,
          0 },
        { "\"sections\" as an object: its values in key order",
          R"({"RQ4M": {"sections": {"b": {"section": "B", "presets": [{"name": "Bp"}]}, "a": {"section": "A", "presets": [{"name": "Ap"}]}}}})",
          {},
          { "A:1+", "B:1" },
          { "Ap@u", "Bp@u" },
          0,
          0 },
        { "a section without \"presets\" is not listed",
          R"({"RQ4M": {"sections": [{"section": "Empty"}, {"section": "User", "presets": [{"name": "U1"}]}]}})",
          {},
          { "User:1+" },
          { "U1@u" },
          0,
          0 },
        { "\"note\": null is no note; a preset without a uuid loads",
          R"({"RQ4M": {"sections": [{"section": "User", "presets": [{"name": "U1", "note": null}]}]}})",
          {},
          { "User:1+" },
          { "U1@u" },
          0,
          0 },
        { "a stereo instance: presets meant for mono input are left out; a section left empty is not listed",
          text (userDocument ({ sectionObject ("Mono", { monoOnly }), sectionObject ("Both", { stereoOnly, u1 }) })),
          {},
          { "Both:2+" },
          { "Stereo@u", "U1@u" },
          0,
          0 },
        { "a mono-input instance: presets for stereo input are left out",
          text (userDocument ({ sectionObject ("Mono", { monoOnly }), sectionObject ("Both", { stereoOnly, u1 }) })),
          {},
          { "Mono:1+", "Both:1" },
          { "Mono@u", "U1@u" },
          0,
          0,
          true },
        { "\"channels\" empty, with elements of another size, or listing both layouts",
          text (userDocument ({ sectionObject ("User", { withKey (u1, "channels", json::array()),
                                                         withKey (u2, "channels", json::parse ("[[1], [2,2,2], 7]")),
                                                         withKey (presetObject ("U3", "u3"), "channels", json::parse ("[[1,2],[2.9,true]]")) }) })),
          {},
          { "User:3+" },
          { "U1@u", "U2@u", "U3@u" },
          0,
          0,
          true },
        { "\"LastPresetRecorded\" found: it is selected", text (userDocument ({ sectionObject ("User", { u1, u2 }) })), text (factory), { "User:2+", "Factory:2" }, { "U1@u", "U2@u", "F1@f", "F2@f" }, 3, 1, false, "u2" },
        { "\"LastPresetRecorded\" not found: the default is selected", text (userDocument ({ sectionObject ("User", { u1, u2 }) })), text (factory), { "User:2", "Factory:2+" }, { "U1@u", "U2@u", "F1@f", "F2@f" }, 3, 3, false, "deleted" },
        // Whole-file rejections: the user file contributes nothing, the factory file still loads.
        { "not JSON", "{\"RQ4M\": ", text (factory), { "Factory:2+" }, { "F1@f", "F2@f" }, 1, 1 },
        { "a root that is no object", "[1, 2]", text (factory), { "Factory:2+" }, { "F1@f", "F2@f" }, 1, 1 },
        { "a preset without a name", brokenUser (json { { "uuid", "x" } }), text (factory), { "Factory:2+" }, { "F1@f", "F2@f" }, 1, 1 },
        { "a name that is no text", brokenUser (json { { "name", 1 } }), text (factory), { "Factory:2+" }, { "F1@f", "F2@f" }, 1, 1 },
        { "a note that is no text", brokenUser (withKey (u2, "note", 5)), text (factory), { "Factory:2+" }, { "F1@f", "F2@f" }, 1, 1 },
        { "a null uuid", brokenUser (withKey (u2, "uuid", nullptr)), text (factory), { "Factory:2+" }, { "F1@f", "F2@f" }, 1, 1 },
        { "a channel count that is no number", brokenUser (withKey (u2, "channels", json::parse (R"([["2", 2]])"))), text (factory), { "Factory:2+" }, { "F1@f", "F2@f" }, 1, 1 },
        { "a two-member object among \"channels\"", brokenUser (withKey (u2, "channels", json::parse (R"([{"a": 2, "b": 2}])"))), text (factory), { "Factory:2+" }, { "F1@f", "F2@f" }, 1, 1 },
        { "a preset that is no object", brokenUser ("U2"), text (factory), { "Factory:2+" }, { "F1@f", "F2@f" }, 1, 1 },
        { "a section without a \"section\" text", R"({"RQ4M": {"sections": [{"presets": [{"name": "U1"}]}]}})", text (factory), { "Factory:2+" }, { "F1@f", "F2@f" }, 1, 1 },
        { "a section that is no object", R"({"RQ4M": {"sections": [["User"]]}})", text (factory), { "Factory:2+" }, { "F1@f", "F2@f" }, 1, 1 },
        { "a favourite that is no text: also its candidate is dropped",
          R"({"RQ4M": {"favorite": 3, "sections": [{"section": "User", "presets": [{"name": "U1", "uuid": "u1"}]}]}})",
          text (factory),
          { "Factory:2+" },
          { "F1@f", "F2@f" },
          1,
          1 },
    };
}

// Lets GoogleTest name the failing rule instead of printing the struct's bytes.
void PrintTo (const LoadCase& c, std::ostream* out)
{
    *out << c.rule;
}

// Carries no set-up of its own; each test builds its files and instance from the row.
class PresetLoad : public ::testing::TestWithParam<LoadCase>
{
};
} // namespace

TEST_P (PresetLoad, FollowsItsRule)
{
    const auto& c = GetParam();
    PresetFiles files;
    // An absent text leaves the file out, which differs from writing an empty one. The first two
    // rows cover both.
    if (c.userText)
        files.writeUser (*c.userText);
    if (c.factoryText)
        files.writeFactory (*c.factoryText);

    // Rows with broken files may print a message while loading. It is caught and dropped to keep
    // the test output readable; the rules are checked through the controller.
    testing::internal::CaptureStderr();
    Instance instance (files, c.monoInput, c.lastRecorded);
    testing::internal::GetCapturedStderr();
    const auto& controller = *instance.controller;

    EXPECT_EQ (instance.sections(), c.sections);
    EXPECT_EQ (instance.entries(), c.entries);
    EXPECT_EQ (controller.getDefaultIndex(), c.defaultIndex);
    // Asked separately because the current index alone cannot show that nothing is selected.
    EXPECT_EQ (controller.hasSelectedPreset(), c.selected >= 0);
    if (c.selected >= 0)
    {
        EXPECT_EQ (controller.getCurrentIndex(), unsigned (c.selected));
        // A selection made by the load is recorded too, also when the earlier uuid was not found
        // and the default took its place. Without a selection the recorded uuid stays as it was.
        EXPECT_EQ (instance.processor.getPluginState().getLastPresetRecorded(),
                   controller.getEntries()[unsigned (c.selected)].uuid);
    }
    else
        EXPECT_EQ (instance.processor.getPluginState().getLastPresetRecorded(), juce::String (c.lastRecorded));
}

INSTANTIATE_TEST_SUITE_P (Rules, PresetLoad, ::testing::ValuesIn (loadCases()));

//==============================================================================
TEST (KilnPresetController, ValuesAreNormalisedUnclampedAndEmptyWhereNoNumberIsStored)
{
    // Stores two numbers in range, one beyond it, and a boolean, a text and a null where a number
    // belongs. Preset B has a list where the object of values should be.
    PresetFiles files;
    files.writeUser (R"({"RQ4M": {"sections": [{"section": "User", "presets": [)"
                     R"({"name": "A", "values": {"1": -50, "3": 150, "7": true, "11": "50", "14": null, "24": 10.0}},)"
                     R"({"name": "B", "values": []}]}]}})");
    Instance instance (files);
    const auto& a = instance.controller->getEntries().at (0).values;
    // One slot per parameter, whether or not the file has a value for it. It is an assertion
    // because the lines below index into the array.
    ASSERT_EQ (a.size(), 28u);
    // The entry holds -50 as 0.25, a quarter of the way up the range.
    EXPECT_EQ (a[KilnParam::MasterPan].get(), 0.25f);
    EXPECT_EQ (a[KilnParam::LevelPanAmt].get(), 1.5f) << "150 % of a 0..100 % range, not clamped";
    // The stored 10 is the bottom of this parameter's range. The result is a valid zero, which is
    // not the same as the empty values below.
    EXPECT_EQ (a[KilnParam::PanGlideTime].get(), 0.0f);
    // The first has no key in the file; the others hold true, "50" and null. None of these is
    // converted, so true does not turn into 1 and the text is not read as a number.
    for (auto index : { KilnParam::MasterOnOff, KilnParam::DelayPanAmt, KilnParam::SpectralPanAmt, KilnParam::PhasePanAmt })
        EXPECT_FALSE (a[index].isValid()) << index;
    // A list in place of the object leaves each value empty but does not reject the preset or its
    // file.
    for (const auto& value : instance.controller->getEntries().at (1).values)
        EXPECT_FALSE (value.isValid());
}

TEST (KilnPresetController, ExpandedSectionsStayExpandedAcrossAReloadAndTheSelectedOneIsOpened)
{
    PresetFiles files;
    files.writeUserDocument (userDocument ({ sectionObject ("A", { presetObject ("A1", "a1") }), sectionObject ("B", { presetObject ("B1", "b1") }),
                                             sectionObject ("C", { presetObject ("C1", "c1") }) }));
    Instance instance (files);
    auto& controller = *instance.controller;
    // Without a favourite or a recorded uuid, entry 0 is selected, and the section holding it is
    // the one opened.
    EXPECT_EQ (instance.sections(), (Strings { "A:1+", "B:1", "C:1" }));

    // Goes against the load's own choice in both directions: C is opened although nothing in it is
    // selected, and A is closed although it holds the selected preset.
    controller.setSectionExpanded (2, true);
    controller.setSectionExpanded (0, false);
    // B goes, a new section comes first, and C and A swap their order. State kept by index would
    // then land on the wrong sections: C was at 2 and is now at 1.
    files.writeUserDocument (userDocument ({ sectionObject ("New", { presetObject ("N1", "n1") }), sectionObject ("C", { presetObject ("C1", "c1") }),
                                             sectionObject ("A", { presetObject ("A1", "a1") }) }));
    std::vector<unsigned int> opened;
    // Connected after the first load, so the opening of A at the start is not counted.
    controller.sectionOpened.connect ([&] (unsigned int s) { opened.push_back (s); });
    controller.loadPresets();

    // C is recognised by name and stays open. A was closed by hand but is opened again for the
    // selected preset, and the new section starts closed.
    EXPECT_EQ (instance.sections(), (Strings { "New:1", "C:1+", "A:1+" })) << "A holds the recorded preset";
    // Section 2 is A. C was open before and is carried over without a signal.
    EXPECT_EQ (opened, std::vector<unsigned int> { 2 });
}

TEST (KilnPresetController, ALoadSelectsWithoutAnUndoStepAndEndsWithPresetsReloaded)
{
    PresetFiles files;
    files.writeUserDocument (userDocument ({ sectionObject ("User", { presetObject ("U1", "u1") }) }));
    files.writeFactoryDocument (factory);
    Instance instance (files);
    auto& controller = *instance.controller;

    // The listeners are attached after the first load, so the list holds the signals of the second
    // load alone.
    std::vector<std::string> signals;
    controller.presetAboutToChange.connect ([&] (juce::String) { signals.push_back ("aboutToChange"); });
    controller.presetChanged.connect ([&] (juce::String) { signals.push_back ("changed"); });
    controller.presetNameChanged.connect ([&] (const juce::String& name, bool fresh) {
        signals.push_back ("name " + name.toStdString() + (fresh ? " new" : " restored"));
    });
    controller.presetRecorded.connect ([&] (const juce::String& uuid) { signals.push_back ("recorded " + uuid.toStdString()); });
    controller.presetIndexChanged.connect ([&] (unsigned int i) { signals.push_back ("index " + std::to_string (i)); });
    controller.modifiedChanged.connect ([&] (bool m) { signals.push_back (m ? "modified" : "unmodified"); });
    controller.presetsReloaded.connect ([&] { signals.push_back ("reloaded"); });

    controller.loadPresets();
    // "aboutToChange" and "changed" are absent, which sets a load apart from a selection made by
    // the user. The name, the recorded uuid and the index are sent even though F2 was already
    // selected, and "reloaded" comes last, when the new list and selection are in place.
    EXPECT_EQ (signals, (Strings { "name F2 new", "recorded f2", "index 2", "reloaded" }));
}

TEST (KilnPresetController, LookupsByUuid)
{
    PresetFiles files;
    // Two presets share the uuid "a", and one has a uuid but an empty name; the loader accepts
    // both oddities.
    files.writeUser (R"({"RQ4M": {"sections": [{"section": "User", "presets": [)"
                     R"({"name": "A", "uuid": "a", "note": "about A"}, {"name": "", "uuid": "nameless"}, {"name": "A2", "uuid": "a"}]}]}})");
    Instance instance (files);
    const auto& controller = *instance.controller;

    // The first of the two presets with this uuid is found, and the name and note below come from
    // it as well.
    EXPECT_EQ (controller.findPresetIndex ("a").get(), 0u);
    EXPECT_FALSE (controller.findPresetIndex ("A").isValid()) << "exact, case-sensitive";
    EXPECT_EQ (controller.getPresetName ("a").get(), "A");
    // An empty name and an unknown uuid both give "None", so a caller cannot tell them apart by
    // name.
    EXPECT_EQ (controller.getPresetName ("nameless").get(), "None");
    EXPECT_EQ (controller.getPresetName ("missing").get(), "None");
    EXPECT_EQ (controller.getPresetNote ("a").get(), "about A");
    // A preset without a note gives empty text, whereas an unknown uuid throws. The name lookup is
    // the lenient one of the two.
    EXPECT_EQ (controller.getPresetNote ("nameless").get(), "");
    EXPECT_THROW (controller.getPresetNote ("missing"), std::runtime_error);

    // The load selected entry 0 and recorded its uuid, which is what both calls go by.
    EXPECT_EQ (controller.getLastPresetUuid(), "a");
    EXPECT_EQ (controller.getLastPresetName(), "A");
    // With nothing recorded, the uuid falls back to the product's default one, while the name
    // stays empty instead of becoming "None".
    instance.processor.getPluginState().setLastPresetRecorded ("");
    EXPECT_EQ (controller.getLastPresetUuid(), juce::String (KilnPluginInfo::get().defaultPresetUuid));
    EXPECT_EQ (controller.getLastPresetName(), "");
}

TEST (KilnPresetController, WithoutPresetsNothingIsSelectedAndTheFallbackUuidIsTheLastOne)
{
    PresetFiles files;
    Instance instance (files);
    EXPECT_FALSE (instance.controller->hasSelectedPreset());
    // With no entries there is no default preset either, so the default index of 0 must not be
    // taken as a valid entry.
    EXPECT_FALSE (instance.controller->getDefaultPresetValues().has_value());
    // The fallback below is worked out when asked for and is not written into the plug-in state,
    // which stays empty.
    EXPECT_EQ (instance.processor.getPluginState().getLastPresetRecorded(), "");
    EXPECT_EQ (instance.controller->getLastPresetUuid(), juce::String (KilnPluginInfo::get().defaultPresetUuid));
    // Index 0 is already out of range for an empty list; the call refuses and returns false.
    EXPECT_FALSE (instance.controller->selectPreset (0, 1, true));
}

// Editing the user preset file through the preset controller: the written
// form of a saved preset (golden files), each operation's file, lists,
// selection and signals, failures that change nothing at all, and a save
// into each kind of starting file.

#include "model/presets/KilnPresetText.h"
#include "model/presets/KilnPresetUuid.h"
#include "platform/files/FileLock.h"

#include "support/ChildProcess.h"
#include "support/PresetFileFaults.h"
#include "support/WiredPresetInstance.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <thread>

using namespace swivel_test;
using namespace std::chrono_literals;

namespace
{
// These serve both as positions in a value array and, turned into text, as the keys under a
// preset's "values" in the file.
constexpr int panIndex = KilnParam::MasterPan, widthIndex = KilnParam::StereoWidth;
using Strings = std::vector<std::string>;
using PlainValues = KilnPresetController::PlainValues;

// Plain values in the parameters' own units, not normalised ones; the controller's saving calls
// take this form.
PlainValues tableDefaults()
{
    PlainValues values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = parameterInfoTable.at (i).defaultValue;
    return values;
}

// Moves two parameters off the table's values, so a test can tell the values it saved from
// defaults that were merely left standing.
PlainValues withPanAndWidth (float panPercent, float widthPercent)
{
    auto values = tableDefaults();
    values[panIndex] = panPercent;
    values[widthIndex] = widthPercent;
    return values;
}

// The uuid "f" is both the preset's own and the file's favourite. With a user file that names no
// favourite, F is therefore selected after a load.
const json factoryWithDefault = presetDocument ({ sectionObject ("Factory", { presetObject ("F", "f", { { panIndex, 10.0 } }) }) }, "f");

/** User presets "A" and "B" in "User", "C" in "More"; the factory's "F" is the default. */
json userFixture()
{
    // In the flat list of entries A is 0, B is 1, C is 2 and the factory's F is 3, as user
    // sections come first. The indices in the tests below count on this.
    return presetDocument ({ sectionObject ("User", { presetObject ("A", "a", { { panIndex, -20.0 } }), presetObject ("B", "b", { { panIndex, 20.0 } }) }),
                             sectionObject ("More", { presetObject ("C", "c", { { widthIndex, 50.0 } }) }) });
}

// Reads what is on disk now, independent of what the controller has loaded. A missing file is read
// as empty text, and a parse error is reported as a test failure.
json fileDocument (const PresetFiles& files)
{
    json root;
    std::string problem;
    EXPECT_TRUE (KilnPresetText::parse (readBytes (files.user()).value_or (""), &root, &problem)) << problem;
    return root;
}

// A preset without a name yields an empty string, so the result keeps one element per preset and
// positions still match the file.
Strings namesIn (const json& presets)
{
    Strings names;
    for (const auto& preset : presets)
        names.push_back (preset.value ("name", std::string()));
    return names;
}

Strings entryNames (const KilnPresetController& controller)
{
    Strings names;
    for (const auto& entry : controller.getEntries())
        names.push_back (entry.name.toStdString());
    return names;
}

// Drops the parameter messages, one kind of entry in the recorded log, so that an expected
// sequence can be written out without listing parameter values.
Strings withoutValues (const Strings& heard)
{
    Strings kept;
    std::copy_if (heard.begin(), heard.end(), std::back_inserter (kept), [] (const auto& s) { return s.rfind ("value ", 0) != 0; });
    return kept;
}

// Searches the raw text for the uuid in quotes. The quotes keep "f" from matching inside a longer
// word, and the search is case-sensitive, so a preset named "F" is no match.
bool userFileHoldsUuid (const PresetFiles& files, const std::string& uuid)
{
    return readBytes (files.user()).value_or ("").find ("\"" + uuid + "\"") != std::string::npos;
}

// The uuid of a saved preset is random, so the stored file carries a placeholder that is filled in
// before comparing. Only its first occurrence is replaced. A golden file that cannot be read gives
// empty text, which no saved file equals.
std::string golden (const char* name, const std::string& uuid)
{
    auto text = readBytes (std::filesystem::path (SWIVEL_TEST_DATA) / name).value_or ("");
    const std::string placeholder = "@UUID@";
    if (const auto at = text.find (placeholder); at != std::string::npos)
        text.replace (at, placeholder.size(), uuid);
    return text;
}
} // namespace

//==============================================================================
TEST (KilnPresetEditing, SavingIntoAMissingFileWritesTheWrittenForm)
{
    struct Save
    {
        const char* name;
        const char* note;
        PlainValues values;
        const char* goldenFile;
    };
    // The second row covers what needs care in JSON text: quotes, a backslash, a tab, a control
    // character, characters of two and three UTF-8 bytes, and a CR LF in the note. The blank after
    // \x01 also ends that hex escape.
    const Save saves[] = {
        { "Mine", "", withPanAndWidth (-33.3f, 150.0f), "SavedIntoMissingFile.json" },
        { "Wide \"quoted\" \\ tab\t\x01 \xc3\xa9\xe2\x86\x92", "two\r\nlines", tableDefaults(), "SavedWithEscapedName.json" },
    };

    for (const auto& save : saves)
    {
        // A fresh instance for each row, so the second save meets a missing file too and not the
        // one the first save wrote.
        WiredPresetInstance instance (nullptr, factoryWithDefault);
        auto& controller = *instance.controller;
        // The text goes through fromUTF8 because the row holds raw UTF-8 bytes beyond ASCII.
        const auto uuid = controller.saveNewPreset (juce::String::fromUTF8 (save.name), juce::String::fromUTF8 (save.note),
                                                    "swivel:settings", save.values);
        // An empty uuid is how the save reports failure, and it fails this check as well; the
        // controller's problem text then explains it.
        ASSERT_TRUE (isRandomPresetUuid (uuid.toStdString())) << controller.getLastFileProblem();
        // The golden text takes in the uuid just returned, so this also proves that the returned
        // uuid is the one in the file. A missing file compares unequal to any text.
        EXPECT_EQ (readBytes (instance.files.user()), golden (save.goldenFile, uuid.toStdString())) << save.name;
        // Read and write for the owner, nothing for group or others.
        EXPECT_EQ (permissionsOf (instance.files.user()), 0600u);

        const auto& entry = controller.getEntries()[controller.getCurrentIndex()];
        EXPECT_EQ (entry.uuid, uuid);
        EXPECT_EQ (entry.name.toStdString(), save.name) << "names round-trip exactly";
        EXPECT_EQ (entry.note.toStdString(), save.note);
        EXPECT_FALSE (controller.isModified());
        // The save reloads the list and then selects the new preset, yet together they leave a
        // single undo step.
        EXPECT_EQ (instance.processor.getUndoManager().getNumSteps(), 1u);
    }
}

TEST (KilnPresetEditing, SavingEmitsTheLoadThenTheSelectionAsOneStepThenUnmodified)
{
    WiredPresetInstance instance (userFixture(), factoryWithDefault);
    auto& controller = *instance.controller;
    // Building the instance already loads once and fills the log; clearing it leaves the signals
    // of the save alone.
    instance.heard.clear();

    const auto uuid = controller.saveNewPreset ("New", "", "", withPanAndWidth (5.0f, 80.0f)).toStdString();
    ASSERT_FALSE (uuid.empty());
    // Two phases show here. The reload first selects the recorded F again, now at index 4 because
    // the new entry pushed it up from 3, and ends with "reloaded". Then the new preset is selected
    // as a user would select it: its section opens, the change from "f" is announced, and index 2
    // and the new uuid follow. The last "unmodified" comes after the change is complete.
    EXPECT_EQ (withoutValues (instance.heard),
               (Strings { "name F", "recorded f", "index 4", "reloaded", "opened 0", "aboutToChange f", "unmodified", "name New",
                          "recorded " + uuid, "index 2", "changed " + uuid, "unmodified" }));
    // A new preset goes to the end of the first user section, ahead of the sections that follow,
    // so C moves from 2 to 3.
    EXPECT_EQ (entryNames (controller), (Strings { "A", "B", "New", "C", "F" }));
    EXPECT_EQ (instance.values ({ panIndex, widthIndex }), "5 80");

    // One undo must cover the whole selection, since the save made it as one step.
    instance.processor.getUndoManager().undo();
    EXPECT_EQ (controller.getEntries()[controller.getCurrentIndex()].name, "F") << "undo goes back to the preset before";
}

TEST (KilnPresetEditing, SavingNeverOverwritesAndNeverWritesAFactoryUuid)
{
    WiredPresetInstance instance (userFixture(), factoryWithDefault);
    auto& controller = *instance.controller;
    const auto before = readBytes (instance.files.user());
    instance.heard.clear();

    // The clash is found before anything is written: the call returns an empty uuid, the kind of
    // problem is set, and neither the file nor the log changes.
    EXPECT_TRUE (controller.saveNewPreset ("A", "", "", tableDefaults()).isEmpty()) << "a name the first section holds";
    EXPECT_FALSE (controller.getLastFileProblem().isEmpty());
    EXPECT_EQ (controller.getLastFileProblemKind(), KilnPresetController::FileProblemKind::nameClash);
    EXPECT_EQ (readBytes (instance.files.user()), before);
    EXPECT_TRUE (instance.heard.empty());

    // Factory names do not count as clashes, as a user preset of that name replaces nothing. The
    // new entry gets a uuid of its own.
    const auto saved = controller.saveNewPreset ("F", "", "", tableDefaults());
    ASSERT_FALSE (saved.isEmpty()) << "a factory preset's name saves a new user preset";
    EXPECT_NE (saved, "f");
    // Asking to replace by a factory uuid succeeds but stores the preset under another uuid. If
    // "f" reached the user file, two entries would answer to it and a lookup could land on the
    // wrong one.
    EXPECT_TRUE (controller.replacePreset ("f", "F", "n", "", tableDefaults())) << "a factory uuid gets a new one";
    EXPECT_FALSE (userFileHoldsUuid (instance.files, "f"));
    // The uuid still leads to the factory's entry after both saves.
    EXPECT_TRUE (controller.selectPresetByUuid ("f"));
    EXPECT_EQ (controller.getEntries()[controller.getCurrentIndex()].isUser, 0);
}

TEST (KilnPresetEditing, ReplacingAndUpdatingFindThePresetByUuidWhereverItSits)
{
    WiredPresetInstance instance (userFixture(), factoryWithDefault);
    auto& controller = *instance.controller;

    // The target sits in the second section, so this fails if the search stops at the first one,
    // where new presets are saved.
    ASSERT_TRUE (controller.replacePreset ("c", "C2", "note", "u", withPanAndWidth (0.0f, 70.0f))) << controller.getLastFileProblem();
    auto root = fileDocument (instance.files);
    EXPECT_EQ (namesIn (root["RQ4M"]["sections"][1]["presets"]), (Strings { "C2" }));
    // The name changes but the uuid stays, which lets recorded selections and favourites go on
    // pointing at the preset.
    EXPECT_EQ (root["RQ4M"]["sections"][1]["presets"][0]["uuid"], "c");
    EXPECT_EQ (entryNames (controller), (Strings { "A", "B", "C2", "F" }));
    EXPECT_EQ (controller.getEntries()[controller.getCurrentIndex()].uuid, "c");

    // Stands in for another instance: the file changes on disk while this controller keeps the
    // list from its last load and is not told.
    auto renamedElsewhere = fileDocument (instance.files);
    renamedElsewhere["RQ4M"]["sections"][0]["presets"][1]["name"] = "B elsewhere";
    renamedElsewhere["RQ4M"]["sections"][0]["presets"][1]["note"] = "their note";
    instance.files.writeUserDocument (renamedElsewhere);
    // An update passes no name or note. It has to read the file again and change the url and
    // values there; writing from the loaded list would bring back the old name "B".
    ASSERT_TRUE (controller.updatePreset ("b", "new url", withPanAndWidth (-7.0f, 100.0f)));
    root = fileDocument (instance.files);
    // A reference into root, taken after root was read again. Assigning root once more would leave
    // it dangling.
    const auto& b = root["RQ4M"]["sections"][0]["presets"][1];
    EXPECT_EQ (b["name"], "B elsewhere") << "a rename another instance wrote since the last load stays";
    EXPECT_EQ (b["note"], "their note");
    EXPECT_EQ (b["url"], "new url");
    // The file holds plain units, so a pan of -7 % is stored as -7 and not as a fraction of the
    // range.
    EXPECT_EQ (b["values"][std::to_string (panIndex)], -7.0);
    // The updated preset is also the selected one now: F was selected before the first call, C
    // after it, and the processor now carries B's pan.
    EXPECT_EQ (instance.values ({ panIndex }), "-7");
    EXPECT_FALSE (controller.isModified());

    const auto before = readBytes (instance.files.user());
    instance.heard.clear();
    // Neither uuid is in the user file. Unlike a replace, an update has no name to store a new
    // preset under, so it refuses and leaves file and signals alone.
    EXPECT_FALSE (controller.updatePreset ("f", "", tableDefaults())) << "a factory preset";
    EXPECT_FALSE (controller.updatePreset ("unknown", "", tableDefaults()));
    EXPECT_EQ (readBytes (instance.files.user()), before);
    EXPECT_TRUE (instance.heard.empty());
}

TEST (KilnPresetEditing, ReplacingAPresetWithoutUuidTakesItsPlaceAndLeavesTheRestOfTheFileAlone)
{
    // Presets of a file written by hand: "Loose" twice without a uuid, one
    // with an empty uuid text, and a uuid-less preset of another name.
    auto start = presetDocument ({ sectionObject ("User", { presetObject ("A", "a"), presetObject ("Loose", "", { { panIndex, 5.0 } }),
                                                            presetObject ("B", "b"), presetObject ("Loose", "", { { panIndex, 6.0 } }) }),
                                   sectionObject ("More", { presetObject ("Plain", ""), presetObject ("Loose", "", { { panIndex, 7.0 } }) }) });
    // A note that only this "Loose" has, so the check of the written preset shows that the old
    // note is gone and not merged.
    start["RQ4M"]["sections"][0]["presets"][1]["note"] = "by hand";
    // An empty uuid text in the file must be treated like a missing one, and must survive the edit
    // of another preset unchanged.
    start["RQ4M"]["sections"][1]["presets"][1]["uuid"] = "";
    WiredPresetInstance instance (start, factoryWithDefault);
    auto& controller = *instance.controller;
    // Read back after the instance has started, so the comparison below measures the replacement
    // and nothing that came before it.
    const auto before = fileDocument (instance.files);
    const auto listed = entryNames (controller);

    // With no uuid the name decides. Three presets match, and the first in file order, at position
    // 1 of the first section, is the one replaced.
    ASSERT_TRUE (controller.replacePreset ("", "Loose", "new note", "u", withPanAndWidth (-9.0f, 80.0f))) << controller.getLastFileProblem();

    const auto after = fileDocument (instance.files);
    const auto& written = after["RQ4M"]["sections"][0]["presets"][1];
    // Replacing also gives the preset a uuid, so that it can be selected and recorded by uuid from
    // here on.
    const auto uuid = written.value ("uuid", std::string());
    EXPECT_TRUE (isRandomPresetUuid (uuid)) << uuid;
    EXPECT_EQ (written, KilnPresetEdits::presetObject ("Loose", "new note", "u", uuid, withPanAndWidth (-9.0f, 80.0f)));
    // Takes the old document and swaps in the one written preset. Any other difference, such as a
    // second "Loose" changed or a uuid added to "Plain", makes the two documents unequal.
    auto expected = before;
    expected["RQ4M"]["sections"][0]["presets"][1] = written;
    EXPECT_EQ (after, expected) << "no preset added, moved, lost or given a uuid but the one replaced";

    EXPECT_EQ (entryNames (controller), listed);
    EXPECT_EQ (controller.getCurrentIndex(), 1u);
    // The list entry carries the uuid from the file, so the reload took place after the write.
    EXPECT_EQ (controller.getEntries()[1].uuid.toStdString(), uuid);
    EXPECT_EQ (instance.values ({ panIndex, widthIndex }), "-9 80");
    EXPECT_FALSE (controller.isModified());
}

TEST (KilnPresetEditing, RenamingTouchesTheFileOnlyWhenSomethingChanges)
{
    WiredPresetInstance instance (userFixture(), factoryWithDefault);
    auto& controller = *instance.controller;
    const auto before = readBytes (instance.files.user());
    instance.heard.clear();

    // Same name and same note: this counts as success, but with nothing to change the file is not
    // written and no signal goes out.
    EXPECT_TRUE (controller.editPreset ("a", "A", ""));
    // An unknown uuid is reported as a preset that is gone, a kind separate from trouble with the
    // file, which is what the failure tests below expect.
    EXPECT_FALSE (controller.editPreset ("unknown", "X", ""));
    EXPECT_EQ (controller.getLastFileProblemKind(), KilnPresetController::FileProblemKind::presetGone);
    EXPECT_FALSE (controller.editPreset ("f", "X", "")) << "the factoryWithDefault file is never written";
    EXPECT_EQ (readBytes (instance.files.user()), before);
    EXPECT_TRUE (instance.heard.empty());

    // C has to be the selected preset, or its new name would not concern the name on display and
    // the first signal below would not be sent.
    ASSERT_TRUE (controller.selectPreset (2, 1, true));
    instance.heard.clear();
    // Quotes, a character beyond ASCII and a line break again, this time through the editing path.
    ASSERT_TRUE (controller.editPreset ("c", juce::String::fromUTF8 ("Über \"C\""), "a\nnote"));
    ASSERT_FALSE (instance.heard.empty());
    // Listeners hear the new name first and the reload last, so a display of the current name is
    // right before the list is rebuilt.
    EXPECT_EQ (instance.heard.front(), "name Über \"C\" restored") << "the selected preset's new name, before the reload";
    EXPECT_EQ (instance.heard.back(), "reloaded");
    EXPECT_EQ (controller.getEntries()[2].name, juce::String::fromUTF8 ("Über \"C\""));
    EXPECT_EQ (controller.getEntries()[2].note, "a\nnote");
}

TEST (KilnPresetEditing, DeletingTheLastUserPresetFallsBackToTheDefault)
{
    WiredPresetInstance instance (presetDocument ({ sectionObject ("User", { presetObject ("A", "a") }) }), factoryWithDefault);
    auto& controller = *instance.controller;
    ASSERT_TRUE (controller.selectPreset (0, 1, true));

    // With one user preset, index 1 is the factory's F.
    EXPECT_FALSE (controller.deleteUserPreset (1)) << "a factory preset";
    ASSERT_TRUE (controller.deleteUserPreset (0));
    // The emptied section stays in the file, but a section with no presets is not listed, which
    // leaves the factory's as the only one below.
    EXPECT_TRUE (fileDocument (instance.files)["RQ4M"]["sections"][0]["presets"].empty());
    EXPECT_EQ (entryNames (controller), (Strings { "F" }));
    EXPECT_EQ (controller.getSections().size(), 1u);
    // The deleted preset was the selected and recorded one. As its uuid is no longer found, the
    // reload selects the default and records that instead.
    EXPECT_EQ (controller.getCurrentIndex(), controller.getDefaultIndex());
    EXPECT_EQ (instance.processor.getPluginState().getLastPresetRecorded(), "f");
}

TEST (KilnPresetEditing, MovingPutsThePresetAtItsPlaceInItsSection)
{
    WiredPresetInstance instance (presetDocument ({ sectionObject ("User", { presetObject ("A", "a"), presetObject ("B", "b"), presetObject ("C", "c") }) }), factoryWithDefault);
    auto& controller = *instance.controller;

    // The target lies past the last position, 2, and the preset ends up last.
    ASSERT_TRUE (controller.moveUserPreset (0, 3));
    EXPECT_EQ (entryNames (controller), (Strings { "B", "C", "A", "F" }));
    // A negative target puts the preset first rather than failing.
    ASSERT_TRUE (controller.moveUserPreset (2, -5));
    EXPECT_EQ (entryNames (controller), (Strings { "A", "B", "C", "F" }));
    // The target is the position the preset has afterwards: C goes from 2 to 1 and B makes room by
    // moving to 2.
    ASSERT_TRUE (controller.moveUserPreset (2, 1));
    EXPECT_EQ (entryNames (controller), (Strings { "A", "C", "B", "F" }));
    EXPECT_FALSE (controller.moveUserPreset (3, 0)) << "a factory preset";
}

TEST (KilnPresetEditing, TheDefaultIsWrittenAsTheFavouriteAndAFactoryDefaultStays)
{
    WiredPresetInstance instance (userFixture(), factoryWithDefault);
    auto& controller = *instance.controller;
    const auto before = readBytes (instance.files.user());
    instance.heard.clear();

    // The preset that is already the default reports success without a write, so no favourite
    // appears in a user file that has none.
    EXPECT_TRUE (controller.setDefaultPreset (controller.getDefaultIndex()));
    EXPECT_EQ (readBytes (instance.files.user()), before);
    EXPECT_TRUE (instance.heard.empty());

    // Index 1 is B. The choice is stored as B's uuid and not as its index, so it outlives later
    // moves.
    ASSERT_TRUE (controller.setDefaultPreset (1));
    EXPECT_EQ (fileDocument (instance.files)["RQ4M"]["favorite"], "b");
    EXPECT_EQ (controller.getDefaultIndex(), 1u);
    // The signal is sent once, after the reload's own signals, so a listener that asks for the
    // default index gets the new one.
    EXPECT_EQ (std::count (instance.heard.begin(), instance.heard.end(), "defaultChanged"), 1);
    EXPECT_EQ (instance.heard.back(), "defaultChanged");

    // Index 3 is the factory's F. Its uuid goes into the user file, the one file that is ever
    // written; the preset itself is not copied there.
    ASSERT_TRUE (controller.setDefaultPreset (3));
    EXPECT_EQ (fileDocument (instance.files)["RQ4M"]["favorite"], "f");
    EXPECT_EQ (controller.getDefaultIndex(), 3u) << "a user favourite naming a factory preset holds";
}

TEST (KilnPresetEditing, AFavouriteTheReloadIgnoresIsAFailureAndTheDefaultStays)
{
    // Both rows leave the first section and the product's object in order, so the favourite can
    // still be written, but each makes the loader turn down the user file as a whole.
    const std::pair<const char*, json> brokenRules[] = {
        { "a section that is not an object", json (3) },
        { "a preset whose uuid is null", sectionObject ("Broken", { json { { "name", "N" }, { "uuid", nullptr } } }) },
    };
    for (const auto& [rule, brokenSection] : brokenRules)
    {
        SCOPED_TRACE (rule);
        auto user = userFixture();
        // The instance starts from the intact file and the broken section is added afterwards.
        // Starting with it would leave A out of the list, and index 0 would be F.
        WiredPresetInstance instance (user, factoryWithDefault);
        auto& controller = *instance.controller;
        user["RQ4M"]["sections"].push_back (brokenSection);
        instance.files.writeUserDocument (user);
        const auto defaultBefore = controller.getEntries().at (controller.getDefaultIndex()).uuid;
        instance.heard.clear();

        // Index 0 is A in the list the controller still holds from its first load.
        EXPECT_FALSE (controller.setDefaultPreset (0));
        // Unlike the failures further down, this one is noticed after the write, so the file does
        // change although the call reports failure.
        EXPECT_EQ (fileDocument (instance.files)["RQ4M"]["favorite"], "a") << "the favourite is written";
        ASSERT_LT (controller.getDefaultIndex(), controller.getEntries().size());
        // Compared by uuid, because the list may shrink when the user file drops out: F is at 3
        // with the user presets and at 0 without them.
        EXPECT_EQ (controller.getEntries().at (controller.getDefaultIndex()).uuid, defaultBefore);
        EXPECT_FALSE (controller.getLastFileProblem().isEmpty());
        EXPECT_EQ (std::count (instance.heard.begin(), instance.heard.end(), "defaultChanged"), 0);
    }
}

TEST (KilnPresetEditing, AWrittenPresetThatDoesNotLoadIsAFailureAndLeavesModifiedSet)
{
    auto user = userFixture();
    // The nameless preset goes into the second section. The first is still well formed, so a save
    // can add to it, while the loader rejects the file as a whole.
    user["RQ4M"]["sections"][1]["presets"].push_back (json { { "uuid", "nameless" } });
    WiredPresetInstance instance (user, factoryWithDefault);
    auto& controller = *instance.controller;
    ASSERT_EQ (entryNames (controller), (Strings { "F" })) << "the file breaks a load rule";
    // Set by hand so that a save which cleared the mark too early would be noticed.
    controller.setModified (true);

    // The new preset does not turn up in the reloaded list, so there is nothing to select and an
    // empty uuid is returned in spite of the write.
    EXPECT_TRUE (controller.saveNewPreset ("New", "", "", tableDefaults()).isEmpty());
    EXPECT_FALSE (controller.getLastFileProblem().isEmpty());
    // The user's values are not in a preset that can be loaded, so they still count as unsaved.
    EXPECT_TRUE (controller.isModified());
}

//==============================================================================
namespace
{
/** Everything an operation must leave as it was when it fails. */
struct Observed
{
    // A text describing the state of the file, as fileStateOf gives it, which lets a fault without
    // a readable file be compared in the same way.
    std::string file;
    Strings entries;
    uint32_t current, defaultIndex;
    bool modified;
    std::string values;
    // Catches an operation that opens an undo step and then fails.
    size_t undoSteps;

    explicit Observed (WiredPresetInstance& instance)
        : file (fileStateOf (instance.files.user())),
          entries (entryNames (*instance.controller)),
          current (instance.controller->getCurrentIndex()),
          defaultIndex (instance.controller->getDefaultIndex()),
          modified (instance.controller->isModified()),
          values (instance.values ({ panIndex, widthIndex })),
          undoSteps (instance.processor.getUndoManager().getNumSteps())
    {
    }

    // Compares member by member, so a member added above takes part without further work.
    bool operator== (const Observed&) const = default;
};

// The parameter is one way for the file to fail; each is run against the whole list of operations
// below.
class EditingFailure : public ::testing::TestWithParam<PresetFileFault>
{
};
} // namespace

TEST_P (EditingFailure, ChangesNothingAndSaysWhy)
{
    const auto& failure = GetParam();
    // Root can read and write regardless of permission bits, so a fault built on them would not
    // occur and the operations would succeed.
    if (failure.skipAsRoot && runningAsRoot())
        GTEST_SKIP() << "root ignores permission bits";

    WiredPresetInstance instance (userFixture(), factoryWithDefault);
    auto& controller = *instance.controller;
    // Keeps the test short where a fault is a lock held elsewhere: seven operations wait at most
    // about 50 ms each for it.
    controller.setFileLockTimeout (50ms);
    // Not the state an instance starts in, so an operation that clears the mark before it fails is
    // caught by the comparison.
    controller.setModified (true);

    // Each returns true for success; the save turns its uuid into that form. On the intact fixture
    // the indices and uuids name existing user presets, so a false result comes from the fault and
    // not from the arguments.
    const std::pair<const char*, std::function<bool()>> operations[] = {
        { "save", [&] { return ! controller.saveNewPreset ("New", "", "", tableDefaults()).isEmpty(); } },
        { "replace", [&] { return controller.replacePreset ("a", "A", "", "", tableDefaults()); } },
        { "update", [&] { return controller.updatePreset ("b", "", tableDefaults()); } },
        { "rename", [&] { return controller.editPreset ("c", "C2", ""); } },
        { "delete", [&] { return controller.deleteUserPreset (0); } },
        { "move", [&] { return controller.moveUserPreset (0, 1); } },
        { "default", [&] { return controller.setDefaultPreset (1); } },
    };

    // The fault is set up after the instance has loaded, so the controller has its four entries
    // and fails when it touches the file. The returned function takes the fault away again.
    const auto undoFailure = failure.arrange (instance.files);
    for (const auto& [name, operation] : operations)
    {
        // Taken anew before each operation, so a difference is blamed on the one that caused it.
        const Observed before (instance);
        instance.heard.clear();
        EXPECT_FALSE (operation()) << name;
        EXPECT_TRUE (Observed (instance) == before) << name;
        EXPECT_TRUE (instance.heard.empty()) << name;
        EXPECT_FALSE (controller.getLastFileProblem().isEmpty()) << name;
        EXPECT_EQ (controller.getLastFileProblemKind(), KilnPresetController::FileProblemKind::fileProblem) << name;
    }
    // Reached after failed checks too, since the loop uses EXPECT and not ASSERT, which would
    // return early and leave the fault in place.
    undoFailure();
}

INSTANTIATE_TEST_SUITE_P (Failures, EditingFailure, ::testing::ValuesIn (presetFileFaults));

//==============================================================================
namespace
{
struct StartingFile
{
    const char* name;
    const char* text; ///< nullptr: no file
    // Whether the save should succeed; the test takes a different path for each answer.
    bool saved;
    // The names in the list after the attempt, with the factory's F last in each case.
    Strings entriesAfter;
};

// Found by GoogleTest through the type's namespace, so that a failing row is shown by its name
// instead of the bytes of the struct.
void PrintTo (const StartingFile& s, std::ostream* out)
{
    *out << s.name;
}

// The save creates what is absent, be it the file, the product's object or its sections, but
// refuses to replace something of the wrong type, since that would throw away content it does not
// understand. In the normal file, "New" goes behind A in the existing section. With both product
// keys present, the preset goes under "RQ4M" and the "0417" object stays as it is.
const StartingFile startingFiles[] = {
    { "missing", nullptr, true, { "New", "F" } },
    { "empty", "", true, { "New", "F" } },
    { "only other products' keys", R"({"XY12": {"sections": [1, 2]}, "note": "kept"})", true, { "New", "F" } },
    { "a normal file", R"({"RQ4M": {"sections": [{"section": "Mine", "presets": [{"name": "A", "uuid": "a"}]}]}})", true, { "A", "New", "F" } },
    { "both product keys", R"({"0417": {"sections": []}, "RQ4M": {"sections": [{"section": "Mine", "presets": []}]}})", true, { "New", "F" } },
    { "a product entry that is no object", R"({"RQ4M": "x"})", false, { "F" } },
    { "sections that are an object", R"({"RQ4M": {"sections": {}}})", false, { "F" } },
    { "a first section that is no object", R"({"RQ4M": {"sections": [3]}})", false, { "F" } },
    { "presets that are no list", R"({"RQ4M": {"sections": [{"section": "S", "presets": 1}]}})", false, { "F" } },
};

class SaveIntoStartingFile : public ::testing::TestWithParam<StartingFile>
{
};
} // namespace

TEST_P (SaveIntoStartingFile, SavesOrChangesNothing)
{
    const auto& start = GetParam();
    WiredPresetInstance instance (nullptr, factoryWithDefault);
    if (start.text != nullptr)
        instance.files.writeUser (start.text);
    // The file was written behind the controller's back, so it is loaded before the save.
    instance.controller->loadPresets();
    const auto before = fileStateOf (instance.files.user());
    // The pointer is tested before it is read, and empty text is kept from the parser, which would
    // throw on it. Both cases count as a file with no keys.
    const json original = start.text != nullptr && *start.text != '\0' ? json::parse (start.text) : json::object();
    instance.heard.clear();

    const auto uuid = instance.controller->saveNewPreset ("New", "", "", tableDefaults());
    EXPECT_EQ (! uuid.isEmpty(), start.saved);
    EXPECT_EQ (entryNames (*instance.controller), start.entriesAfter);

    // A refusal has to leave the file's state as it was and send no signal.
    if (! start.saved)
    {
        EXPECT_EQ (fileStateOf (instance.files.user()), before);
        EXPECT_TRUE (instance.heard.empty());
        return;
    }

    // The product's own object is taken out of both documents, as the save changes it. What
    // remains, such as "XY12" and "note", must be equal.
    auto written = fileDocument (instance.files);
    written.erase ("RQ4M");
    auto others = original;
    others.erase ("RQ4M");
    EXPECT_EQ (written, others) << "other keys are kept";
    EXPECT_EQ (instance.controller->getEntries()[instance.controller->getCurrentIndex()].uuid, uuid);
    EXPECT_EQ (instance.heard.back(), "unmodified");
}

INSTANTIATE_TEST_SUITE_P (Files, SaveIntoStartingFile, ::testing::ValuesIn (startingFiles));

// The five dialogs' submits over a real controller and user file: one table
// of starting file, request, typed fields and tick against the file, list
// and default afterwards and what the dialog asked of its owner; names of
// every kind of text round-tripping; the default step failing after a
// write; and keys missing from a request.

#include "PresetDialogSubmitFixture.h"

#include "support/JuceGuiEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>

using namespace swivel_test;

namespace
{
/** The starting user file with a second preset named "A" after the first. */
json twoOfOneNameDocument()
{
    auto root = submitUserDocument();
    // Goes in at index 1, between "A" and "B", so the file reads "Mine[A:u-a A:u-a2 B:u-b]". An
    // update addressed to u-a2 must change the second "A" alone; a lookup by name would stop at
    // u-a.
    root["RQ4M"]["sections"][0]["presets"].insert (root["RQ4M"]["sections"][0]["presets"].begin() + 1, presetWithNote ("A", "u-a2", "twin"));
    return root;
}

/** The starting user file with presets written by hand, without a uuid:
    "Loose" in "Mine", and "Plain" and another "Loose" in "More". */
json withoutUuidsDocument()
{
    auto root = submitUserDocument();
    auto& mine = root["RQ4M"]["sections"][0]["presets"];
    // Lands at index 1 of "Mine", ahead of its namesake in "More". With an empty uuid only the
    // name can point at it, and the rows that replace "Loose" expect this earlier one to be
    // written and the later one to stay as it was.
    mine.insert (mine.begin() + 1, presetWithNote ("Loose", "", "first"));
    auto& more = root["RQ4M"]["sections"][1]["presets"];
    more.push_back (presetWithNote ("Plain", "", ""));
    more.push_back (presetWithNote ("Loose", "", "second"));
    return root;
}

/** Writes a preset named "Late" into the file behind the controller's back. */
void addLatePreset (const PresetFiles& files)
{
    // Reads the file as it stands and appends to "Mine", after "B". The controller is not told, so
    // it can learn of "Late" only by reading the file again during the submit.
    auto root = parsedUserFile (files);
    root["RQ4M"]["sections"][0]["presets"].push_back (presetObject ("Late", "u-late"));
    files.writeUserDocument (root);
}

// One case: what to set up, what to submit and what must hold afterwards. The rows fill it by
// position, so a new field belongs at the end; put elsewhere, it would shift the values of the
// existing rows into the wrong fields.
struct SubmitRow
{
    const char* what;
    // A function instead of a document, so a test builds its own copy when it runs. A null json
    // stands for having no user file.
    std::function<json()> user;
    Request request;
    // Name, notes and the Make Default tick, in that order. Left as {} for dialogs in which
    // nothing is typed.
    TypedFields typed;
    std::function<void (const PresetFiles&)> meanwhile; ///< after opening, before the submit
    // Afterwards:
    Strings changed;                  ///< presets whose content changed ("*": a new one)
    // Sections in file order as name[preset:uuid ...], then fav= with the default's uuid. "*"
    // stands for a uuid made by the save, and nothing follows the colon of a preset that has none.
    std::string file;                 ///< describeUserFile
    Strings list;                     ///< entry names
    std::string defaultPreset;        ///< the default entry's name
    // Stays empty while the dialog remains open. A replace question that succeeds asks for 2, the
    // other dialogs for 1.
    std::vector<unsigned int> closes; ///< close requests
    std::string message;
    Request replaceAsked; ///< the replace question's request, when asked
    // Hands the instance a null factory document and skips the closing check on "f-1", which does
    // not exist then.
    bool withoutFactoryPresets = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SubmitRow. Without it a failing row would be printed as raw bytes instead of its description.
void PrintTo (const SubmitRow& row, std::ostream* out)
{
    *out << row.what;
}

// User presets in file order, then the factory ones. It must be defined above submitRows: the rows
// copy it while the table is initialised, and statics of one source file are initialised in the
// order of their definitions.
const Strings startList { "A", "B", "C", "D", "F1", "F2" };
const char* const startFile = "Mine[A:u-a B:u-b] More[C:u-c D:u-d] fav=u-b";
// "Loose" is at index 1 and again at 6. Replacing the first one puts the new preset in the same
// place, so the names read the same before and after.
const Strings looseList { "A", "Loose", "B", "C", "D", "Plain", "Loose", "F1", "F2" };

// To read a row, take "save ticked": typing "New" with the tick adds one preset of unknown uuid
// ("*") at the end of "Mine", so "New" is listed third, before "C", and fav becomes "*" too. Names
// are compared exactly: "a" is saved beside "A" without a question, and three spaces count as a
// name. A taken name writes nothing and asks for a replace with the typed values and the uuid
// found. Submitting unticked on the default "B" moves fav to "f-1", the first factory preset.
const SubmitRow submitRows[] = {
    // The new-preset dialog.
    { "save a new name", submitUserDocument, Request::of (Kind::newPreset), { "New", "n", false }, nullptr, { "*" }, "Mine[A:u-a B:u-b New:*] More[C:u-c D:u-d] fav=u-b", { "A", "B", "New", "C", "D", "F1", "F2" }, "B", { 1 }, "", {} },
    { "save ticked makes it the default", submitUserDocument, Request::of (Kind::newPreset), { "New", "", true }, nullptr, { "*" }, "Mine[A:u-a B:u-b New:*] More[C:u-c D:u-d] fav=*", { "A", "B", "New", "C", "D", "F1", "F2" }, "New", { 1 }, "", {} },
    { "save an empty name is refused", submitUserDocument, Request::of (Kind::newPreset), { "", "n", true }, nullptr, {}, startFile, startList, "B", {}, "Preset name is required", {} },
    { "save a name of spaces", submitUserDocument, Request::of (Kind::newPreset), { "   ", "", false }, nullptr, { "*" }, "Mine[A:u-a B:u-b    :*] More[C:u-c D:u-d] fav=u-b", { "A", "B", "   ", "C", "D", "F1", "F2" }, "B", { 1 }, "", {} },
    { "save a name differing in case only", submitUserDocument, Request::of (Kind::newPreset), { "a", "", false }, nullptr, { "*" }, "Mine[A:u-a B:u-b a:*] More[C:u-c D:u-d] fav=u-b", { "A", "B", "a", "C", "D", "F1", "F2" }, "B", { 1 }, "", {} },
    { "save a user preset's name asks", submitUserDocument, Request::of (Kind::newPreset), { "C", "mine", true }, nullptr, {}, startFile, startList, "B", {}, "", Request::of (Kind::replace).withName ("C").withNotes ("mine").withPreset ("u-c").withMakeDefault (true) },
    { "save a factory preset's name asks", submitUserDocument, Request::of (Kind::newPreset), { "F1", "", false }, nullptr, {}, startFile, startList, "B", {}, "", Request::of (Kind::replace).withName ("F1").withNotes ("").withPreset ("f-1").withMakeDefault (false) },
    { "save a name only the file has asks", submitUserDocument, Request::of (Kind::newPreset), { "Late", "", false }, addLatePreset, {}, "Mine[A:u-a B:u-b Late:u-late] More[C:u-c D:u-d] fav=u-b", { "A", "B", "Late", "C", "D", "F1", "F2" }, "B", {}, "", Request::of (Kind::replace).withName ("Late").withNotes ("").withPreset ("u-late").withMakeDefault (false) },
    { "save the name of a preset without uuid asks with no identifier", withoutUuidsDocument, Request::of (Kind::newPreset), { "Loose", "mine", false }, nullptr, {}, "Mine[A:u-a Loose: B:u-b] More[C:u-c D:u-d Plain: Loose:] fav=u-b", looseList, "B", {}, "", Request::of (Kind::replace).withName ("Loose").withNotes ("mine").withPreset ("").withMakeDefault (false) },
    { "save into no file without factory presets: the default lands on it and stays at entry 0", [] { return json(); }, Request::of (Kind::newPreset), { "First", "", false }, nullptr, { "*" }, "User[First:*] fav=", { "First" }, "First", { 1 }, "", {}, true },

    // The replace question.
    { "replace a factory preset's name saves a new user preset", submitUserDocument, Request::of (Kind::replace).withName ("F1").withNotes ("mine").withPreset ("f-1").withMakeDefault (false), {}, nullptr, { "*" }, "Mine[A:u-a B:u-b F1:*] More[C:u-c D:u-d] fav=u-b", { "A", "B", "F1", "C", "D", "F1", "F2" }, "B", { 2 }, "", {} },
    { "replace a factory preset's name ticked makes the new preset the default", submitUserDocument, Request::of (Kind::replace).withName ("F1").withNotes ("").withPreset ("f-1").withMakeDefault (true), {}, nullptr, { "*" }, "Mine[A:u-a B:u-b F1:*] More[C:u-c D:u-d] fav=*", { "A", "B", "F1", "C", "D", "F1", "F2" }, "F1", { 2 }, "", {} },
    { "replace a preset without uuid takes its place with a new one", withoutUuidsDocument, Request::of (Kind::replace).withName ("Loose").withNotes ("new").withPreset ("").withMakeDefault (false), {}, nullptr, { "*" }, "Mine[A:u-a Loose:* B:u-b] More[C:u-c D:u-d Plain: Loose:] fav=u-b", looseList, "B", { 2 }, "", {} },
    { "replace a preset without uuid ticked makes it the default", withoutUuidsDocument, Request::of (Kind::replace).withName ("Loose").withNotes ("").withPreset ("").withMakeDefault (true), {}, nullptr, { "*" }, "Mine[A:u-a Loose:* B:u-b] More[C:u-c D:u-d Plain: Loose:] fav=*", looseList, "Loose", { 2 }, "", {} },
    { "replace a later section's preset in place", submitUserDocument, Request::of (Kind::replace).withName ("C").withNotes ("new").withPreset ("u-c").withMakeDefault (false), {}, nullptr, { "u-c" }, startFile, startList, "B", { 2 }, "", {} },
    { "replace unticked on the default moves it to the first factory preset", submitUserDocument, Request::of (Kind::replace).withName ("B").withNotes ("").withPreset ("u-b").withMakeDefault (false), {}, nullptr, { "u-b" }, "Mine[A:u-a B:u-b] More[C:u-c D:u-d] fav=f-1", startList, "F1", { 2 }, "", {} },

    // Update, edit and delete.
    { "update a later section's preset", submitUserDocument, Request::of (Kind::update).withPreset ("u-d"), {}, nullptr, { "u-d" }, startFile, startList, "B", { 1 }, "", {} },
    { "update the second of two presets of one name", twoOfOneNameDocument, Request::of (Kind::update).withPreset ("u-a2"), {}, nullptr, { "u-a2" }, "Mine[A:u-a A:u-a2 B:u-b] More[C:u-c D:u-d] fav=u-b", { "A", "A", "B", "C", "D", "F1", "F2" }, "B", { 1 }, "", {} },
    { "edit a later section's preset", submitUserDocument, Request::of (Kind::edit).withPreset ("u-d"), { "D2", "x", false }, nullptr, { "u-d" }, "Mine[A:u-a B:u-b] More[C:u-c D2:u-d] fav=u-b", { "A", "B", "C", "D2", "F1", "F2" }, "B", { 1 }, "", {} },
    { "edit to another preset's name", submitUserDocument, Request::of (Kind::edit).withPreset ("u-d"), { "A", "", false }, nullptr, { "u-d" }, "Mine[A:u-a B:u-b] More[C:u-c A:u-d] fav=u-b", { "A", "B", "C", "A", "F1", "F2" }, "B", { 1 }, "", {} },
    { "edit ticked makes it the default", submitUserDocument, Request::of (Kind::edit).withPreset ("u-c"), { "C", "Dark", true }, nullptr, {}, "Mine[A:u-a B:u-b] More[C:u-c D:u-d] fav=u-c", startList, "C", { 1 }, "", {} },
    { "edit unticked on the default moves it to the first factory preset", submitUserDocument, Request::of (Kind::edit).withPreset ("u-b"), { "B", "Bright", false }, nullptr, {}, "Mine[A:u-a B:u-b] More[C:u-c D:u-d] fav=f-1", startList, "F1", { 1 }, "", {} },
    { "edit an empty name is refused", submitUserDocument, Request::of (Kind::edit).withPreset ("u-a"), { "", "x", false }, nullptr, {}, startFile, startList, "B", {}, "Preset name is required", {} },
    { "delete a later section's preset", submitUserDocument, Request::of (Kind::remove).withPreset ("u-c"), {}, nullptr, { "u-c" }, "Mine[A:u-a B:u-b] More[D:u-d] fav=u-b", { "A", "B", "D", "F1", "F2" }, "B", { 1 }, "", {} },
    { "delete an unknown preset closes", submitUserDocument, Request::of (Kind::remove).withPreset ("gone"), {}, nullptr, {}, startFile, startList, "B", { 1 }, "", {} },
};

// Empty because the controller and files depend on the row, so the test body builds them itself.
class PresetDialogSubmit : public ::testing::TestWithParam<SubmitRow>
{
};
} // namespace

// Snapshots the parsed user file just before and just after the submit and compares the two in
// several ways: which presets differ, the layout of sections and uuids, and everything that is not
// a preset. It then checks the controller's list and default, and what the dialog asked of its
// owner. Last, it follows the written presets to see that they hold the current sound and that the
// controller has them selected and unmodified.
TEST_P (PresetDialogSubmit, ChangesExactlyThePresetMeant)
{
    const auto& row = GetParam();
    const auto factory = row.withoutFactoryPresets ? json() : submitFactoryDocument();
    WiredPresetInstance instance (row.user(), factory);
    SubmittedDialog shown (instance, row.request);
    // Stops here on a null dialog, since the lines below dereference it.
    ASSERT_NE (shown.dialog, nullptr);
    shown.type (row.typed);
    if (row.meanwhile)
        row.meanwhile (instance.files);
    // Taken after the change made behind the controller's back, so that "Late" belongs to the
    // starting state and is not counted as something the submit wrote.
    const auto before = parsedUserFile (instance.files);

    shown.dialog->submit();

    const auto after = parsedUserFile (instance.files);
    // A deleted preset counts as changed, under its old uuid. A moved default does not: "edit
    // ticked" on u-c expects an empty list here while fav goes from u-b to u-c.
    EXPECT_EQ (changedPresets (before, after), row.changed);
    EXPECT_EQ (describeUserFile (after, knownUuids), row.file);
    // False for the row that starts without a file: its snapshot is null, and the save creates the
    // product's entry, so there is nothing to compare with.
    if (before.contains ("RQ4M"))
    {
        EXPECT_EQ (withoutPresets (after), withoutPresets (before)) << "other products, root keys and sections' own keys";
    }
    // Matters most for the replace rows on "F1": the request names "f-1", yet the user file must
    // get a preset with a uuid of its own.
    expectUuidsOnceAndNoFactoryUuid (after, factory);
    const auto& controller = *instance.controller;
    EXPECT_EQ (entryNames (controller), row.list);
    EXPECT_EQ (defaultName (controller), row.defaultPreset);
    EXPECT_EQ (shown.closes, row.closes);
    EXPECT_EQ (shown.message(), row.message);
    // An empty Request stands for no question asked, which is what the rows give as {}. Only the
    // first opened dialog is compared, so the next line rules out a second one.
    EXPECT_EQ (shown.opened.empty() ? Request() : shown.opened.front(), row.replaceAsked);
    EXPECT_LE (shown.opened.size(), 1u);

    for (const auto& uuid : row.changed)
    {
        // A new preset's uuid cannot be known beforehand, so "*" is resolved through the selected
        // entry, which a save leaves on the preset it wrote.
        const auto written = uuid == "*" ? controller.getEntries()[controller.getCurrentIndex()].uuid.toStdString() : uuid;
        const auto presets = presetsByUuid (after);
        if (! presets.contains (written) || row.request.kind == Kind::edit)
            continue; // deleted, or an edit (which writes no sound)
        // The address and value 3 at 0.75 are what the instance currently holds. Finding them in
        // the stored preset shows that the submit wrote the current state and not the one the
        // preset had before.
        EXPECT_EQ (presets.at (written)["url"], submitTestUrl.toStdString()) << written;
        EXPECT_EQ (presets.at (written)["values"]["3"], 0.75) << written;
        EXPECT_EQ (controller.getEntries()[controller.getCurrentIndex()].uuid.toStdString(), written) << "the written preset is selected";
        EXPECT_FALSE (controller.isModified());
    }
    if (! row.withoutFactoryPresets)
    {
        // Looked up by uuid because a user preset may now share the name "F1". The validity test
        // has to come first, as the index is used only if there is one.
        EXPECT_TRUE (controller.findPresetIndex ("f-1").isValid() && controller.getEntries()[controller.findPresetIndex ("f-1").get()].isUser == 0)
            << "the factory preset stays selectable from its own row";
    }
}

// Makes one test per row, numbered by its position in the table, so a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P (Rows, PresetDialogSubmit, ::testing::ValuesIn (submitRows));

// Saves a preset under each text and follows it to the places that show or store it: the
// controller's entry, the name signal, the user file's JSON and the edit dialog opened on it
// afterwards. A wrong decoding or escape on any of these paths shows up as a difference from the
// exact text.
TEST (PresetDialogSubmitText, NamesAndNotesRoundTripExactlyToTheFileListTitleAndToolbarName)
{
    // Quotes, backslashes, the tab and the line break need escaping in JSON; the others hold UTF-8
    // sequences of two to four bytes or great length. The second text is split into pieces because
    // a hex escape takes in as many hex digits as follow it: "\x9c" directly before "ber" would
    // swallow the "be".
    const std::string texts[] = {
        "\"quoted\" and \\back\\slashes\\",
        "\xc3\x9c"
        "ber gr\xc3\xb6\xc3\x9f"
        "e \xe2\x80\x94 \xf0\x9f\x8e\xb9",
        "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 mixed",
        longPresetName(),
        "tab\there, line\nbreak",
    };
    for (const auto& text : texts)
    {
        SCOPED_TRACE (text);
        WiredPresetInstance instance (submitUserDocument(), submitFactoryDocument());
        juce::String heardName;
        // Connected after construction and before the submit. A later signal overwrites an earlier
        // one, so the check below sees the name that was announced last.
        instance.controller->presetNameChanged.connect ([&] (const juce::String& name, bool) { heardName = name; });
        SubmittedDialog shown (instance, Request::of (Kind::newPreset));
        // The notes differ from the name, so storing one in place of the other would be noticed.
        shown.type ({ text, text + " note", false });
        shown.dialog->submit();
        // The checks below take the selected entry for the saved one, which holds only if the save
        // went through. A failure ends the whole test, not just this text.
        ASSERT_EQ (shown.closes, std::vector<unsigned int> { 1 }) << shown.message();

        const auto& controller = *instance.controller;
        const auto& saved = controller.getEntries()[controller.getCurrentIndex()];
        // Decoded explicitly, because a juce::String built from a plain char pointer expects
        // ASCII.
        const auto exact = juce::String::fromUTF8 (text.c_str());
        EXPECT_EQ (saved.name, exact);
        EXPECT_EQ (saved.note, exact + " note");
        EXPECT_EQ (heardName, exact) << "the toolbar's name";
        const auto stored = presetsByUuid (parsedUserFile (instance.files)).at (saved.uuid.toStdString());
        EXPECT_EQ (stored["name"], text);
        EXPECT_EQ (stored["note"], text + " note");

        SubmittedDialog edit (instance, Request::of (Kind::edit).withPreset (saved.uuid));
        EXPECT_EQ (edit.dialog->getTitle(), "Edit " + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x9c")) + exact
                                                + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x9d")));
        // The cast to a reference throws if the request built another kind of dialog.
        EXPECT_EQ (dynamic_cast<KilnPresetEditModal&> (*edit.dialog).nameField->editor->getText(), exact);
    }
}

// Makes the first submit fail halfway, after the preset is in the file but before the default is,
// then submits the same dialog again. The dialog must remember the preset it has written: the
// second submit may only set the default. Run once for the new-preset dialog and once for the
// replace question.
TEST (PresetDialogSubmitDefault, AFailedDefaultStepKeepsThePresetAndConfirmingAgainRetriesOnlyThatStep)
{
    for (const bool replacing : { false, true })
    {
        SCOPED_TRACE (replacing ? "replace" : "save");
        WiredPresetInstance instance (submitUserDocument(), submitFactoryDocument());
        // Replacing the factory name "F1" writes a new user preset called "F1", so in that run the
        // name "New" typed below plays no part.
        SubmittedDialog shown (instance, replacing ? Request::of (Kind::replace).withName ("F1").withNotes ("").withPreset ("f-1").withMakeDefault (true) : Request::of (Kind::newPreset));
        shown.type ({ "New", "", true });
        auto& controller = *instance.controller;

        // The preset's write succeeds; the favourite's, one write later, finds
        // the disk full (the file may not grow).
        bool fillDisk = true;
        // Serves two purposes: it undoes the fault, and being non-empty it shows that the fault
        // has been arranged.
        std::function<void()> emptyDisk;
        // The reload signal marks the moment between the two writes. The fault is arranged at the
        // first one only; arranging it again would overwrite the function that undoes the first.
        controller.presetsReloaded.connect ([&] {
            if (fillDisk && ! emptyDisk)
                emptyDisk = presetFileFaultNamed ("a full disk").arrange (instance.files);
        });
        shown.dialog->submit();
        // Without the fault the rest would prove nothing, and calling an empty std::function
        // throws.
        ASSERT_TRUE (emptyDisk);
        emptyDisk();
        fillDisk = false;

        // A copy, because the second submit may reload the entries and a reference into them would
        // not survive that.
        const auto written = controller.getEntries()[controller.getCurrentIndex()];
        EXPECT_EQ (written.name, replacing ? "F1" : "New");
        EXPECT_EQ (written.isUser, 1);
        EXPECT_TRUE (shown.closes.empty());
        EXPECT_FALSE (shown.message().empty());
        EXPECT_EQ (shown.message(), controller.getLastFileProblem().toStdString());
        // "B" is the default of the starting file, so the failed step has left it in place.
        EXPECT_EQ (defaultName (controller), "B");

        shown.dialog->submit();
        EXPECT_EQ (shown.closes, std::vector<unsigned int> { replacing ? 2u : 1u });
        EXPECT_EQ (controller.getEntries()[controller.getDefaultIndex()].uuid, written.uuid) << "the written preset is the default";
        const auto names = entryNames (controller);
        // "F1" is expected twice, as the factory preset and one user preset, and "New" once.
        // Writing the preset again on the retry would make that three and two.
        EXPECT_EQ (std::count (names.begin(), names.end(), replacing ? "F1" : "New"), replacing ? 2 : 1) << "no second copy";
    }
}

// Submits three replace requests, each short of one key, and expects the file untouched, no close
// request and exactly one line on stderr.
TEST (PresetDialogSubmitKeys, ARequestLackingAFieldWritesNothingSaysSoOnceAndStaysOpen)
{
    // Shared by the three requests, which works because none of them may change the file.
    WiredPresetInstance instance (submitUserDocument(), submitFactoryDocument());
    // Missing in turn: the default tick, the name and the notes.
    const Request requests[] = {
        Request::of (Kind::replace).withName ("C").withNotes ("").withPreset ("u-c"),
        Request::of (Kind::replace).withNotes ("").withPreset ("u-c").withMakeDefault (false),
        Request::of (Kind::replace).withName ("C").withPreset ("u-c").withMakeDefault (false),
    };
    for (const auto& request : requests)
    {
        SubmittedDialog shown (instance, request);
        ASSERT_NE (shown.dialog, nullptr);
        // Compares raw bytes, so even a rewrite with equal content but other formatting would be
        // found.
        const auto before = readBytes (instance.files.user());
        std::ostringstream said;
        // Points std::cerr at a local stream. The old buffer must be back before that stream goes
        // out of scope, and the no-throw check makes sure the restoring line is reached even if
        // the submit throws.
        auto* previous = std::cerr.rdbuf (said.rdbuf());
        EXPECT_NO_THROW (shown.dialog->submit());
        std::cerr.rdbuf (previous);
        EXPECT_EQ (readBytes (instance.files.user()), before);
        EXPECT_TRUE (shown.closes.empty());
        const auto text = said.str();
        EXPECT_EQ (std::count (text.begin(), text.end(), '\n'), 1) << text;
    }
}

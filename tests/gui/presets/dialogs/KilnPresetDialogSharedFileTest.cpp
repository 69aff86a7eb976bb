// The dialogs' submits while the shared user file changes under them:
// another process adding, renaming and deleting presets through the model's
// locked layer between a dialog's opening and its submit; and the file
// failing (a read-only folder, a full disk, the lock held past the wait, a
// corrupt file), after which the same submit succeeds once the cause is gone.

#include "PresetDialogSubmitFixture.h"

#include "model/presets/KilnPresetEdits.h"
#include "model/presets/KilnPresetFile.h"
#include "support/ChildProcess.h"
#include "support/JuceGuiEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using namespace swivel_test;
using namespace std::chrono_literals;

namespace
{
using DocumentChange = std::function<KilnPresetEdits::Result (json&)>;

/** Another process changes the user file through the locked layer; true when it wrote. */
bool changeInAnotherProcess (const PresetFiles& files, const DocumentChange& change)
{
    // Only the exit code comes back from the child, so the outcome is folded into 0 for written
    // and 1 for anything else. A change that does not report "changed" makes the update callback
    // return false, and the caller's assertion then stops the test.
    return runInChildProcess ([&] {
               std::string problem;
               const auto outcome = KilnPresetFile (files.user()).update ([&] (json& root) { return change (root) == KilnPresetEdits::Result::changed; }, &problem);
               return outcome == KilnPresetFile::Outcome::written ? 0 : 1;
           })
           == 0;
}

const DocumentChange addTheirs = [] (json& root) {
    std::string problem;
    return KilnPresetEdits::addPreset (root, presetObject ("Theirs", "u-theirs"), &problem);
};
const DocumentChange addLate = [] (json& root) {
    std::string problem;
    return KilnPresetEdits::addPreset (root, presetObject ("Late", "u-late"), &problem);
};
// The note is changed along with the name, so the test can tell whether a later update keeps both.
const DocumentChange renameC = [] (json& root) { return KilnPresetEdits::renamePreset (root, "u-c", "C elsewhere", "their note"); };
const DocumentChange deleteC = [] (json& root) { return KilnPresetEdits::deletePreset (root, "u-c"); };

// One race between a dialog and another process: what the dialog was opened for, what changed
// before its submit, and what file and dialog must look like afterwards.
struct SharedFileRow
{
    const char* what;
    // Applied after the dialog is open and filled in, so the dialog was built from the older file.
    DocumentChange meanwhile;
    Request request;
    TypedFields typed;
    // Afterwards:
    std::string file;
    // The values the dialog closed with, in order; empty means it stayed open.
    std::vector<unsigned int> closes;
    bool failed; ///< the dialog shows the controller's reason
    // A default Request means that no further dialog was asked for.
    Request replaceAsked;
};

// GoogleTest finds this by argument-dependent lookup and names the row in its output instead of
// dumping the object.
void PrintTo (const SharedFileRow& row, std::ostream* out)
{
    *out << row.what;
}

// In the "Late" row the name was free when the dialog opened. The submit meets the other process's
// preset, leaves the file alone, stays open and asks for a replace carrying u-late, the typed note
// "n" and the default flag. With a deleted preset, edit and update fail for want of a target,
// while delete closes because its goal is already reached.
const SharedFileRow sharedFileRows[] = {
    { "their new preset survives a save", addTheirs, Request::of (Kind::newPreset), { "New", "", false }, "Mine[A:u-a B:u-b Theirs:* New:*] More[C:u-c D:u-d] fav=u-b", { 1 }, false, {} },
    { "their new preset survives a delete", addTheirs, Request::of (Kind::remove).withPreset ("u-a"), {}, "Mine[B:u-b Theirs:*] More[C:u-c D:u-d] fav=u-b", { 1 }, false, {} },
    { "a name they just added makes Save ask", addLate, Request::of (Kind::newPreset), { "Late", "n", true }, "Mine[A:u-a B:u-b Late:u-late] More[C:u-c D:u-d] fav=u-b", {}, false, Request::of (Kind::replace).withName ("Late").withNotes ("n").withPreset ("u-late").withMakeDefault (true) },
    { "an update of a preset they renamed keeps the new name", renameC, Request::of (Kind::update).withPreset ("u-c"), {}, "Mine[A:u-a B:u-b] More[C elsewhere:u-c D:u-d] fav=u-b", { 1 }, false, {} },
    { "an edit of a preset they deleted fails", deleteC, Request::of (Kind::edit).withPreset ("u-c"), { "C2", "", false }, "Mine[A:u-a B:u-b] More[D:u-d] fav=u-b", {}, true, {} },
    { "an update of a preset they deleted fails", deleteC, Request::of (Kind::update).withPreset ("u-c"), {}, "Mine[A:u-a B:u-b] More[D:u-d] fav=u-b", {}, true, {} },
    { "a delete of a preset they deleted closes", deleteC, Request::of (Kind::remove).withPreset ("u-c"), {}, "Mine[A:u-a B:u-b] More[D:u-d] fav=u-b", { 1 }, false, {} },
};

class PresetDialogSharedFile : public ::testing::TestWithParam<SharedFileRow>
{
};

/** What a failed submit must leave as it was. */
struct ControllerView
{
    // Copies the values out of the controller, so a view taken before a submit can be compared
    // with one taken after it.
    explicit ControllerView (const KilnPresetController& controller)
        : names (entryNames (controller)), current (controller.getCurrentIndex()), defaultIndex (controller.getDefaultIndex()),
          modified (controller.isModified())
    {
    }
    bool operator== (const ControllerView&) const = default;

    Strings names;
    uint32_t current, defaultIndex;
    bool modified;
};

struct FailureRow
{
    // Doubles as the lookup key for presetFileFaultNamed, and the test compares it with "a full
    // disk", so the wording must match in all three places.
    const char* fault;
    // Set for the fault that works through permission bits.
    bool skipAsRoot;
};

void PrintTo (const FailureRow& row, std::ostream* out)
{
    *out << row.fault;
}

const FailureRow failureRows[] = {
    { "a read-only folder", true },
    { "a full disk", false },
    { "the lock held by another process past the wait", false },
    { "a corrupt file", false },
};

class PresetDialogFileFailure : public ::testing::TestWithParam<FailureRow>
{
};
} // namespace

TEST_P (PresetDialogSharedFile, KeepsWhatTheOtherInstanceWrote)
{
    const auto& row = GetParam();
    WiredPresetInstance instance (submitUserDocument(), submitFactoryDocument());
    SubmittedDialog shown (instance, row.request);
    ASSERT_NE (shown.dialog, nullptr);
    shown.type (row.typed);
    ASSERT_TRUE (changeInAnotherProcess (instance.files, row.meanwhile));
    // Read after the other process wrote, so a failing submit is held to that process's bytes and
    // not to the document the dialog opened on.
    const auto before = readBytes (instance.files.user());

    EXPECT_NO_THROW (shown.dialog->submit());

    EXPECT_EQ (describeUserFile (parsedUserFile (instance.files), knownUuids), row.file);
    EXPECT_EQ (shown.closes, row.closes);
    EXPECT_EQ (shown.opened.empty() ? Request() : shown.opened.front(), row.replaceAsked);
    if (row.failed)
    {
        EXPECT_EQ (readBytes (instance.files.user()), before) << "nothing written";
        EXPECT_FALSE (shown.message().empty());
        EXPECT_EQ (shown.message(), instance.controller->getLastFileProblem().toStdString());
    }
    if (row.request.kind == Kind::update && ! row.failed)
    {
        // The described file text lists names and uuids but no notes, so the other process's note
        // is checked separately.
        EXPECT_EQ (presetsByUuid (parsedUserFile (instance.files)).at ("u-c")["note"], "their note");
    }
}

INSTANTIATE_TEST_SUITE_P (Rows, PresetDialogSharedFile, ::testing::ValuesIn (sharedFileRows));

TEST_P (PresetDialogFileFailure, EverySubmitKeepsTheFileAndTheDialogThenSucceedsOnceTheCauseIsGone)
{
    const auto& row = GetParam();
    if (row.skipAsRoot && runningAsRoot())
        GTEST_SKIP() << "root ignores permission bits";

    struct Submit
    {
        const char* dialog;
        Request request;
        TypedFields typed;
        // The value the dialog closes with once the submit succeeds: 2 for replace, 1 for the
        // others.
        unsigned int closes;
        bool growsTheFile; ///< a full disk (a file that may not grow) stops it
    };
    const Submit submits[] = {
        { "save", Request::of (Kind::newPreset), { "New", "", true }, 1, true },
        { "update", Request::of (Kind::update).withPreset ("u-c"), {}, 1, true },
        { "edit", Request::of (Kind::edit).withPreset ("u-d"), { "D2", "", false }, 1, true },
        { "delete", Request::of (Kind::remove).withPreset ("u-a"), {}, 1, false },
        { "replace", Request::of (Kind::replace).withName ("F1").withNotes ("").withPreset ("f-1").withMakeDefault (false), {}, 2, true },
    };
    for (const auto& submit : submits)
    {
        SCOPED_TRACE (submit.dialog);
        // Deleting does not make the file grow, so this fault would not stop it and there would be
        // no failure to check.
        if (std::string (row.fault) == "a full disk" && ! submit.growsTheFile)
            continue;
        // A fresh instance for each submit, because the successful second attempt changes the file
        // and the controller.
        WiredPresetInstance instance (submitUserDocument(), submitFactoryDocument());
        auto& controller = *instance.controller;
        // Keeps the held-lock case short, since a submit waits this long before giving up.
        controller.setFileLockTimeout (50ms);
        // Starts from modified, so that a failed submit which cleared the flag would be noticed.
        controller.setModified (true);
        SubmittedDialog shown (instance, submit.request);
        ASSERT_NE (shown.dialog, nullptr);
        shown.type (submit.typed);
        // Taken while the file is still good; it is what gets restored before the retry.
        const auto original = readBytes (instance.files.user());

        const auto undo = presetFileFaultNamed (row.fault).arrange (instance.files);
        // Read again after the fault is in place: a corrupt file no longer has the original bytes,
        // and the failed submit must leave those as they are too.
        const auto faulty = readBytes (instance.files.user());
        const ControllerView before (controller);
        EXPECT_NO_THROW (shown.dialog->submit());
        EXPECT_EQ (readBytes (instance.files.user()), faulty) << "the file keeps its bytes";
        EXPECT_TRUE (shown.closes.empty()) << "the dialog stays open";
        EXPECT_FALSE (shown.message().empty());
        EXPECT_EQ (shown.message(), controller.getLastFileProblem().toStdString());
        EXPECT_TRUE (ControllerView (controller) == before) << "list, selection, default and modified unchanged";
        EXPECT_TRUE (controller.isModified());

        // The order matters: the fault is lifted and the folder made writable before the original
        // bytes are written back, as that write needs both.
        undo();
        std::filesystem::permissions (instance.files.user().parent_path(), std::filesystem::perms::owner_all);
        instance.files.writeUser (original.value_or (""));
        // The same dialog is submitted again without retyping, so the typed fields must have
        // survived the failure.
        EXPECT_NO_THROW (shown.dialog->submit());
        // The list was empty after the failed attempt, so exactly one close may have been added.
        EXPECT_EQ (shown.closes, std::vector<unsigned int> { submit.closes }) << shown.message();
        // Shows that the retry really wrote, and did not merely close the dialog.
        EXPECT_NE (readBytes (instance.files.user()), original) << "written";
    }
}

INSTANTIATE_TEST_SUITE_P (Faults, PresetDialogFileFailure, ::testing::ValuesIn (failureRows));

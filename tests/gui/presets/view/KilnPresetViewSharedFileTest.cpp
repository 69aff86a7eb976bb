// The browser over the shared user file as it really is: another process
// adds, renames, deletes and reorders presets through the locked writes
// while the browser is open, and the menu, the keys and the rows act on the
// presets as the file now holds them; Make Default and a move that cannot
// write the file show the notice and leave the file's bytes as they were.

#include "support/JuceGuiEnvironment.h"

#include "PresetViewFixture.h"
#include "gui/presets/list/KilnHeaderDraggableElement.h"
#include "support/PresetFileFaults.h"
#include "support/SyntheticMouse.h"

#include <string>
#include <vector>

using namespace swivel_test;

namespace
{
/** The preset names of each section of the user file, in order. */
std::vector<std::vector<std::string>> userFileNames (PresetViewFixture& fixture)
{
    std::vector<std::vector<std::string>> names;
    const auto document = fixture.readUserDocument();
    for (const auto& section : document.at ("RQ4M").at ("sections"))
    {
        names.emplace_back();
        for (const auto& preset : section.at ("presets"))
            names.back().push_back (preset.at ("name").get<std::string>());
    }
    return names;
}

/** Another instance adds "New" to "Mine", renames B to "B renamed",
    deletes D and moves C to the top of "Mine". */
void changeEverythingElsewhere (const PresetFiles& files)
{
    ASSERT_TRUE (changeUserFileElsewhere (files, [] (json& root) {
        std::string problem;
        return KilnPresetEdits::addPreset (root, presetObject ("New", "u-new"), &problem);
    }));
    ASSERT_TRUE (changeUserFileElsewhere (files, [] (json& root) { return KilnPresetEdits::renamePreset (root, "u-b", "B renamed", ""); }));
    ASSERT_TRUE (changeUserFileElsewhere (files, [] (json& root) { return KilnPresetEdits::deletePreset (root, "u-d"); }));
    ASSERT_TRUE (changeUserFileElsewhere (files, [] (json& root) { return KilnPresetEdits::movePreset (root, "u-c", 0); }));
}

const std::vector<std::vector<std::string>> namesAfterTheOtherInstance = { { "C", "A", "B renamed", "New" }, { "E" } };
} // namespace

TEST (PresetViewSharedFile, AnOpeningShowsWhatAnotherInstanceChangedSinceTheLast)
{
    PresetViewFixture fixture;
    fixture.open();
    fixture.view->setVisible (false);
    changeEverythingElsewhere (fixture.instance.files);

    fixture.open();
    EXPECT_EQ (fixture.shownNames(), (std::vector<std::vector<std::string>> { { "C", "A", "B renamed", "New" }, { "E" }, { "F1", "F2" } }));
}

TEST (PresetViewSharedFile, ActionsWhileOpenActOnThePresetsAsTheFileNowHoldsThem)
{
    PresetViewFixture fixture;
    fixture.open();
    fixture.controller().selectPreset (fixture.indexOf ("u-c"), 1, true);
    changeEverythingElsewhere (fixture.instance.files);

    // The moved preset, still shown in its old place: 'f' makes it the
    // default as the file holds it now, and the reload keeps every change.
    EXPECT_TRUE (fixture.type ('f'));
    EXPECT_EQ (fixture.favourite(), "u-c");
    EXPECT_EQ (userFileNames (fixture), namesAfterTheOtherInstance);
    EXPECT_FALSE (fixture.view->getNotice().isVisible());
    fixture.settle();
    EXPECT_EQ (fixture.shownNames()[0], namesAfterTheOtherInstance[0]);

    // The result of a menu opened on a preset that another instance
    // deleted meanwhile.
    ASSERT_TRUE (changeUserFileElsewhere (fixture.instance.files, [] (json& root) { return KilnPresetEdits::deletePreset (root, "u-e"); }));
    const auto before = fileBytes (fixture.instance.files.user());
    for (int item : { KilnPresetView::makeDefaultItem, KilnPresetView::editItem, KilnPresetView::deleteItem })
    {
        SCOPED_TRACE (item);
        KilnPresetView::handlePresetMenuResult (item, fixture.view.get(), "u-e");
        EXPECT_TRUE (fixture.view->getNotice().isVisible()) << "gone: the notice";
        EXPECT_NE (fixture.view->getNotice().getText().toStdString().find ("no longer"), std::string::npos);
        EXPECT_EQ (fileBytes (fixture.instance.files.user()), before) << "nothing written";
    }
    EXPECT_TRUE (fixture.requests.dialogs.empty()) << "no dialog for a preset that is gone";

    // A preset another instance renamed, edited from its menu: the request
    // names it by uuid, and the list shows it as the file holds it.
    ASSERT_TRUE (changeUserFileElsewhere (fixture.instance.files, [] (json& root) { return KilnPresetEdits::renamePreset (root, "u-a", "A again", ""); }));
    KilnPresetView::handlePresetMenuResult (KilnPresetView::editItem, fixture.view.get(), "u-a");
    EXPECT_EQ (fixture.requests.dialogTexts(), std::vector<std::string> { "2 u-a" });
    EXPECT_FALSE (fixture.view->getNotice().isVisible()) << "the next action clears the notice";
    fixture.settle();
    EXPECT_EQ (fixture.shownNames()[0], (std::vector<std::string> { "C", "A again", "B renamed", "New" }));
    EXPECT_EQ (fixture.controller().findPresetIndex ("u-e").isValid(), false);
}

TEST (PresetViewSharedFile, AMoveAfterAnotherInstanceReorderedMovesThatPresetOnly)
{
    PresetViewFixture fixture;
    fixture.open();
    ASSERT_TRUE (changeUserFileElsewhere (fixture.instance.files, [] (json& root) { return KilnPresetEdits::movePreset (root, "u-c", 0); }));

    // Drag the row shown for A (still first on screen) onto the top of the
    // row shown last: the end of the section.
    auto& header = *fixture.list().getHeaders()[0];
    auto& rowA = *header.getRows()[0];
    const float below = float (header.getRows()[2]->getY() - rowA.getY());
    rowA.mouseDown (mouseEventOn (rowA, { 10, 5 }, juce::ModifierKeys::leftButtonModifier, 1000, { 10, 5 }, 1000));
    rowA.mouseDrag (mouseEventOn (rowA, { 10, 5 + below }, juce::ModifierKeys::leftButtonModifier, 1010, { 10, 5 }, 1000, 1, true));
    rowA.mouseUp (mouseEventOn (rowA, { 10, 5 + below }, {}, 1020, { 10, 5 }, 1000, 1, true));

    const auto names = userFileNames (fixture);
    ASSERT_EQ (names.size(), 2u);
    ASSERT_EQ (names[0].size(), 3u) << "no second copy";
    EXPECT_EQ (names[0].back(), "A") << "A moved, as the file holds it";
    EXPECT_EQ (std::count (names[0].begin(), names[0].end(), "C"), 1);
    EXPECT_EQ (names[1], (std::vector<std::string> { "D", "E" }));
    fixture.settle();
}

//==============================================================================
namespace
{
class FailedWrite : public ::testing::TestWithParam<PresetFileFault>
{
};

bool isBrowserFault (const PresetFileFault& fault)
{
    const std::string name = fault.name;
    return name == "a read-only folder" || name == "a full disk" || name == "the lock held by another process past the wait";
}

std::vector<PresetFileFault> browserFaults()
{
    std::vector<PresetFileFault> faults;
    for (const auto& fault : presetFileFaults)
        if (isBrowserFault (fault))
            faults.push_back (fault);
    return faults;
}
} // namespace

TEST_P (FailedWrite, MakeDefaultAndAMoveShowTheNoticeAndLeaveTheFile)
{
    const auto& fault = GetParam();
    if (fault.skipAsRoot && runningAsRoot())
        GTEST_SKIP() << "root ignores permission bits";

    PresetViewFixture fixture;
    fixture.controller().setFileLockTimeout (std::chrono::milliseconds (50));
    fixture.open();
    fixture.controller().selectPreset (fixture.indexOf ("u-a"), 1, true);
    const auto undo = fault.arrange (fixture.instance.files);
    const auto before = fileBytes (fixture.instance.files.user());

    EXPECT_TRUE (fixture.type ('f'));
    EXPECT_TRUE (fixture.view->getNotice().isVisible());
    const auto& notice = fixture.view->getNotice().getText();
    const auto& problem = fixture.controller().getLastFileProblem();
    EXPECT_TRUE (notice.startsWith ("Not changed: ")) << notice;
    EXPECT_TRUE (notice.endsWith (problem.fromLastOccurrenceOf ("/", false, false))) << "the model's reason: " << notice;
    EXPECT_FALSE (notice.containsChar ('/')) << "file names without their folders: " << notice;
    EXPECT_EQ (fileBytes (fixture.instance.files.user()), before);
    fixture.settle();
    EXPECT_TRUE (fixture.view->getNotice().isVisible()) << "the rebuild keeps the notice";

    fixture.view->getNotice().clear();
    auto& header = *fixture.list().getHeaders()[0];
    if (header.getRows().size() >= 2)
    {
        auto& row = *header.getRows()[0];
        const float below = float (header.getRows().back()->getY() - row.getY());
        row.mouseDown (mouseEventOn (row, { 10, 5 }, juce::ModifierKeys::leftButtonModifier, 1000, { 10, 5 }, 1000));
        row.mouseDrag (mouseEventOn (row, { 10, 5 + below }, juce::ModifierKeys::leftButtonModifier, 1010, { 10, 5 }, 1000, 1, true));
        row.mouseUp (mouseEventOn (row, { 10, 5 + below }, {}, 1020, { 10, 5 }, 1000, 1, true));
        EXPECT_TRUE (fixture.view->getNotice().isVisible()) << "the move failed";
        EXPECT_EQ (fileBytes (fixture.instance.files.user()), before);
    }
    undo();

    fixture.view->setVisible (false);
    EXPECT_FALSE (fixture.view->getNotice().isVisible()) << "closing the browser hides the notice";
    fixture.settle();
}

INSTANTIATE_TEST_SUITE_P (Faults, FailedWrite, ::testing::ValuesIn (browserFaults()));

TEST (PresetViewSharedFile, AFavouriteTheReloadIgnoresShowsTheNoticeAndTheStarStays)
{
    PresetViewFixture fixture;
    fixture.open();
    fixture.controller().selectPreset (fixture.indexOf ("u-a"), 1, true);
    auto user = browserUserDocument();
    user["RQ4M"]["sections"].push_back (json (3));
    fixture.instance.files.writeUserDocument (user);

    EXPECT_TRUE (fixture.type ('f'));
    EXPECT_TRUE (fixture.view->getNotice().isVisible());
    fixture.settle();
    const auto& entries = fixture.controller().getEntries();
    ASSERT_LT (fixture.controller().getDefaultIndex(), entries.size());
    EXPECT_NE (entries[fixture.controller().getDefaultIndex()].uuid, "u-a") << "the star follows what is true";
}

// The preset browser panel: its geometry at any size, the rebuilds (once
// for a burst of reloads, on every opening), keeping the current preset in
// view, the preset menu and the keys as tables over factory, user, unknown
// and empty-list cases, a menu result after the view is gone, a theme
// change, and its translucent background.

#include "support/JuceGuiEnvironment.h"

#include "PresetViewFixture.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/presets/list/KilnPresetToolbar.h"
#include "support/MenuModel.h"
#include "support/ShownMenuWindow.h"
#include "support/RasterCanvas.h"

#include <string>
#include <vector>

using namespace swivel_test;

namespace
{
// One view size and the bounds expected there. The three x values are left edges only, since each
// button is 20 by 20 at y 2.
struct GeometryCase
{
    int width, height;
    juce::Rectangle<int> viewport, toolbar;
    // The close button hangs off the right edge: closeX is the width less 22, so 391 gives 369 and
    // width 0 gives -22, outside the view but still laid out.
    int newX, menuX, closeX;
};

// The viewport starts at y 24 and takes the rest of the height, never less than 0: 350 gives 326,
// and 10 gives 0 rather than -14. The toolbar stays 48 high even in a view 10 high, so its lower
// 24 pixels overlap the top of the viewport.
const GeometryCase geometryCases[] = {
    { 391, 350, { 0, 24, 391, 326 }, { 0, 0, 391, 48 }, 2, 26, 369 },
    { 600, 500, { 0, 24, 600, 476 }, { 0, 0, 600, 48 }, 2, 26, 578 },
    { 391, 10, { 0, 24, 391, 0 }, { 0, 0, 391, 48 }, 2, 26, 369 },
    { 0, 350, { 0, 24, 0, 326 }, { 0, 0, 0, 48 }, 2, 26, -22 },
    { 0, 0, { 0, 24, 0, 0 }, { 0, 0, 0, 48 }, 2, 26, -22 },
};
} // namespace

TEST (PresetView, TheBandTheButtonsAndTheViewportAtAnySize)
{
    PresetViewFixture fixture;
    auto& view = *fixture.view;
    // One view is resized through the cases in turn, so a bound left over from the size before
    // would fail the next case. The collapsed sizes come last, after normal ones.
    for (const auto& c : geometryCases)
    {
        SCOPED_TRACE (std::to_string (c.width) + " x " + std::to_string (c.height));
        view.setSize (c.width, c.height);
        EXPECT_EQ (view.getViewport().getBounds(), c.viewport);
        EXPECT_EQ (view.getToolbar().getBounds(), c.toolbar);
        EXPECT_EQ (view.getButton (0).getBounds(), juce::Rectangle<int> (c.newX, 2, 20, 20));
        EXPECT_EQ (view.getButton (1).getBounds(), juce::Rectangle<int> (c.menuX, 2, 20, 20));
        EXPECT_EQ (view.getButton (2).getBounds(), juce::Rectangle<int> (c.closeX, 2, 20, 20));
        // The list follows the width of the view and not its height, which is left to the
        // scrolling.
        EXPECT_EQ (fixture.list().getWidth(), c.width);
    }
}

// JUCE paints children in index order and offers clicks to the last one first. The viewport
// overlaps the toolbar's lower half, so it has to be child 0 for the band and the buttons to be
// drawn over the list and stay clickable.
TEST (PresetView, ChildrenInOrderWithTheViewportUnderTheBandAndTheButtons)
{
    PresetViewFixture fixture;
    auto& view = *fixture.view;
    // A lower bound, as further children may follow the five whose places are fixed here.
    ASSERT_GE (view.getNumChildComponents(), 5);
    EXPECT_EQ (view.getChildComponent (0), &view.getViewport());
    EXPECT_EQ (view.getChildComponent (1), &view.getToolbar());
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ (view.getChildComponent (2 + b), &view.getButton (std::size_t (b)));
    // Keys are taken by the list and not by the panel around it, so the focus tests go through the
    // list.
    EXPECT_FALSE (view.getWantsKeyboardFocus());
    EXPECT_TRUE (fixture.list().getWantsKeyboardFocus());
    EXPECT_FALSE (view.getViewport().getHorizontalScrollBar().isVisible());
}

TEST (PresetView, WidthZeroAndBackSizesTheListAgain)
{
    PresetViewFixture fixture (longUserDocument());
    auto& view = *fixture.view;
    const int laidOutHeight = fixture.list().getHeight();
    // 326 is the viewport's height at 350. A list no taller than that would need no scroll bar,
    // and the last check of this test would then say nothing.
    ASSERT_GT (laidOutHeight, 326);

    view.setSize (0, 350);
    // The reload comes while the width is 0, so the list that is resized afterwards is a new one
    // that has not been laid out at a real width. Sizing the old list alone would not cover this.
    fixture.controller().loadPresets();
    fixture.settle();
    EXPECT_EQ (fixture.list().getWidth(), 0) << "a rebuild at width 0 sizes nothing";

    view.setSize (391, 350);
    EXPECT_EQ (fixture.list().getWidth(), 391);
    // The same height as at the start shows that the rows were laid out again, and not just
    // stretched to the new width.
    EXPECT_EQ (fixture.list().getHeight(), laidOutHeight);
    EXPECT_TRUE (view.getViewport().getVerticalScrollBar().isVisible());
}

//==============================================================================
TEST (PresetView, ABurstOfReloadsRebuildsOnceAndEveryOpeningReadsTheFilesAgain)
{
    PresetViewFixture fixture;
    // Holding the first list keeps its address in use, so a rebuilt list cannot land on it and
    // compare equal by chance.
    const auto first = fixture.view->getContent();
    for (int i = 0; i < 3; ++i)
        fixture.controller().loadPresets();
    // loadPresets only leaves a rebuild pending, which is what lets three reloads in a row share
    // one.
    EXPECT_EQ (fixture.view->getContent(), first) << "not before the message loop turns";
    ASSERT_TRUE (pumpUntil ([&] { return fixture.view->getContent() != first; }));
    // A weak pointer does not keep the rebuilt list alive. If a second rebuild replaced it while
    // settling, lock() would give null and the comparison below would fail, even if the new list
    // reused the address.
    const std::weak_ptr<KilnPresetComponent> rebuilt = fixture.view->getContent();
    fixture.settle();
    EXPECT_EQ (fixture.view->getContent(), rebuilt.lock()) << "one rebuild for the burst";

    auto user = browserUserDocument();
    // The file is written directly, without the controller being told, so the new name can only
    // appear if the opening reads the file.
    user["RQ4M"]["sections"][0]["presets"].push_back (presetObject ("New elsewhere", "u-new"));
    fixture.instance.files.writeUserDocument (user);
    fixture.open();
    EXPECT_EQ (fixture.shownNames()[0], (std::vector<std::string> { "A", "B", "C", "New elsewhere" }));

    user["RQ4M"]["sections"][0]["presets"].erase (0);
    fixture.instance.files.writeUserDocument (user);
    // Hiding first makes the next open a real second opening. A list kept from the first one would
    // still show A, which was erased above.
    fixture.view->setVisible (false);
    fixture.open();
    EXPECT_EQ (fixture.shownNames()[0], (std::vector<std::string> { "B", "C", "New elsewhere" })) << "the second opening reads again";
}

TEST (PresetView, ADestroyedViewCancelsItsPendingRebuild)
{
    PresetViewFixture fixture;
    // Leaves a rebuild pending. The view has to go before the message loop turns again, or the
    // rebuild would already have run and the test would prove nothing. With the view gone there is
    // nothing left to compare, so a late rebuild would show up only as a crash or in a memory
    // checker.
    fixture.controller().loadPresets();
    fixture.window.reset();
    fixture.view.reset();
    fixture.settle(); // no rebuild runs on the destroyed view
    SUCCEED();
}

//==============================================================================
namespace
{
/** The long list in view with its current preset `P<index>`. */
struct ScrolledBrowser
{
    // The fixture member is initialised before this body runs, so the long document is already in
    // place when the browser opens.
    ScrolledBrowser() { fixture.open(); }

    // Finds the row by its preset index, across the sections. The lookup is repeated on each call
    // because a rebuild replaces the rows, so a returned reference must not be kept past a reload.
    // A missing row throws, which fails the test at once with the uuid.
    const KilnPresetElement& row (const std::string& uuid)
    {
        const auto index = int (fixture.indexOf (uuid));
        for (const auto& header : fixture.list().getHeaders())
            for (const auto& r : header->getRows())
                if (r->getPresetIndex() == index)
                    return *r;
        throw std::runtime_error ("no row for " + uuid);
    }
    // A row's y counts from its section header, so the header's y is added to get list
    // coordinates, the same ones visible() uses. A header at 100 with a row at 30 gives 130.
    int rowTop (const std::string& uuid) { return row (uuid).getParentComponent()->getY() + row (uuid).getY(); }
    int rowBottom (const std::string& uuid) { return rowTop (uuid) + row (uuid).getHeight(); }
    juce::Rectangle<int> visible() { return fixture.view->getViewport().getLastVisibleArea(); }
    void select (const std::string& uuid) { fixture.controller().selectPreset (fixture.indexOf (uuid), 1, true); }

    PresetViewFixture fixture { longUserDocument() };
};
} // namespace

TEST (PresetView, SelectingAPresetScrollsJustEnoughToShowIt)
{
    ScrolledBrowser browser;
    // Starts from the top of the list, so that the next selection has to scroll down.
    browser.select ("u-00");
    browser.select ("u-30");
    EXPECT_EQ (browser.rowBottom ("u-30"), browser.visible().getBottom()) << "from above: its bottom on the visible bottom";

    const int before = browser.visible().getY();
    // Looks for a row that starts at least 40 pixels below the visible top, away from the upper
    // edge, so that it needs no scrolling.
    const int middleTop = before + 40;
    std::string visibleUuid;
    for (int i = 0; i < 40 && visibleUuid.empty(); ++i)
    {
        // Uuids have two digits: 7 becomes "u-07" and 12 becomes "u-12". The rows are tried from
        // the top down, so the first match is the nearest one past the limit.
        const auto uuid = std::string ("u-") + (i < 10 ? "0" : "") + std::to_string (i);
        if (browser.rowTop (uuid) >= middleTop)
            visibleUuid = uuid;
    }
    browser.select (visibleUuid);
    EXPECT_EQ (browser.visible().getY(), before) << "a visible preset does not move the list";

    browser.select ("u-05");
    EXPECT_EQ (browser.rowTop ("u-05"), browser.visible().getY()) << "from below: its top on the visible top";

    // This preset lies further down than the rows now in view, so the list moves down again and
    // stops with the row's bottom on the lower edge.
    browser.select ("u-d");
    EXPECT_EQ (browser.rowBottom ("u-d"), browser.visible().getBottom());

    browser.select ("u-00");
    EXPECT_EQ (browser.rowTop ("u-00"), browser.visible().getY());
}

TEST (PresetView, EveryRebuiltListStartsAtTheTopThenShowsTheCurrentPresetAndFollowsSelections)
{
    ScrolledBrowser browser;
    auto& viewport = browser.fixture.view->getViewport();
    std::string current = "u-30";
    browser.select (current);
    for (int rebuild = 0; rebuild < 3; ++rebuild)
    {
        SCOPED_TRACE ("rebuild " + std::to_string (rebuild));
        viewport.getVerticalScrollBar().setCurrentRange (10000, 10000 + viewport.getHeight()); // at the end
        // Makes sure the position to be checked is not there already, or the check after the
        // rebuild would pass without any scrolling.
        ASSERT_NE (browser.visible().getBottom(), browser.rowBottom (current));
        browser.fixture.controller().loadPresets();
        browser.fixture.settle();
        EXPECT_EQ (browser.rowBottom (current), browser.visible().getBottom()) << "from the top, down to the current preset";

        // The section of the next preset is closed, so the list fits at the
        // top: selecting the preset opens the section, and the scroll must
        // see the list laid out again.
        browser.fixture.controller().setSectionExpanded (0, false);
        // Closing the section changes only the controller's state; the list takes its shorter
        // height from this layout.
        browser.fixture.list().layoutSections();
        ASSERT_EQ (browser.visible().getY(), 0);
        // Switches between two presets of the closed section, so each pass selects one that is not
        // current: u-30, then u-35, u-30 and u-35. The new value is also what the next pass
        // expects to see after its rebuild.
        current = current == "u-30" ? "u-35" : "u-30";
        browser.select (current);
        EXPECT_EQ (browser.rowBottom (current), browser.visible().getBottom());
    }
}

//==============================================================================
namespace
{
// The two states named for a current preset go through showCurrentPresetMenu; the other four pass
// a uuid to showPresetMenu.
enum class MenuState
{
    factoryRow,
    userRow,
    unknownUuid,
    presetWithoutUuid,
    currentOfAnEmptyList,
    currentUserPreset
};

struct MenuCase
{
    const char* name;
    MenuState state;
    std::vector<std::string> texts; ///< empty: no menu
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MenuCase. Without it a failing case would be printed as raw bytes.
void PrintTo (const MenuCase& c, std::ostream* out)
{
    *out << c.name;
}

// The literal is split because a hex escape takes in every hex digit that follows, and A is one:
// joined up, it would be read as part of the escape. The F of F1 needs the same split.
const std::string quotedA = "\xE2\x80\x9C"
                            "A\xE2\x80\x9D";
const std::string quotedF1 = "\xE2\x80\x9C"
                             "F1\xE2\x80\x9D";

// The first text is the preset's quoted name. A factory preset offers only Make Default after it;
// Edit, Update and Delete are for user presets.
const MenuCase menuCases[] = {
    { "a factory preset's row", MenuState::factoryRow, { quotedF1, "Make Default" } },
    { "a user preset's row", MenuState::userRow, { quotedA, "Make Default", "Edit", "Update", "Delete" } },
    { "the menu button on a current user preset", MenuState::currentUserPreset, { quotedA, "Make Default", "Edit", "Update", "Delete" } },
    { "a uuid no preset has", MenuState::unknownUuid, {} },
    { "a preset without a uuid", MenuState::presetWithoutUuid, {} },
    { "the menu button with an empty list", MenuState::currentOfAnEmptyList, {} },
};

class PresetMenuTable : public ::testing::TestWithParam<MenuCase>
{
};
} // namespace

TEST_P (PresetMenuTable, ItemsOrNoMenu)
{
    const auto& c = GetParam();
    auto user = browserUserDocument();
    // Goes to the end of the second user section, after D and E. The row for it exists in each
    // case that does not use the empty documents, so the menus of the other presets are checked
    // with it present.
    user["RQ4M"]["sections"][1]["presets"].push_back (presetObject ("Nameless uuid", ""));
    const bool empty = c.state == MenuState::currentOfAnEmptyList;
    PresetViewFixture fixture (empty ? emptyPresetDocument() : user, empty ? emptyPresetDocument() : browserFactoryDocument());
    fixture.open();
    auto& view = *fixture.view;

    std::string uuid;
    switch (c.state)
    {
        case MenuState::factoryRow: uuid = "f-1"; break;
        case MenuState::userRow: uuid = "u-a"; break;
        case MenuState::unknownUuid: uuid = "u-nowhere"; break;
        case MenuState::presetWithoutUuid: uuid = ""; break;
        case MenuState::currentOfAnEmptyList: break;
        case MenuState::currentUserPreset: fixture.controller().selectPreset (fixture.indexOf ("u-a"), 1, true); break;
    }
    if (c.state == MenuState::factoryRow || c.state == MenuState::userRow)
    {
        EXPECT_EQ (menuTexts (view.buildPresetMenu (fixture.indexOf (uuid))), c.texts);
    }
    if (c.state == MenuState::currentUserPreset)
    {
        EXPECT_EQ (menuTexts (view.buildPresetMenu (fixture.controller().getCurrentIndex())), c.texts);
    }
    if (c.state == MenuState::presetWithoutUuid)
    {
        // The two factory presets come last, so the third entry from the end is the one without a
        // uuid: of 8 entries, index 5. It has to be reached by index, since an empty uuid cannot
        // name it.
        EXPECT_TRUE (menuTexts (view.buildPresetMenu (unsigned (fixture.controller().getEntries().size() - 3))).empty());
    }

    // Taken after the opening, so only what the menu itself does can change the bytes.
    const auto before = fileBytes (fixture.instance.files.user());
    if (c.state == MenuState::currentOfAnEmptyList || c.state == MenuState::currentUserPreset)
        view.showCurrentPresetMenu();
    else
        view.showPresetMenu (LYRChecked<std::string> (uuid));

    // Stops here, as the steps below wait for a menu window that must not appear in these cases.
    if (c.texts.empty())
    {
        EXPECT_TRUE (fixture.requests.menus.empty()) << "no menu";
        EXPECT_EQ (findShownMenuWindow(), nullptr);
        return;
    }
    EXPECT_EQ (fixture.requests.menus, std::vector<bool> { true });
    ASSERT_TRUE (pumpUntil ([] { return findShownMenuWindow() != nullptr; }));
    juce::PopupMenu::dismissAllActiveMenus();
    // The report that the menu is gone arrives through the message loop, not from the dismiss
    // call, so it has to be waited for.
    ASSERT_TRUE (pumpUntil ([&] { return fixture.requests.menus.size() == 2; }));
    EXPECT_EQ (fixture.requests.menus, (std::vector<bool> { true, false })) << "dismissing: shown, then not shown";
    EXPECT_TRUE (fixture.requests.dialogs.empty());
    EXPECT_EQ (fileBytes (fixture.instance.files.user()), before) << "and nothing else";
    EXPECT_FALSE (view.getNotice().isVisible());
}

INSTANTIATE_TEST_SUITE_P (Presets, PresetMenuTable, ::testing::ValuesIn (menuCases));

TEST (PresetView, MenuResultsActOnThePresetByUuid)
{
    PresetViewFixture fixture;
    fixture.open();
    auto* view = fixture.view.get();

    KilnPresetView::handlePresetMenuResult (KilnPresetView::editItem, view, "u-c");
    KilnPresetView::handlePresetMenuResult (KilnPresetView::updateItem, view, "u-c");
    KilnPresetView::handlePresetMenuResult (KilnPresetView::deleteItem, view, "u-c");
    // 7 is the id of no menu item: it asks for no dialog but still counts as a menu that closed.
    KilnPresetView::handlePresetMenuResult (7, view, "u-c");
    EXPECT_EQ (fixture.requests.dialogTexts(), (std::vector<std::string> { "2 u-c", "1 u-c", "3 u-c" }));
    for (const auto& request : fixture.requests.dialogs)
        EXPECT_TRUE (request.dismissable);

    // A factory preset can be the default too; the choice is kept in the user file.
    KilnPresetView::handlePresetMenuResult (KilnPresetView::makeDefaultItem, view, "f-2");
    EXPECT_EQ (fixture.favourite(), "f-2");
    EXPECT_EQ (fixture.controller().getDefaultIndex(), fixture.indexOf ("f-2"));

    const auto before = fileBytes (fixture.instance.files.user());
    KilnPresetView::handlePresetMenuResult (KilnPresetView::makeDefaultItem, view, "f-2");
    EXPECT_EQ (fileBytes (fixture.instance.files.user()), before) << "the default again changes nothing";
    // Four results for u-c and two for f-2 make six, including the unknown item and the default
    // that was already set.
    EXPECT_EQ (fixture.requests.menus, std::vector<bool> (6, false)) << "every result reports the menu gone";
    EXPECT_FALSE (view->getNotice().isVisible());

    // A null view is what the handler gets once the view has been destroyed. It returns before
    // reporting, so the count stays at six.
    KilnPresetView::handlePresetMenuResult (KilnPresetView::deleteItem, nullptr, "u-c");
    EXPECT_EQ (fixture.requests.menus.size(), 6u) << "a view gone: nothing";
}

TEST (PresetView, AMenuResultAfterTheViewWasDestroyedDoesNothing)
{
    PresetViewFixture fixture;
    fixture.open();
    fixture.view->showPresetMenu (LYRChecked<std::string> (std::string ("u-a")));
    ASSERT_TRUE (pumpUntil ([] { return findShownMenuWindow() != nullptr; }));
    const auto before = fileBytes (fixture.instance.files.user());

    // The view goes while its menu is still open, so the dismissal below delivers a result with no
    // view to act on.
    fixture.window.reset();
    fixture.view.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (pumpUntil ([] { return findShownMenuWindow() == nullptr; }));
    fixture.settle();
    // Only the report of the opening is there: the closing one would have come from the view.
    EXPECT_EQ (fixture.requests.menus, std::vector<bool> { true });
    EXPECT_EQ (fileBytes (fixture.instance.files.user()), before);
}

//==============================================================================
namespace
{
// The order has to match the names in PrintTo, which uses the value as an index.
enum class KeyState
{
    factory,
    user,
    goneElsewhere,
    emptyList
};

// One key press in one state and what must follow. handled is the value the key handler returns,
// which is true even when the action fails and only the notice appears.
struct KeyCase
{
    KeyState state;
    const char* key;
    bool handled;
    std::string dialog; ///< "kind uuid", empty: none
    bool closes;
    std::string favourite; ///< the user file's favourite afterwards
    bool notice;
};

void PrintTo (const KeyCase& c, std::ostream* out)
{
    const char* states[] = { "factory", "user", "gone elsewhere", "empty list" };
    *out << states[int (c.state)] << " '" << c.key << "'";
}

// Maps the three spelled-out keys to their key codes; any other name is typed as its first
// character, with its case kept, so "E" and "e" are different keys. An empty name throws from
// at().
bool pressNamedKey (PresetViewFixture& fixture, const std::string& key)
{
    if (key == "Escape")
        return fixture.press (juce::KeyPress::escapeKey);
    if (key == "Delete")
        return fixture.press (juce::KeyPress::deleteKey);
    if (key == "Backspace")
        return fixture.press (juce::KeyPress::backspaceKey);
    return fixture.type (key.at (0));
}

// The current preset is F1 (factory), A (user), C deleted by another
// instance before this one reloaded, or there is no preset at all; B is
// the favourite.
const KeyCase keyCases[] = {
    { KeyState::factory, "Escape", true, "", true, "u-b", false },
    { KeyState::factory, "n", true, "0", false, "u-b", false },
    { KeyState::factory, "f", true, "", false, "f-1", false },
    { KeyState::factory, "e", false, "", false, "u-b", false },
    { KeyState::factory, "u", false, "", false, "u-b", false },
    { KeyState::factory, "Delete", false, "", false, "u-b", false },
    { KeyState::factory, "Backspace", false, "", false, "u-b", false },
    { KeyState::user, "Escape", true, "", true, "u-b", false },
    { KeyState::user, "n", true, "0", false, "u-b", false },
    { KeyState::user, "f", true, "", false, "u-a", false },
    { KeyState::user, "e", true, "2 u-a", false, "u-b", false },
    { KeyState::user, "u", true, "1 u-a", false, "u-b", false },
    { KeyState::user, "Delete", true, "3 u-a", false, "u-b", false },
    { KeyState::user, "Backspace", true, "3 u-a", false, "u-b", false },
    { KeyState::user, "E", false, "", false, "u-b", false },
    { KeyState::user, "F", false, "", false, "u-b", false },
    { KeyState::user, "x", false, "", false, "u-b", false },
    { KeyState::goneElsewhere, "f", true, "", false, "u-b", true },
    { KeyState::goneElsewhere, "e", true, "", false, "u-b", true },
    { KeyState::goneElsewhere, "u", true, "", false, "u-b", true },
    { KeyState::goneElsewhere, "Delete", true, "", false, "u-b", true },
    { KeyState::goneElsewhere, "n", true, "0", false, "u-b", false },
    { KeyState::emptyList, "Escape", true, "", true, "", false },
    { KeyState::emptyList, "n", true, "0", false, "", false },
    { KeyState::emptyList, "f", false, "", false, "", false },
    { KeyState::emptyList, "e", false, "", false, "", false },
    { KeyState::emptyList, "u", false, "", false, "", false },
    { KeyState::emptyList, "Delete", false, "", false, "", false },
    { KeyState::emptyList, "Backspace", false, "", false, "", false },
};

class PresetKeyTable : public ::testing::TestWithParam<KeyCase>
{
};
} // namespace

TEST_P (PresetKeyTable, HandledRequestsAndTheDefault)
{
    const auto& c = GetParam();
    const bool empty = c.state == KeyState::emptyList;
    PresetViewFixture fixture (empty ? emptyPresetDocument() : browserUserDocument(),
                               empty ? emptyPresetDocument() : browserFactoryDocument());
    fixture.open();
    if (c.state == KeyState::factory)
        fixture.controller().selectPreset (fixture.indexOf ("f-1"), 1, true);
    if (c.state == KeyState::user)
        fixture.controller().selectPreset (fixture.indexOf ("u-a"), 1, true);
    if (c.state == KeyState::goneElsewhere)
    {
        fixture.controller().selectPreset (fixture.indexOf ("u-c"), 1, true);
        // C is deleted in the file after it was selected and without a reload, so the browser
        // still shows it and the key acts on a preset the file no longer holds.
        ASSERT_TRUE (changeUserFileElsewhere (fixture.instance.files, [] (json& root) { return KilnPresetEdits::deletePreset (root, "u-c"); }));
    }
    // Taken after the deletion above, which would otherwise count as a change made by the key.
    const auto before = fileBytes (fixture.instance.files.user());

    EXPECT_EQ (pressNamedKey (fixture, c.key), c.handled);
    // No dialog means an empty list, not a list holding one empty text.
    EXPECT_EQ (fixture.requests.dialogTexts(), c.dialog.empty() ? std::vector<std::string>() : std::vector<std::string> { c.dialog });
    EXPECT_EQ (fixture.requests.closes, c.closes ? 1 : 0);
    if (! empty)
    {
        EXPECT_EQ (fixture.favourite(), c.favourite);
    }
    // u-b is the default at the start, so a case that expects it expects no write at all. Only the
    // cases where 'f' sets a new default are left out.
    if (c.favourite == "u-b" || empty)
    {
        EXPECT_EQ (fileBytes (fixture.instance.files.user()), before) << "the file is untouched";
    }
    EXPECT_EQ (fixture.view->getNotice().isVisible(), c.notice);
    EXPECT_TRUE (fixture.requests.menus.empty());
    fixture.settle();
}

INSTANTIATE_TEST_SUITE_P (Keys, PresetKeyTable, ::testing::ValuesIn (keyCases));

//==============================================================================
namespace
{
/** The shared look and feel in a scheme while it lives. */
struct ViewSchemeScope
{
    explicit ViewSchemeScope (int scheme) { lookAndFeel->getLookAndFeel().setColourScheme (scheme); }
    // Goes back to light whatever was set before, because the look and feel is shared and later
    // tests start from the light scheme.
    ~ViewSchemeScope() { lookAndFeel->getLookAndFeel().setColourScheme (KilnColourSchemes::light); }
    // Initialised before the constructor's body uses it, and held so that the same object is still
    // there to be set back.
    std::shared_ptr<KilnLookAndFeelWrapper> lookAndFeel = getSharedLookAndFeel();
};
} // namespace

TEST (PresetView, AThemeChangeRebuildsTheListAtOnceAndRestylesTheButtons)
{
    PresetViewFixture fixture;
    fixture.open();
    // Held so that the old list stays alive and the new one cannot have the same address.
    const auto before = fixture.view->getContent();
    ASSERT_FALSE (before->getHeaders().empty());
    EXPECT_FALSE (before->getHeaders()[0]->getPainter().darkScheme);
    const auto lightGlyph = fixture.view->getButton (0).getStateLabel (0);

    ViewSchemeScope dark (KilnColourSchemes::dark);
    // There is no settling after this call: unlike a reload, a theme change has to replace the
    // list before it returns.
    fixture.view->lookAndFeelChanged();
    EXPECT_NE (fixture.view->getContent(), before) << "rebuilt at once";
    EXPECT_TRUE (fixture.view->getContent()->getHeaders()[0]->getPainter().darkScheme);
    EXPECT_NE (fixture.view->getButton (0).getStateLabel (0), lightGlyph) << "a new label in the new colour";
    // The new list takes the view's present width by itself, as no resize follows.
    EXPECT_EQ (fixture.view->getContent()->getWidth(), 391);
}

TEST (PresetView, TheBackgroundIsTheRaisedSurfaceSlightlyTranslucent)
{
    PresetViewFixture fixture;
    auto& view = *fixture.view;
    view.getScaffold()->bounds = { 0, 0, 40, 30 };
    RasterCanvas raster (40, 30);
    view.getScaffold()->painter.load()->paint (raster.canvas());
    const uint32_t surface = view.getScaffold()->findColour (KilnColourIds::surfaceRaised);
    // Opposite corners, the last pixel being 39, 29 of 40 by 30, show that the fill reaches the
    // edges.
    EXPECT_EQ (raster.alpha (0, 0), 0xf2);
    EXPECT_EQ (raster.alpha (39, 29), 0xf2);
    // The canvas stores red already scaled by alpha, so a surface red of 128 is expected as 128 *
    // 242 / 255 = 121. The tolerance of 1 leaves room for rounding.
    EXPECT_NEAR (raster.red (20, 15), int (((surface >> 16) & 0xff) * 0xf2 / 0xff), 1) << "premultiplied";
}

TEST (PresetView, WithoutAControllerOnlyEscapeAndNDoAnything)
{
    // With a null controller there is no list, so the keys go straight to the view and not through
    // the list's focus.
    KilnPresetView view (nullptr);
    RecordedRequests requests;
    requests.listenTo (view);
    EXPECT_FALSE (view.isVisible());
    EXPECT_EQ (view.getContent(), nullptr);
    view.setBounds (0, 0, 391, 350);
    EXPECT_TRUE (view.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (view.keyPressed (juce::KeyPress ('n', {}, 'n')));
    EXPECT_FALSE (view.keyPressed (juce::KeyPress ('f', {}, 'f')));
    // Has no current preset to ask for, and must return without a menu or a report.
    view.showCurrentPresetMenu();
    EXPECT_EQ (requests.closes, 1);
    EXPECT_EQ (requests.dialogTexts(), std::vector<std::string> { "0" });
    EXPECT_TRUE (requests.menus.empty());
}

// The builder as one table of requests and what it builds (kind, title,
// elements, tab order, starting values; empty results for what no dialog
// answers), the elements' geometry and the form's stacking, and the
// dialog's own Tab order as a table.

#include "PresetDialogFixture.h"

#include "gui/presets/dialogs/KilnPresetDeleteModal.h"
#include "gui/presets/dialogs/KilnPresetEditModal.h"
#include "gui/presets/dialogs/KilnPresetReplaceModal.h"
#include "gui/presets/dialogs/KilnPresetSaveModal.h"
#include "gui/presets/dialogs/KilnPresetUpdateModal.h"
#include "gui/presets/dialogs/PresetKeyboardFocusTraverser.h"
#include "product/KilnPluginInfo.h"
#include "support/JuceGuiEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace swivel_test;

namespace
{
using Words = std::vector<std::string>;

// The curly quotes are given as UTF-8 bytes and so need fromUTF8. The name is appended as a plain
// char pointer and must be ASCII.
juce::String quoted (const char* name)
{
    return juce::String::fromUTF8 ("\xe2\x80\x9c") + name + juce::String::fromUTF8 ("\xe2\x80\x9d");
}

/** The name and notes editors and the toggle of a dialog that has them. */
struct StartingValues
{
    std::string name, notes;
    // The toggle component's state: 1 when ticked, 0 when not.
    unsigned toggle = 0;
};

// Reads the widgets instead of the request, so the test sees what a user would see. Dialogs other
// than save and edit have none of these fields and give nullopt.
std::optional<StartingValues> startingValuesOf (const KilnPresetModal& dialog)
{
    if (auto* save = dynamic_cast<const KilnPresetSaveModal*> (&dialog))
        return StartingValues { save->nameField->editor->getText().toStdString(), save->notesField->editor->getText().toStdString(),
                                save->makeDefaultToggle->component->getState() };
    if (auto* edit = dynamic_cast<const KilnPresetEditModal*> (&dialog))
        return StartingValues { edit->nameField->editor->getText().toStdString(), edit->notesField->editor->getText().toStdString(),
                                edit->makeDefaultToggle->component->getState() };
    return std::nullopt;
}

// These lists are compared in order, so they fix both what a dialog contains and how it is
// stacked. The Tab orders leave out the title, the help link and the message, but include the URL
// editor, although its text is read-only in the update dialog.
const Words newPresetElements { "title", "field:Preset Name", "field:Notes", "toggle:Make Default", "field:Preset URL", "link", "message", "buttons:Save" };
const Words newPresetOrder { "editor:Preset Name", "editor:Notes", "box", "editor:Preset URL", "button:0", "button:1" };
// "text" is the explanation of the URL. Its position, index 3, is relied on by the test of the
// update dialog further down.
const Words updateElements { "title", "field:Preset URL", "link", "text", "message", "buttons:Save" };
const Words updateOrder { "editor:Preset URL", "button:0", "button:1" };
const Words editElements { "title", "field:Preset Name", "field:Notes", "toggle:Make Default", "message", "buttons:Save" };
const Words editOrder { "editor:Preset Name", "editor:Notes", "box", "button:0", "button:1" };
// Shared by the delete and replace questions, which have nothing but their two buttons to focus.
const Words confirmOrder { "button:0", "button:1" };
} // namespace

// Builds a dialog from each row's request and checks its class, title, elements, Tab order and
// starting values, then a few rules common to the dialogs that get built. Nothing is submitted, so
// one fixture serves the whole table.
TEST (PresetModalBuilder, EachRequestBuildsItsDialogOrNothing)
{
    PresetDialogFixture fixture;
    struct Row
    {
        const char* what;
        Request request;
        const char* kind; ///< null: no dialog
        juce::String title;
        Words elements, focusOrder;
        // Empty for dialogs without name, notes and toggle.
        std::optional<StartingValues> starting;
    };
    // An unknown uuid is treated in two ways: update, delete and replace still build, with "None"
    // in the title, while edit builds nothing, as it has no values to start from. A new-preset
    // request that carries a name, notes and tick, as a replace question's does, starts with these
    // filled in. 5 and -1 lie just outside the known kinds and check that a cast number builds
    // nothing.
    const std::vector<Row> rows {
        { "new preset", Request::of (Kind::newPreset), "save", "Create New Preset", newPresetElements, newPresetOrder, StartingValues { "", "", 0 } },
        { "new preset again, from a replace question's keys", Request::of (Kind::newPreset).withName ("Pad \"2\"").withNotes ("Soft").withMakeDefault (true), "save", "Create New Preset", newPresetElements, newPresetOrder, StartingValues { "Pad \"2\"", "Soft", 1 } },
        { "update", Request::of (Kind::update).withPreset ("u-a"), "update", "Update " + quoted ("A"), updateElements, updateOrder, std::nullopt },
        { "update of an unknown preset", Request::of (Kind::update).withPreset ("gone"), "update", "Update " + quoted ("None"), updateElements, updateOrder, std::nullopt },
        { "edit", Request::of (Kind::edit).withPreset ("u-a"), "edit", "Edit " + quoted ("A"), editElements, editOrder, StartingValues { "A", "Warm pad", 0 } },
        { "edit of the default preset", Request::of (Kind::edit).withPreset ("u-b"), "edit", "Edit " + quoted ("B"), editElements, editOrder, StartingValues { "B", "Bright", 1 } },
        { "edit of a factory preset", Request::of (Kind::edit).withPreset ("f-1"), "edit", "Edit " + quoted ("F1"), editElements, editOrder, StartingValues { "F1", "", 0 } },
        { "delete", Request::of (Kind::remove).withPreset ("u-a"), "delete", "Delete " + quoted ("A") + "?", { "title", "message", "buttons:Delete" }, confirmOrder, std::nullopt },
        { "delete of an unknown preset", Request::of (Kind::remove).withPreset ("gone"), "delete", "Delete " + quoted ("None") + "?", { "title", "message", "buttons:Delete" }, confirmOrder, std::nullopt },
        { "replace", Request::of (Kind::replace).withPreset ("f-1"), "replace", "Replace " + quoted ("F1") + "?", { "title", "message", "buttons:Replace" }, confirmOrder, std::nullopt },
        { "replace of an unknown preset", Request::of (Kind::replace).withPreset ("gone"), "replace", "Replace " + quoted ("None") + "?", { "title", "message", "buttons:Replace" }, confirmOrder, std::nullopt },
        { "edit of a preset that is not loaded", Request::of (Kind::edit).withPreset ("gone"), nullptr, {}, {}, {}, std::nullopt },
        { "kind 5", Request::of (static_cast<Kind> (5)).withPreset ("u-a"), nullptr, {}, {}, {}, std::nullopt },
        { "kind -1", Request::of (static_cast<Kind> (-1)).withPreset ("u-a"), nullptr, {}, {}, {}, std::nullopt },
    };
    for (const auto& row : rows)
    {
        const auto dialog = fixture.build (row.request);
        if (row.kind == nullptr)
        {
            EXPECT_EQ (dialog, nullptr) << row.what;
            continue;
        }
        ASSERT_NE (dialog, nullptr) << row.what;
        // The class is found by trying the casts in turn. "?" matches no row, so an unexpected
        // class fails the comparison that follows.
        const std::string kind = dynamic_cast<KilnPresetSaveModal*> (dialog.get()) != nullptr      ? "save"
                                 : dynamic_cast<KilnPresetUpdateModal*> (dialog.get()) != nullptr  ? "update"
                                 : dynamic_cast<KilnPresetEditModal*> (dialog.get()) != nullptr    ? "edit"
                                 : dynamic_cast<KilnPresetDeleteModal*> (dialog.get()) != nullptr  ? "delete"
                                 : dynamic_cast<KilnPresetReplaceModal*> (dialog.get()) != nullptr ? "replace"
                                                                                                   : "?";
        EXPECT_EQ (kind, row.kind) << row.what;
        EXPECT_EQ (dialog->getTitle(), row.title) << row.what;
        EXPECT_EQ (describeComponents (*dialog), row.elements) << row.what;
        EXPECT_EQ (describeFocusOrder (*dialog), row.focusOrder) << row.what;
        const auto starting = startingValuesOf (*dialog);
        // Both sides must agree on having values before either optional is read; a mismatch stops
        // the test here.
        ASSERT_EQ (starting.has_value(), row.starting.has_value()) << row.what;
        if (starting)
        {
            EXPECT_EQ (starting->name, row.starting->name) << row.what;
            EXPECT_EQ (starting->notes, row.starting->notes) << row.what;
            EXPECT_EQ (starting->toggle, row.starting->toggle) << row.what;
        }
        EXPECT_EQ (dialog->getRequest(), row.request) << "a copy of its request: " << row.what;
        // Equal counts mean that the listed elements were also added as children; one that is only
        // listed would never be drawn.
        EXPECT_EQ (dialog->getComponents().size(), size_t (dialog->getNumChildComponents())) << "all shown: " << row.what;
        ASSERT_NE (dialog->getMessageBlock(), nullptr) << row.what;
        // The new-preset dialog's message block, for example, is set at y 10 with height 30, so
        // its bottom is at 40 before anything is said. In the update, delete and replace dialogs
        // the bottom stays at 0 or less until there is a message.
        const bool takesSpaceAtOnce = kind == "save" || kind == "edit";
        EXPECT_EQ (dialog->getMessageBlock()->getBottom() > 0, takesSpaceAtOnce) << "a message line takes no space until it speaks: " << row.what;
    }
}

// Builds the four dialogs whose titles contain a preset's name, using a very long one, and
// compares their title height with that of a title holding the short name "A".
TEST (PresetModalBuilder, TitlesOfLongNamesWrapInsideTheTitlesWidth)
{
    PresetDialogFixture fixture;
    const auto oneLine = fixture.build (Request::of (Kind::remove).withPreset ("u-a"));
    // The new-preset dialog is left out because its title is fixed.
    for (int kind : { 1, 2, 3, 4 })
    {
        const auto dialog = fixture.build (Request::of (static_cast<Kind> (kind)).withPreset ("u-long"));
        ASSERT_NE (dialog, nullptr) << kind;
        EXPECT_TRUE (dialog->getTitle().contains (juce::String::fromUTF8 (longPresetName().c_str()))) << kind;
        const auto& title = *dialog->getComponents().front();
        EXPECT_EQ (title.getWidth(), 280) << kind;
        // Takes off the 12 px below the text on both sides, leaving the text heights. If one line
        // came to 20 px, the long title's text would have to be taller than 60.
        EXPECT_GT (title.getHeight() - 12, 3 * (oneLine->getComponents().front()->getHeight() - 12)) << "wrapped into many lines: " << kind;
        const auto shown = dynamic_cast<const KilnTextBlock&> (title).getPainter().painted.load();
        ASSERT_NE (shown, nullptr);
        // Measured on the laid-out paragraph, because the component is 280 wide even when its text
        // runs past the edge.
        EXPECT_LE (shown->getParagraph()->getLongestLine(), 280.0f) << "no line wider than the title: " << kind;
    }
}

// Leaves the preset key out altogether, unlike the "gone" rows above, where the key is there but
// matches nothing. Here update, delete and replace build nothing either; the builder returns null
// without throwing and writes one line to stderr.
TEST (PresetModalBuilder, RequestsWithoutThePresetTheyNeedBuildNothingAndSayWhy)
{
    PresetDialogFixture fixture;
    const std::vector<Request> requests { Request::of (Kind::update), Request::of (Kind::edit), Request::of (Kind::remove), Request::of (Kind::replace) };
    for (const auto& request : requests)
    {
        // Started afresh for each request, so the line count below belongs to that request alone.
        testing::internal::CaptureStderr();
        std::shared_ptr<KilnPresetModal> dialog;
        EXPECT_NO_THROW (dialog = fixture.build (request));
        const auto said = testing::internal::GetCapturedStderr();
        EXPECT_EQ (dialog, nullptr);
        EXPECT_EQ (std::count (said.begin(), said.end(), '\n'), 1) << said;
    }
}

// Checks the new-preset dialog in two stages: first the bounds the elements get when built, then
// where the form puts them once the dialog has a size. The form leaves an element's own bounds
// alone and places it by a transform, so getBounds still gives the built values while
// getBoundsInParent gives the place on screen.
TEST (PresetModalBuilder, ElementsHaveTheirSizesAndTheFormStacksAndCentresThem)
{
    PresetDialogFixture fixture;
    const auto dialog = std::dynamic_pointer_cast<KilnPresetSaveModal> (fixture.build (Request::of (Kind::newPreset)));
    ASSERT_NE (dialog, nullptr);
    const auto& title = *dialog->getComponents().front();
    EXPECT_EQ (title.getX(), 0);
    EXPECT_EQ (title.getWidth(), 280);
    EXPECT_GT (title.getHeight(), 12 + 10) << "a line of text and 12";
    for (auto* field : { dialog->nameField.get(), dialog->notesField.get(), dialog->urlField.get() })
    {
        EXPECT_EQ (field->getBounds(), juce::Rectangle<int> (0, 0, 296, 34));
        // The editor ends flush with its field, 104 + 192 = 296, and has 4 px above and below it,
        // 4 + 26 + 4 = 34.
        EXPECT_EQ (field->editor->getBounds(), juce::Rectangle<int> (104, 4, 192, 26));
    }
    EXPECT_EQ (dialog->makeDefaultToggle->getBounds(), juce::Rectangle<int> (0, 0, 300, 34));
    // The box is as wide as an editor and also ends at its parent's right edge, 108 + 192 = 300.
    EXPECT_EQ (dialog->makeDefaultToggle->component->getBounds(), juce::Rectangle<int> (108, 4, 192, 26));
    // The negative y lifts the link back up beside the URL field, which comes just before it in
    // the list.
    EXPECT_EQ (dialog->getHelpLink()->getBounds(), juce::Rectangle<int> (326, -28, 30, 24));
    EXPECT_EQ (dialog->getMessageBlock()->getBounds(), juce::Rectangle<int> (0, 10, 220, 30));
    EXPECT_EQ (dialog->getButtonRow()->getBounds(), juce::Rectangle<int> (0, 0, 166, 40));

    // Laid out in the modal viewer's area.
    constexpr int width = 453, height = 402;
    // Giving the dialog a size triggers its layout; the positions read below do not exist before
    // this.
    dialog->setBounds (0, 0, width, height);
    // stacked is the height used so far, and -1 marks that the top of the stack has not been seen
    // yet.
    int stacked = 0, top = -1;
    for (const auto& element : dialog->getComponents())
    {
        const auto shown = element->getBoundsInParent();
        // The link floats: it takes no height, and its position is checked separately below.
        if (element == dialog->getHelpLink())
            continue;
        if (top < 0)
            top = shown.getY();
        // An element's own y is a gap above it. The message block, built at y 10 with height 30,
        // starts 10 px below the element before it and adds 40 to the stack.
        EXPECT_EQ (shown.getY(), top + stacked + element->getY()) << "stacked in order by their own y";
        // One pixel of slack covers the rounding, as the width 453 has no whole middle.
        EXPECT_NEAR (shown.getCentreX(), width / 2, 1) << "centred";
        stacked += element->getBottom();
    }
    // The space left over is split by the golden section, and that share goes above the stack.
    // With 302 px stacked, for example, 100 of the 402 are left, and the top is 100 times the
    // factor, rounded.
    EXPECT_EQ (top, static_cast<int> (std::round ((height - stacked) * KilnGenericForm::goldenSection))) << "at the golden section";

    const auto url = dialog->urlField->getBoundsInParent(), link = dialog->getHelpLink()->getBoundsInParent();
    EXPECT_EQ (link.getX(), url.getRight()) << "just right of the URL field";
    // Follows from the stacking: the field is 34 px high and the link's own y is -28, and 34 - 28
    // = 6.
    EXPECT_EQ (link.getY(), url.getY() + 6) << "6 px below its top";

    // Without the floating link, the rest stays where it was.
    std::vector<juce::Rectangle<int>> withLink;
    // The positions have to be recorded before the shorter list is set, since the layout after it
    // moves the same elements.
    KilnPresetModal::Components withoutLink;
    for (const auto& element : dialog->getComponents())
        if (element != dialog->getHelpLink())
        {
            withLink.push_back (element->getBoundsInParent());
            withoutLink.push_back (element);
        }
    dialog->setComponents (withoutLink);
    // Called by hand because the dialog's size does not change here, so setBounds would not lay it
    // out again.
    dialog->resized();
    for (std::size_t i = 0; i < withoutLink.size(); ++i)
        EXPECT_EQ (withoutLink[i]->getBoundsInParent(), withLink[i]) << i;
}

// Builds the update dialog with a URL given by the test and checks that the field shows it
// read-only, where the help link sits and leads, and the size of the explanation below.
TEST (PresetModalBuilder, TheUpdateDialogExplainsTheUrlBesideItsHelpLink)
{
    PresetDialogFixture fixture;
    const auto dialog = std::dynamic_pointer_cast<KilnPresetUpdateModal> (fixture.build (Request::of (Kind::update).withPreset ("u-a"), "https://example.org/x"));
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->urlField->editor->getText(), "https://example.org/x");
    EXPECT_TRUE (dialog->urlField->editor->isReadOnly());
    EXPECT_EQ (dialog->getHelpLink()->getBounds(), juce::Rectangle<int> (326, -28, 30, 24));
    // A property that was never set reads as a void var, which converts to false, so this fails if
    // the mark is missing.
    EXPECT_TRUE (static_cast<bool> (dialog->getHelpLink()->getProperties()["floating"]));
    // Passing true keeps the query parameters, so the full address is compared.
    EXPECT_EQ (dialog->getHelpLink()->getUrl().toString (true), juce::String (KilnPluginInfo::get().copyPasteHelpUrl));

    // Index 3 is "text" in updateElements, after the title, the URL field and the link.
    const auto& explanation = *dialog->getComponents()[3];
    EXPECT_EQ (explanation.getX(), 0);
    EXPECT_EQ (explanation.getY(), 12);
    EXPECT_EQ (explanation.getWidth(), 296);
    // Counted in lines of 14 px: more than 28 and less than 56, which leaves room for fonts of
    // different height.
    EXPECT_GT (explanation.getHeight(), 2 * 14) << "two lines";
    EXPECT_LT (explanation.getHeight(), 4 * 14) << "two lines, three in a wider fallback font";
}

// Lays the dialog out, notes where the button row is, shows a message and checks that the block
// grew and the row moved by the matching amount. The move is less than the growth, because a
// taller stack also starts higher up.
TEST (PresetModalBuilder, ShowingAMessageCentresItInTheMessageBlockAndRestacks)
{
    PresetDialogFixture fixture;
    const auto dialog = fixture.build (Request::of (Kind::newPreset));
    // Needed before the message, as the row has no position to compare with until the dialog is
    // laid out.
    dialog->setBounds (0, 0, 453, 402);
    const int rowBefore = dialog->getButtonRow()->getBoundsInParent().getY();
    dialog->showMessage ("Preset name is required");
    const auto& block = *dialog->getMessageBlock();
    EXPECT_EQ (block.getX(), 0);
    EXPECT_EQ (block.getY(), 6);
    EXPECT_EQ (block.getWidth(), 220);
    EXPECT_GT (block.getHeight(), 18 + 10);
    EXPECT_EQ (block.style.justification, 1);
    EXPECT_NE (block.getPainter().painted.load(), nullptr);
    // The block's bottom was at 40 when built, y 10 plus height 30, so this is how much taller the
    // stack has become.
    const int grown = block.getBottom() - 40;
    // The extra height pushes the row down by grown, while the free space shrinks by the same
    // amount and raises the top by its golden-section share. One pixel of slack is allowed,
    // because the form rounds the whole top and this line rounds only the difference.
    EXPECT_NEAR (dialog->getButtonRow()->getBoundsInParent().getY(), rowBefore + grown - std::lround (grown * KilnGenericForm::goldenSection), 1)
        << "the row moves below the taller block";
}

// Drives the traverser directly with three bare components that have no parent and no dialog, so
// the answers can come only from the list. The list is then changed under the same traverser to
// show that it keeps no copy.
TEST (PresetKeyboardFocusTraverser, WalksTheDialogsCurrentListWrappingWithoutSkipping)
{
    auto a = std::make_shared<juce::Component>(), b = std::make_shared<juce::Component>(), c = std::make_shared<juce::Component>();
    // Only "a" asks for keyboard focus and "b" is disabled, yet the steps below expect all three
    // to be visited: neither flag is taken into account.
    a->setWantsKeyboardFocus (true);
    b->setEnabled (false);
    KilnPresetModal::Components list { a, b, c };
    // Refers to the list above, which therefore has to outlive it; a temporary list would not do.
    KilnPresetModal::PresetKeyboardFocusTraverser traverser (list);
    juce::Component outside;

    struct Step
    {
        const char* what;
        juce::Component* from;
        bool forward;
        juce::Component* expected;
    };
    // With a, b, c in the list, forward from c wraps to a and backward from a wraps to c. A
    // component that is not listed, or null, counts as having no position, so forward starts at
    // the first element and backward at the last.
    const Step steps[] = {
        { "next", a.get(), true, b.get() },
        { "a disabled element is not skipped", b.get(), true, c.get() },
        { "wraps to the first", c.get(), true, a.get() },
        { "back wraps to the last", a.get(), false, c.get() },
        { "back", c.get(), false, b.get() },
        { "from outside: the first", &outside, true, a.get() },
        { "from outside back: the last", &outside, false, c.get() },
        { "from nothing: the first", nullptr, true, a.get() },
    };
    for (const auto& step : steps)
        EXPECT_EQ (step.forward ? traverser.getNextComponent (step.from) : traverser.getPreviousComponent (step.from), step.expected)
            << step.what;
    // The parent argument makes no difference to these answers, so null is enough.
    EXPECT_EQ (traverser.getDefaultComponent (nullptr), a.get());
    EXPECT_EQ (traverser.getAllComponents (nullptr), (std::vector<juce::Component*> { a.get(), b.get(), c.get() }));

    list.erase (list.begin());
    EXPECT_EQ (traverser.getDefaultComponent (nullptr), b.get()) << "reads the list as it is now";
    // An empty list has nothing to wrap to: the single lookups must return null, and the full list
    // must come back empty.
    list.clear();
    EXPECT_EQ (traverser.getNextComponent (a.get()), nullptr);
    EXPECT_EQ (traverser.getPreviousComponent (nullptr), nullptr);
    EXPECT_EQ (traverser.getDefaultComponent (nullptr), nullptr);
    EXPECT_TRUE (traverser.getAllComponents (nullptr).empty());
}

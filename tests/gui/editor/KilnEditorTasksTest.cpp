// The toolbars' and the task strip's buttons clicked in the open window with
// each click kind (plain, Alt, Ctrl), the compare-slot requests of the
// controls, the URLs handed to a stand-in xdg-open, and the editor's signal
// connections: made once, and cut with the editor while the processor lives.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "model/presets/KilnPresetController.h"
#include "model/undo/KilnParameterManager.h"
#include "platform/browser/BrowserLauncher.h"
#include "product/KilnPluginInfo.h"

#include "OpenedPages.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/ShownMenuWindow.h"
#include "support/SizeKeepingHost.h"
#include "support/StandInXdgOpen.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using juce::KilnAudioProcessorEditor;
using swivel_test::EditorHarness;
using swivel_test::pumpUntil;
using Editor = KilnAudioProcessorEditor;
using Stack = KilnEditorModalStack;
using Id = ForgeTaskButtonId;
namespace Prefs = juce::KilnUserPrefs;

// The modifier held during a click. One value at a time: Alt and Ctrl are not combined.
enum class ClickKind
{
    plain,
    alt,
    ctrl
};

juce::ModifierKeys modifiersOf (ClickKind click)
{
    // There is no default label, so a compiler can warn when a kind is added; plain leaves the
    // switch and returns no modifiers.
    switch (click)
    {
        case ClickKind::alt: return juce::ModifierKeys (juce::ModifierKeys::altModifier);
        case ClickKind::ctrl: return juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
        case ClickKind::plain: break;
    }
    return {};
}

/** A press and release of the left button at the centre of `target`, with
    the modifier keys of `click` held, dispatched through the window's peer
    as the X event loop does (so a button that ignores the mouse never sees
    it). Presses lie seconds apart: never a double click. */
void clickThroughWindow (juce::Component& target, ClickKind click)
{
    // Kept across calls and tests, in milliseconds: the first click presses at 1'005'000 and
    // releases at 1'005'050, the second presses at 1'010'000. Starting anew on each call would
    // repeat the times and could merge two clicks into a double click.
    static juce::int64 clickTime = 1'000'000;
    clickTime += 5000;
    auto* peer = target.getPeer();
    // A component outside any window has no peer. The assertion leaves this helper only, and the
    // calling test goes on.
    ASSERT_NE (peer, nullptr);
    const auto centre = peer->globalToLocal (target.localPointToGlobal (target.getLocalBounds().getCentre().toFloat()));
    const auto held = modifiersOf (click);
    const auto send = [&] (juce::ModifierKeys modifiers, juce::int64 time) {
        // Set beside the event's own modifiers because code may read JUCE's global state instead
        // of the event. It is cleared after the release so that Alt or Ctrl does not stay held for
        // whatever runs next.
        juce::ModifierKeys::currentModifiers = modifiers;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre, modifiers,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    };
    send (held.withFlags (juce::ModifierKeys::leftButtonModifier), clickTime);
    // The missing button flag is what makes this a release: the event carries just the held keys,
    // 50 ms after the press.
    send (held, clickTime + 50);
    juce::ModifierKeys::currentModifiers = {};
}

/** Three user presets "A", "B", "C" (uuids "a", "b", "c"; "a" the default)
    storing different Master Pan values. */
void writeThreeTaskPresets (EditorHarness& harness)
{
    using namespace swivel_test;
    const int pan = KilnParam::MasterPan;
    // The pans lie far apart, so the value alone tells which preset was applied: -50, 30 or 70 for
    // index 0, 1 or 2.
    harness.files.writeUserDocument (presetDocument ({ sectionObject ("First", { presetObject ("A", "a", { { pan, -50.0 } }),
                                                                                 presetObject ("B", "b", { { pan, 30.0 } }),
                                                                                 presetObject ("C", "c", { { pan, 70.0 } }) }) },
                                                     "a"));
    // The processor already exists when the file is written, so the controller must load again to
    // see it.
    harness.processor->getPresetController()->loadPresets();
}

// Gives the value in the parameter's own units, as the preset files store it (-50 for "A"),
// whereas setValueNotifyingHost takes a normalised value from 0 to 1.
float masterPanPlain (juce::KilnAudioProcessor& processor)
{
    return processor.getKilnParameter (int (KilnParam::MasterPan)).getPlainValue();
}

// Each test starts with a fresh processor, the three presets loaded and the editor open in a
// window. The presets are written first, so the editor finds them when it is built.
class EditorTasks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeThreeTaskPresets (harness);
        harness.openEditor();
    }

    Editor& editor() { return *harness.editor; }
    KilnPresetController& presets() { return *harness.processor->getPresetController(); }
    juce::KilnAudioProcessor& processor() { return *harness.processor; }
    KilnTextButton& button (Id id)
    {
        // Both toolbars are asked first whether they have the id. The task strip is the fallback
        // and is asked without a check, so an id that is in neither toolbar always ends up there.
        auto& e = editor();
        if (e.getMainToolbar().hasItem (id))
            return e.getMainToolbar().getItem (id);
        if (e.getBannerToolbar().hasItem (id))
            return e.getBannerToolbar().getItem (id);
        return e.getTaskButtons().getButton (id);
    }

    /** Closes every menu and waits for the editor to take the result. */
    void dismissMenus()
    {
        // The result reaches the editor through the message loop, so its showing flag drops only
        // after pumping. Checks on a button's state after a menu must come after this call.
        juce::PopupMenu::dismissAllActiveMenus();
        EXPECT_TRUE (pumpUntil ([this] { return ! editor().isMenuShowing(); }));
    }

    // Declared before the harness, so it is in place before the processor is built and goes only
    // after the processor is gone.
    TempConfigHome configHome;
    EditorHarness harness { swivel_test::TestSignal::silence, false };
};
} // namespace

//==============================================================================
TEST_F (EditorTasks, EachClickKindOnEachButtonDoesWhatItsTableRowSays)
{
    // The rows below form one continuous session: a row with nothingMore starts from what the row
    // before it left, so moving, adding or removing a row changes what later rows must expect.
    // This object catches browser launches until the test ends, so no page really opens.
    swivel_test::OpenedPages launched;
    const auto currentUrl = [this] { return editor().getMenuActions().buildPresetUrl().toStdString(); };
    const auto selectPreset = [this] (unsigned index) { presets().selectPreset (index, 0, true); };
    const auto currentPreset = [this] { return presets().getCurrentIndex(); };
    auto& undo = processor().getUndoManager();
    const auto abSlot = [this] { return processor().getParameterManager()->getABSlot(); };
    // A new registry on each call gives the stored value, not one the editor might hold in memory.
    const auto scalePercent = [] { return Prefs::PrefRegistry().uiScale.getValue(); };
    const auto nothingMore = [] {};

    struct Case
    {
        const char* name;
        Id id;
        ClickKind click;
        std::function<void()> arrange;
        std::function<void()> check;
    };
    const Case cases[] = {
        { "undo takes back one step", Id::Undo, ClickKind::plain, [&] {
             // Leaves preset 2 selected with steps behind it, so one undo lands on 1; taking back
             // more than one step would show as 0.
             selectPreset (0);
             presets().selectPreset (1, 1, true);
             presets().selectPreset (2, 1, true); },
          [&] { EXPECT_EQ (currentPreset(), 1u); } },
        { "redo puts back one step", Id::Redo, ClickKind::plain, nothingMore, [&] { EXPECT_EQ (currentPreset(), 2u); } },
        { "next on the last wraps to the first", Id::NextPreset, ClickKind::plain, [&] { selectPreset (2); },
          [&] {
              // From index 2 the step wraps to 0, and the pan of -50 shows that "A" was applied
              // and not merely marked as current.
              EXPECT_EQ (currentPreset(), 0u);
              EXPECT_FLOAT_EQ (masterPanPlain (processor()), -50.0f);
          } },
        { "previous on the first wraps to the last", Id::PrevPreset, ClickKind::plain, nothingMore, [&] { EXPECT_EQ (currentPreset(), 2u); } },
        { "previous steps back", Id::PrevPreset, ClickKind::plain, nothingMore, [&] { EXPECT_EQ (currentPreset(), 1u); } },
        { "next with Ctrl does nothing", Id::NextPreset, ClickKind::ctrl, nothingMore, [&] { EXPECT_EQ (currentPreset(), 1u); } },
        { "presets opens the browser", Id::Presets, ClickKind::plain, nothingMore, [&] {
             // The browser is a modal state with a history: opening it adds one entry, and the
             // second click, in the next row, must take that entry off again instead of pushing
             // another.
             EXPECT_EQ (editor().getModalStack().getModalRecord().state, Stack::PresetBrowser);
             EXPECT_EQ (editor().getModalStack().getModalHistory().size(), 1u);
             EXPECT_TRUE (editor().getPresetView().isVisible());
             EXPECT_EQ (button (Id::Presets).getState(), 1u);
         } },
        { "presets again leaves it", Id::Presets, ClickKind::plain, nothingMore, [&] {
             EXPECT_EQ (editor().getModalStack().getModalRecord().state, Stack::NoModal);
             EXPECT_TRUE (editor().getModalStack().getModalHistory().empty());
             EXPECT_FALSE (editor().getPresetView().isVisible());
             EXPECT_EQ (button (Id::Presets).getState(), 0u);
         } },
        { "Alt on presets applies the preset again", Id::Presets, ClickKind::alt, [&] {
              // The rows before left "B" (index 1) current: 2 wrapped to 0, back to 2, then 1, and
              // Ctrl changed nothing. The edit moves the pan away from the stored 30, and the
              // click is sent only once the controller has noticed.
              processor().getKilnParameter (int (KilnParam::MasterPan)).setValueNotifyingHost (0.9f);
              EXPECT_TRUE (pumpUntil ([&] { return presets().isModified(); })); }, [&] {
              EXPECT_FLOAT_EQ (masterPanPlain (processor()), 30.0f);
              EXPECT_FALSE (presets().isModified());
              EXPECT_EQ (editor().getModalStack().getModalRecord().state, Stack::NoModal); } },
        { "A switches to B", Id::ToggleA, ClickKind::plain, nothingMore, [&] {
             // The button of the active slot works as a toggle: clicking A leaves A. Slot 0 is A
             // and slot 1 is B, and the button of the new slot shows state 1.
             EXPECT_EQ (abSlot(), 1);
             EXPECT_EQ (button (Id::ToggleB).getState(), 1u);
         } },
        { "B switches back to A", Id::ToggleB, ClickKind::plain, nothingMore, [&] {
             EXPECT_EQ (abSlot(), 0);
             EXPECT_EQ (button (Id::ToggleA).getState(), 1u);
         } },
        { "copy stores both slots and switches", Id::CopyAB, ClickKind::plain, nothingMore, [&] { EXPECT_EQ (abSlot(), 1); } },
        { "manual opens the manual", Id::Manual, ClickKind::plain, nothingMore, [&] { EXPECT_EQ (launched.pages, (std::vector<std::string> { KilnPluginInfo::get().manualUrl })); } },
        { "settings URL opens the current settings", Id::SettingsURL, ClickKind::plain, [&] { launched.pages.clear(); }, [&] { EXPECT_EQ (launched.pages, (std::vector<std::string> { currentUrl() })); } },
        { "Ctrl on settings URL copies it and opens nothing", Id::SettingsURL, ClickKind::ctrl, [&] {
              // Earlier rows have noted pages already, so without clearing, the check for an empty
              // list would fail. The known clipboard text exposes a click that copies nothing.
              launched.pages.clear();
              juce::SystemClipboard::copyTextToClipboard ("before"); }, [&] {
              EXPECT_TRUE (launched.pages.empty());
              EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard().toStdString(), currentUrl()); } },
        { "Alt on settings URL does nothing", Id::SettingsURL, ClickKind::alt, [&] { launched.pages.clear(); }, [&] { EXPECT_TRUE (launched.pages.empty()); } },
        { "zoom in steps up", Id::ZoomIn, ClickKind::plain, nothingMore, [&] {
             // Widths are the unscaled 453 times the zoom with the fraction dropped: 453 × 1.2 =
             // 543.6 gives 543, 453 × 0.8 = 362.4 gives 362, and 453 × 2 gives 906.
             EXPECT_EQ (scalePercent(), 120);
             EXPECT_EQ (editor().getWidth(), 543);
             EXPECT_EQ (editor().getKilnLookAndFeel().uiScalePercent.load(), 120);
         } },
        { "Alt on zoom out returns to 100 %", Id::ZoomOut, ClickKind::alt, nothingMore, [&] {
             EXPECT_EQ (scalePercent(), 100);
             EXPECT_EQ (editor().getWidth(), 453);
         } },
        { "zoom out steps down to 80 %", Id::ZoomOut, ClickKind::plain, nothingMore, [&] {
             EXPECT_EQ (scalePercent(), 80);
             // 80 % is the low end of the zoom, where state 0 disables the button. The next three
             // rows click it with each kind to show that none gets through.
             EXPECT_EQ (button (Id::ZoomOut).getState(), 0u);
         } },
        { "zoom out at 80 % takes no plain click", Id::ZoomOut, ClickKind::plain, nothingMore, [&] { EXPECT_EQ (scalePercent(), 80); } },
        { "... no Alt click", Id::ZoomOut, ClickKind::alt, nothingMore, [&] { EXPECT_EQ (scalePercent(), 80); } },
        { "... no Ctrl click", Id::ZoomOut, ClickKind::ctrl, nothingMore, [&] { EXPECT_EQ (scalePercent(), 80); } },
        { "Ctrl on zoom in goes to 200 %", Id::ZoomIn, ClickKind::ctrl, nothingMore, [&] {
             EXPECT_EQ (scalePercent(), 200);
             EXPECT_EQ (editor().getWidth(), 906);
             EXPECT_EQ (button (Id::ZoomIn).getState(), 0u);
         } },
        { "Ctrl on zoom out goes to 80 %", Id::ZoomOut, ClickKind::ctrl, nothingMore, [&] {
             // This click works only if leaving 80 % made the zoom-out button clickable again,
             // just as the next row needs zoom-in back after 200 %.
             EXPECT_EQ (scalePercent(), 80);
             EXPECT_EQ (editor().getWidth(), 362);
         } },
        { "Alt on zoom in returns to 100 %", Id::ZoomIn, ClickKind::alt, nothingMore, [&] { EXPECT_EQ (scalePercent(), 100); } },
        { "advanced controls opens the pane", Id::AdvancedControls, ClickKind::plain, nothingMore, [&] {
             EXPECT_TRUE (editor().getAdvancedPane().isOpen());
             // The open pane adds 256 to the unscaled width: 453 + 256 = 709. The next row then
             // expects 709 × 1.2 = 850.8, cut to 850.
             EXPECT_EQ (editor().getWidth(), 709);
             auto& state = processor().getPluginState();
             EXPECT_EQ (state.getAttribute (juce::KilnPluginState::advancedPaneOpenAttribute).toStdString(), "1");
             EXPECT_EQ (state.getAttribute (juce::KilnPluginState::advancedPaneIsOpenAttribute).toStdString(), "1");
         } },
        { "zoom in with the pane open steps on its width", Id::ZoomIn, ClickKind::plain, nothingMore, [&] { EXPECT_EQ (editor().getWidth(), 850); } },
        { "advanced controls closes it", Id::AdvancedControls, ClickKind::plain, nothingMore, [&] {
             EXPECT_FALSE (editor().getAdvancedPane().isOpen());
             auto& state = processor().getPluginState();
             EXPECT_EQ (state.getAttribute (juce::KilnPluginState::advancedPaneOpenAttribute).toStdString(), "0");
             EXPECT_EQ (state.getAttribute (juce::KilnPluginState::advancedPaneIsOpenAttribute).toStdString(), "0");
         } },
        { "get current settings opens them", Id::GetCurrentSettings, ClickKind::plain, [&] { launched.pages.clear(); }, [&] { EXPECT_EQ (launched.pages, (std::vector<std::string> { editor().getMenuActions().buildPresetUrl().toStdString() })); } },
    };
    // Loading presets and opening the editor must leave no undo step, or the first row's undo
    // would rest on a history the table did not make.
    ASSERT_EQ (undo.getNumSteps(), 0u);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Nothing is pumped between click and check, so an action has to be finished when the
        // release event returns.
        c.arrange();
        clickThroughWindow (button (c.id), c.click);
        c.check();
    }
}

TEST_F (EditorTasks, MenuButtonsShowTheirMenuAtTheirRowAndComeBackOnTheResultAlsoOnDismissal)
{
    for (const auto id : { Id::Preferences, Id::Diagnostics, Id::Language, Id::MidiLearn })
    {
        SCOPED_TRACE (int (id));
        clickThroughWindow (button (id), ClickKind::plain);
        EXPECT_TRUE (editor().isMenuShowing());
        // State 1 lasts as long as the menu is up. A dismissal picks no item but must still reach
        // the editor as a result, or the button would stay at 1 with no menu.
        EXPECT_EQ (button (id).getState(), 1u);
        dismissMenus();
        EXPECT_EQ (button (id).getState(), 0u);
    }
    clickThroughWindow (button (Id::ShowPluginOptions), ClickKind::plain);
    EXPECT_TRUE (editor().isMenuShowing());
    dismissMenus();
}

TEST_F (EditorTasks, StepsAndReselectingDoNothingWithoutAPresetAndNeverThrow)
{
    // A null userFile leaves the files as they are, while an empty string writes empty ones; a
    // null recordedUuid leaves the recorded preset alone.
    struct Case
    {
        const char* name;
        const char* userFile;
        const char* recordedUuid;
    };
    const Case cases[] = {
        { "a recorded preset this machine lacks", nullptr, "not-on-this-machine" },
        { "empty preset files", "", nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Closed before the files and the state change, so the editor opened below meets the
        // situation from its start.
        harness.closeEditor();
        if (c.userFile != nullptr)
        {
            harness.files.writeUser (c.userFile);
            harness.files.writeFactory ("");
            presets().loadPresets();
        }
        if (c.recordedUuid != nullptr)
            processor().getPluginState().setLastPresetRecorded (c.recordedUuid);
        harness.openEditor();
        // A marker value: a click that applied a preset would move the pan off 0.9 and fail the
        // check at the end.
        processor().getKilnParameter (int (KilnParam::MasterPan)).setValueNotifyingHost (0.9f);
        const bool selected = presets().hasSelectedPreset();
        const auto index = presets().getCurrentIndex();
        // Called directly first, where the macro can catch and report a throw, then once more
        // along the mouse path.
        EXPECT_NO_THROW (editor().getTaskActions().taskButtonAltClicked (Id::Presets));
        clickThroughWindow (button (Id::Presets), ClickKind::alt);
        // With a preset selected, previous and next may rightly move, so they are clicked only
        // without one.
        if (! selected)
        {
            clickThroughWindow (button (Id::PrevPreset), ClickKind::plain);
            clickThroughWindow (button (Id::NextPreset), ClickKind::plain);
        }
        EXPECT_FLOAT_EQ (processor().getKilnParameter (int (KilnParam::MasterPan)).getValue(), 0.9f);
        EXPECT_EQ (presets().hasSelectedPreset(), selected);
        EXPECT_EQ (presets().getCurrentIndex(), index);
    }
}

TEST_F (EditorTasks, AltOnPresetsAppliesTheShownPresetAlsoWithoutUuid)
{
    // A user file written by hand: two presets without a uuid after "A".
    const int pan = KilnParam::MasterPan;
    harness.closeEditor();
    // A lookup by uuid cannot tell index 1 from index 2 here. Their pans differ, 30 against 70, so
    // applying the wrong one is caught.
    harness.files.writeUserDocument (swivel_test::presetDocument (
        { swivel_test::sectionObject ("First", { swivel_test::presetObject ("A", "a", { { pan, -50.0 } }),
                                                 swivel_test::presetObject ("Loose", "", { { pan, 30.0 } }),
                                                 swivel_test::presetObject ("Loose 2", "", { { pan, 70.0 } }) }) },
        "a"));
    presets().loadPresets();
    harness.openEditor();
    ASSERT_TRUE (presets().selectPreset (2, 1, true)) << "as its row in the list selects it";

    // The order matters: the second round reopens on the preset the first one left selected, so
    // the new editor has not seen the selection happen.
    for (const bool reopened : { false, true })
    {
        SCOPED_TRACE (reopened ? "in an editor opened on it" : "in the editor it was selected in");
        if (reopened)
        {
            harness.closeEditor();
            harness.openEditor();
        }
        EXPECT_EQ (editor().getMainToolbar().getPresetName(), "Loose 2");
        processor().getKilnParameter (pan).setValueNotifyingHost (0.9f);
        EXPECT_TRUE (pumpUntil ([&] { return presets().isModified(); }));

        clickThroughWindow (button (Id::Presets), ClickKind::alt);
        EXPECT_EQ (presets().getCurrentIndex(), 2u);
        EXPECT_FLOAT_EQ (masterPanPlain (processor()), 70.0f);
        EXPECT_FALSE (presets().isModified());
        EXPECT_EQ (editor().getMainToolbar().getPresetName(), "Loose 2");
    }
}

TEST_F (EditorTasks, AZoomStepTheHostRefusesStoresNothing)
{
    auto& e = editor();
    harness.window.reset();
    const auto percentBefore = Prefs::PrefRegistry().uiScale.getValue();
    const std::function<void()> steps[] = {
        [&] { e.getTaskActions().taskButtonClicked (Id::ZoomIn, 1); },
        [&] { e.getTaskActions().taskButtonCommandClicked (Id::ZoomIn); },
        [&] { e.getTaskActions().taskButtonCommandClicked (Id::ZoomOut); },
        [&] { e.getTaskActions().taskButtonAltClicked (Id::ZoomOut); },
    };
    // This makes the editor 634 wide (453 × 1.4 = 634.2). At 100 %, the Alt click, which asks for
    // 100 %, would request the size the editor already has, and the host might not be asked at
    // all.
    e.applyWindowScale (false, 1.4f); // a size none of the steps asks for
    for (size_t i = 0; i < std::size (steps); ++i)
    {
        SCOPED_TRACE (i);
        // A new host for each step, so that its record of requests belongs to that step.
        swivel_test::SizeKeepingHost host (e, true);
        steps[i]();
        // Shows that the step did reach the host; otherwise an action that did nothing would pass
        // the checks below.
        EXPECT_FALSE (host.asked.isEmpty());
        EXPECT_EQ (Prefs::PrefRegistry().uiScale.getValue(), percentBefore);
        EXPECT_EQ (e.getKilnLookAndFeel().uiScalePercent.load(), percentBefore);
        EXPECT_EQ (e.getWidth(), 634);
    }
}

TEST_F (EditorTasks, AControlsCompareRequestsActAsTheToolbarsButtons)
{
    auto* manager = processor().getParameterManager();
    presets().selectPreset (0, 0, true);
    auto& control = *editor().getControlRoom().getControls().at (KilnParam::MasterPan);
    const struct
    {
        // An int and not the enum, so that a value with no action, 99, fits in the table and is
        // cast at the call.
        int action;
        int slotAfter;
        float panAfter;
    } cases[] {
        { 0, 1, -50.0f },  // to B, never stored: nothing applied
        { 99, 1, -50.0f }, // no such action
        { 1, 0, 10.0f },   // copy: both slots hold the value set before it
        { 0, 1, 10.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.action);
        // Set while slot 1 is active. The copy puts 10 in both slots and goes to slot 0; the last
        // row returns to slot 1 and finds 10 there too.
        if (c.action == 1)
            control.setPlainValue (false, 10.0f);
        control.abActionRequested (static_cast<KilnControl::ABAction> (c.action));
        EXPECT_EQ (manager->getABSlot(), c.slotAfter);
        EXPECT_EQ (editor().getMainToolbar().getItem (c.slotAfter == 0 ? Id::ToggleA : Id::ToggleB).getState(), 1u);
        EXPECT_NEAR (masterPanPlain (processor()), c.panAfter, 1.0e-3f);
    }
}

TEST_F (EditorTasks, ThePaneStateOutlivesTheEditor)
{
    clickThroughWindow (button (Id::AdvancedControls), ClickKind::plain);
    ASSERT_TRUE (editor().getAdvancedPane().isOpen());
    // Only the editor goes. The processor stays and keeps the pane's state, so the new editor must
    // restore both the pane and its button from there.
    harness.closeEditor();
    harness.openEditor();
    EXPECT_TRUE (editor().getAdvancedPane().isOpen());
    EXPECT_EQ (button (Id::AdvancedControls).getState(), 1u);
}

//==============================================================================
TEST (EditorTaskURLs, TheAddressesReachXdgOpenAsOneUnchangedArgument)
{
    // Follows the launch as far as the opener program, unlike the table test, which replaces the
    // launch inside the process.
    TempConfigHome configHome;
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.buildEditor();
    const auto url = editor.getMenuActions().buildPresetUrl().toStdString();
    // Searching backwards from position 0 can match at the start only, so this tests the prefix.
    ASSERT_EQ (url.rfind ("https:", 0), 0u);
    const struct
    {
        const char* name;
        std::function<void()> click;
        std::string expected;
    } cases[] {
        { "manual", [&] { editor.getTaskActions().taskButtonClicked (Id::Manual, 0); }, KilnPluginInfo::get().manualUrl },
        { "settings URL", [&] { editor.getTaskActions().taskButtonClicked (Id::SettingsURL, 0); }, url },
        { "get current settings", [&] { editor.getTaskActions().taskStripButtonClicked (0, unsigned (Id::GetCurrentSettings)); }, url },
        // Nothing in an address runs: the stand-in gets it as its one argument.
        { "shell text", [] { launchInDefaultBrowser ("https://example.com/$(touch${IFS}ran)`touch${IFS}ran`"); },
          "https://example.com/$(touch$%7BIFS%7Dran)%60touch$%7BIFS%7Dran%60" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        swivel_test::StandInXdgOpen opener;
        opener.installOpener();
        c.click();
        // The record is the argument count, then the argument: 1 proves that the address was not
        // split. In the last case the braces and backquotes arrive as %7B, %7D and %60, while $
        // and the parentheses stay.
        EXPECT_EQ (opener.waitForRecord(), "1\n" + c.expected + "\n");
        // A shell would expand ${IFS} to the blank in "touch ran", so a file of that name in the
        // working directory would show that the text had been run.
        EXPECT_FALSE (std::filesystem::exists (std::filesystem::current_path() / "ran"));
    }
    juce::SystemClipboard::copyTextToClipboard ("before");
    // Kept out of the loop because Ctrl copies and opens nothing, which leaves no record to wait
    // for.
    editor.getTaskActions().taskButtonCommandClicked (Id::SettingsURL);
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard().toStdString(), url);
}

//==============================================================================
TEST (EditorWiring, AnEditorOnAProcessorWithHistoryShowsUndoAndRedoAtOnce)
{
    TempConfigHome configHome;
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    writeThreeTaskPresets (harness);
    auto& presets = *harness.processor->getPresetController();
    presets.selectPreset (0, 0, true);
    const struct
    {
        // The first number is the length of the whole history, the second how many of its steps
        // are taken back: { 2, 1 } leaves one step each way and lights both buttons.
        int steps, undone;
        unsigned undoState, redoState;
    } cases[] { { 0, 0, 0, 0 }, { 2, 0, 1, 0 }, { 2, 1, 1, 1 }, { 2, 2, 0, 1 } };
    auto& undo = harness.processor->getUndoManager();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.steps << " steps, " << c.undone << " undone");
        harness.closeEditor();
        // The case before may have left steps undone. Putting them back first lets this case count
        // its undone steps from the end of the history.
        while (undo.getDoneCount() < undo.getNumSteps())
            undo.redo();
        // Selects the next preset until the history is long enough: from 0 to 1 and 2 for two
        // steps, while later cases find two and add none. The limit turns a selection that records
        // nothing into a failed assertion instead of an endless loop.
        for (int tries = 0; int (undo.getNumSteps()) < c.steps && tries < 10; ++tries)
            presets.selectPreset ((presets.getCurrentIndex() + 1) % 3, 1, true);
        ASSERT_EQ (int (undo.getNumSteps()), c.steps);
        for (int i = 0; i < c.undone; ++i)
            undo.undo();
        // Built after the history was made, so no change signal tells the editor of it; the button
        // states have to be taken from the undo manager as the editor is built.
        auto& editor = harness.buildEditor();
        EXPECT_EQ (editor.getMainToolbar().getItem (Id::Undo).getState(), c.undoState);
        EXPECT_EQ (editor.getMainToolbar().getItem (Id::Redo).getState(), c.redoState);
    }
}

// No check looks at the editor, since it is gone: a connection left behind would call into
// destroyed objects. The test passes when the signals and a late menu result do no harm and the
// presets still work.
TEST (EditorWiring, EveryWiredSignalEmittedAfterTheEditorWentReachesNothingOfIt)
{
    TempConfigHome configHome;
    EditorHarness harness (swivel_test::TestSignal::silence, false);
    writeThreeTaskPresets (harness);
    auto& processor = *harness.processor;
    auto& presets = *processor.getPresetController();
    presets.selectPreset (0, 0, true);
    harness.openEditor();
    // A menu whose result arrives after the editor went.
    harness.editor->getTaskActions().taskButtonClicked (Id::Preferences, 1);
    harness.closeEditor();
    // Dismissed only now, so the result comes in when the editor that asked for it no longer
    // exists. Pumping until the window has gone gives it the chance to arrive.
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (pumpUntil ([] { return swivel_test::findShownMenuWindow() == nullptr; }));

    // These four signals are emitted by hand; the selections, undo and redo after them then
    // exercise the same objects through real work.
    processor.midiMapChanged();
    processor.getUndoManager().undoStateChanged (true, true);
    presets.presetNameChanged ("Gone", true);
    presets.modifiedChanged (true);
    EXPECT_TRUE (presets.selectPreset (1, 1, true));
    EXPECT_TRUE (processor.getUndoManager().undo());
    EXPECT_TRUE (processor.getUndoManager().redo());
    EXPECT_TRUE (presets.selectPresetByUuid ("c"));
    EXPECT_EQ (presets.getCurrentIndex(), 2u);
}

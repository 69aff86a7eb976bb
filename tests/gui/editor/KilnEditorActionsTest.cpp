// What the editor's menu items do when their identifiers reach the result
// handler: preferences stored and taking effect in the open window, the
// window scale with a host that grants or refuses, locks and resets, manual
// pages, the settings copied and pasted as a preset URL with its undo step;
// then the modal states with their history, and pictures of them.

#include "gui/controls/base/KilnControlPainter.h"
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "gui/editor/menus/KilnMenuItemIds.h"
#include "gui/presets/dialogs/KilnPresetModal.h"
#include "model/presets/KilnPresetController.h"
#include "model/presets/KilnPresetURL.h"
#include "platform/browser/BrowserLauncher.h"
#include "processor/parameters/KilnDisplayResolution.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnPluginInfo.h"

#include "ExpectedOpenGL.h"
#include "EditorPicture.h"
#include "FrameCapture.h"
#include "OpenedPages.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/JuceImagePng.h"
#include "support/SizeKeepingHost.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using juce::KilnAudioProcessorEditor;
using juce::KilnEditorSeams;
using juce::PopupInfo;
using swivel_test::EditorHarness;
using swivel_test::SizeKeepingHost;
using Action = ContextMenuAction;
using Editor = KilnAudioProcessorEditor;
using Stack = KilnEditorModalStack;
namespace Prefs = juce::KilnUserPrefs;

/** Runs a menu item's identifier through the result handler. */
void chooseMenuItem (Editor& editor, Action action, int argument = 0, PopupInfo info = {})
{
    KilnEditorMenuActions::handleContextMenuResult (KilnMenuItemIds::encode (action, argument), &editor.getMenuActions(), info);
}

PopupInfo actionsTestInfoFor (int parameterIndex)
{
    PopupInfo info;
    info.parameterIndex = parameterIndex;
    return info;
}

/** Every preference as the store holds it now, read by a fresh registry. */
std::vector<std::string> storedPreferenceTexts()
{
    Prefs::PrefRegistry stored;
    std::vector<std::string> texts;
    for (const auto& [id, pref] : stored.prefs)
        texts.push_back (pref->getCurrentValueText());
    return texts;
}

// Lists the values by parameter index, so two calls can be compared as a whole and a single value
// picked out by its KilnParam number.
std::vector<float> actionsTestPlainValues (juce::KilnAudioProcessor& processor)
{
    std::vector<float> values;
    for (int index = 0; index < int (kilnNumParameters); ++index)
        values.push_back (processor.getKilnParameter (index).getPlainValue());
    return values;
}

// Hosts take values from 0 to 1, so the plain value is converted first. The listeners are
// notified, but no gesture is begun or ended around the change.
void setPlainValue (juce::KilnAudioProcessor& processor, int index, float plain)
{
    processor.getKilnParameter (index).setValueNotifyingHost (parameterToNormalised (uint32_t (index), plain));
}

/** Counts a parameter's value changes and gesture ends the host would hear. */
struct HostEars : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++values; }
    // JUCE calls this at the start of a gesture and again at its end, so one complete gesture
    // counts as two.
    void parameterGestureChanged (int, bool) override { ++gestures; }
    int values = 0, gestures = 0;
};

/** Two user presets: "A" (the default, uuid "a") and "B" (uuid "b"). */
void writeActionsTestPresets (EditorHarness& harness)
{
    using namespace swivel_test;
    // The two presets differ in both pan and width, so either value tells which preset was
    // applied: 150 for A's width and 50 for B's.
    const int pan = KilnParam::MasterPan, width = KilnParam::StereoWidth;
    harness.files.writeUserDocument (presetDocument (
        { sectionObject ("First", { presetObject ("A", "a", { { pan, -50.0 }, { width, 150.0 } }),
                                    presetObject ("B", "b", { { pan, 30.0 }, { width, 50.0 } }) }) },
        "a"));
    // The processor and its editor exist before the document is written, so the controller has to
    // be told to load it.
    harness.processor->getPresetController()->loadPresets();
}

class EditorActions : public ::testing::Test
{
protected:
    // Declared first so that the temporary configuration home is in place before the harness
    // builds the processor and editor, and is destroyed after them. The two references below point
    // into the harness and need it built as well.
    TempConfigHome configHome;
    EditorHarness harness { swivel_test::TestSignal::silence, false };
    Editor& editor = harness.buildEditor();
    juce::KilnAudioProcessor& processor = *harness.processor;
};
} // namespace

//==============================================================================
TEST_F (EditorActions, ADismissedMenuStopsTheMeasurementsClearsTheFlagAndChangesNothingElse)
{
    // Both measurements start switched on and at 12, so the first identifier shows that they are
    // stopped and set back to -1. They are not switched on again, so the later identifiers show
    // that nothing restarts them.
    for (auto* usage : { processor.getProcessingUsage().get(), processor.getRenderUsage().get() })
    {
        usage->enabled = true;
        usage->value = 12.0f;
    }
    const auto preferencesBefore = storedPreferenceTexts();
    const auto valuesBefore = actionsTestPlainValues (processor);
    const auto locksBefore = processor.getPluginState().readParameterLockStates();

    // A dismissal, a header, actions 4 and 10, action 0 and one beyond the table.
    for (const int identifier : { 0, -1, KilnMenuItemIds::encode (4, 0), KilnMenuItemIds::encode (10, 0),
                                  KilnMenuItemIds::encode (10, 3), KilnMenuItemIds::encode (30, 0), 435 + 30 })
    {
        SCOPED_TRACE (identifier);
        // Set afresh in each round, because handling the identifier before has cleared it.
        editor.setMenuShowing (true);
        // A real parameter goes along with identifiers that should do nothing. Were one of them
        // taken for a lock or a reset, the comparison of locks and values after the loop would
        // show it.
        auto info = actionsTestInfoFor (KilnParam::MasterPan);
        KilnEditorMenuActions::handleContextMenuResult (identifier, &editor.getMenuActions(), info);
        EXPECT_FALSE (editor.isMenuShowing());
        for (auto* usage : { processor.getProcessingUsage().get(), processor.getRenderUsage().get() })
        {
            EXPECT_FALSE (usage->enabled.load());
            EXPECT_EQ (usage->value.load(), -1.0f);
        }
    }
    EXPECT_EQ (storedPreferenceTexts(), preferencesBefore);
    EXPECT_EQ (actionsTestPlainValues (processor), valuesBefore);
    EXPECT_EQ (processor.getPluginState().readParameterLockStates(), locksBefore);
    // With no menu actions to work on, the call just has to return.
    KilnEditorMenuActions::handleContextMenuResult (KilnMenuItemIds::encode (Action::ToggleTooltips), nullptr, {});
}

TEST_F (EditorActions, EachPreferenceIsStoredAtOnceAndTakesEffectInTheOpenWindow)
{
    bool systemDark = true;
    // The lambda given to the seam captures nothing, so it reaches the local variable through this
    // static pointer.
    static bool* darkSeamValue = nullptr;
    darkSeamValue = &systemDark;
    KilnEditorSeams::systemDarkMode = [] { return *darkSeamValue; };
    struct Case
    {
        const char* name;
        Action action;
        int argument;
        std::function<void()> check;
    };
    const auto& controls = editor.getControlRoom().getControls();
    const auto& settings = editor.getSketchHost().settings;
    // The toggles are checked against these starting values and not against fixed ones, so the
    // cases hold whatever the defaults are.
    const bool tooltipsBefore = Prefs::PrefRegistry().tooltips.getValue();
    const bool meteringBefore = Prefs::PrefRegistry().metering.getValue();
    const bool markersBefore = Prefs::PrefRegistry().hoverMarkers.getValue();
    // The cases run in this order in one editor and build on each other. The language not offered
    // must leave the Spanish chosen just before. "Light" sets scheme 0 ahead of "auto", so the 1
    // found afterwards has to come from the system's appearance, which is dark here.
    const Case cases[] = {
        { "double-click key entry", Action::SetKeyboardFocus, 1, [&] {
             EXPECT_EQ (Prefs::PrefRegistry().doubleClickKeyEntry.getValue(), Prefs::DoubleClickKeyEntry::doubleClick);
             EXPECT_FALSE (editor.getWantsKeyboardFocus());
             for (const auto& control : controls)
             {
                 EXPECT_EQ (control->keyboardFocusMode.load(), 1);
                 EXPECT_FALSE (control->getMouseClickGrabsKeyboardFocus());
             }
             EXPECT_EQ (settings.keyboardFocusMode.value.load(), 1);
         } },
        { "single-click key entry", Action::SetKeyboardFocus, 0, [&] {
             EXPECT_EQ (Prefs::PrefRegistry().doubleClickKeyEntry.getValue(), Prefs::DoubleClickKeyEntry::singleClick);
             EXPECT_TRUE (editor.getWantsKeyboardFocus());
             EXPECT_TRUE (controls.at (1)->getMouseClickGrabsKeyboardFocus());
         } },
        { "coarse granularity", Action::SetGranularity, 1, [&] {
             EXPECT_EQ (Prefs::PrefRegistry().granularity.getValue(), Prefs::Granularity::coarse);
             for (const auto& control : controls)
                 EXPECT_EQ (control->granularity.load(), 1);
             EXPECT_EQ (settings.granularity.value.load(), 1);
         } },
        { "metering", Action::ToggleMetering, 0, [&] {
             EXPECT_EQ (Prefs::PrefRegistry().metering.getValue(), ! meteringBefore);
             EXPECT_EQ (settings.metering.value.load(), meteringBefore ? 0 : 1);
             EXPECT_TRUE (settings.metering.pending.load());
         } },
        { "tooltips", Action::ToggleTooltips, 0, [&] {
             EXPECT_EQ (Prefs::PrefRegistry().tooltips.getValue(), ! tooltipsBefore);
             for (const auto& control : controls)
                 EXPECT_EQ (control->tooltipsEnabled.load(), ! tooltipsBefore);
         } },
        { "hover markers", Action::ToggleHoverMarkers, 0, [&] {
             EXPECT_EQ (Prefs::PrefRegistry().hoverMarkers.getValue(), ! markersBefore);
         } },
        { "Spanish", Action::SetLanguage, int (KilnLanguage::Language::Spanish), [&] {
             EXPECT_EQ (Prefs::PrefRegistry().language.getValue(), KilnLanguage::Language::Spanish);
             EXPECT_EQ (editor.getPreferenceRoom().getEditorLanguage(), unsigned (KilnLanguage::Language::Spanish));
             EXPECT_EQ (settings.language.value.load(), int (KilnLanguage::Language::Spanish));
             EXPECT_EQ (editor.getMainLayout().dataMover.staged().language, int (KilnLanguage::Language::Spanish));
         } },
        { "a language not offered changes nothing", Action::SetLanguage, 40, [&] {
             EXPECT_EQ (Prefs::PrefRegistry().language.getValue(), KilnLanguage::Language::Spanish);
         } },
        { "dark", Action::SetColourScheme, 1, [&] {
             EXPECT_EQ (Prefs::PrefRegistry().darkMode.getValue(), Prefs::DarkMode::on);
             EXPECT_EQ (editor.getKilnLookAndFeel().getColourScheme(), 1);
             EXPECT_EQ (settings.darkMode.value.load(), 1);
             EXPECT_EQ (editor.getMainLayout().dataMover.staged().darkMode, 1);
         } },
        { "light", Action::SetColourScheme, 0, [&] {
             EXPECT_EQ (editor.getKilnLookAndFeel().getColourScheme(), 0);
             EXPECT_EQ (settings.darkMode.value.load(), 0);
         } },
        { "auto follows the system's appearance now", Action::SetColourScheme, 2, [&] {
             EXPECT_EQ (Prefs::PrefRegistry().darkMode.getValue(), Prefs::DarkMode::automatic);
             EXPECT_EQ (editor.getKilnLookAndFeel().getColourScheme(), 1);
             EXPECT_EQ (editor.getPreferenceRoom().getResolvedDarkMode(), 1);
         } },
        { "the pane's default for later editors", Action::SetAdvancedPaneDefault, 1, [&] {
             EXPECT_TRUE (Prefs::PrefRegistry().alwaysOpenAdvPane.getValue());
             EXPECT_FALSE (editor.getAdvancedPane().isOpen());
         } },
        { "reduced GPU use for later editors", Action::SetGPUAcceleration, 0, [&] {
             EXPECT_EQ (Prefs::PrefRegistry().gpuAcceleration.getValue(), Prefs::GPUAcceleration::reduced);
         } },
        { "MIDI learn", Action::ToggleMidiLearn, 0, [&] { EXPECT_TRUE (processor.midiLearnActive.load()); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        chooseMenuItem (editor, c.action, c.argument);
        c.check();
    }
    // The seam outlives this test, while its pointer leads to a local variable, so it has to be
    // emptied before the function returns.
    KilnEditorSeams::systemDarkMode = nullptr;
}

TEST_F (EditorActions, ScrollInputGoesOnlyToSlidersNumberBoxesAndSteppedControls)
{
    const auto& controls = editor.getControlRoom().getControls();
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on ? "on" : "off");
        // Steps away from the wanted state first if the preference already has it, so that the
        // next toggle is a real change into it. With scrolling off at the start, the "off" round
        // goes on and then off again.
        if (Prefs::PrefRegistry().scrolling.getValue() == on)
            chooseMenuItem (editor, Action::ToggleScrollInput);
        chooseMenuItem (editor, Action::ToggleScrollInput);
        EXPECT_EQ (Prefs::PrefRegistry().scrolling.getValue(), on);
        int withWheel = 0;
        for (const auto& control : controls)
        {
            const int kind = control->info.controlClass;
            EXPECT_EQ (control->scrollEnabled.load(), on && (kind == 0 || kind == 6 || kind == 13))
                << "parameter " << control->parameterIndex << " class " << kind;
            withWheel += control->scrollEnabled.load() ? 1 : 0;
        }
        // The check in the loop would also pass if no control belonged to the three classes. The
        // count makes sure that with scrolling on at least one control takes the wheel, and with
        // it off none does.
        EXPECT_EQ (withWheel > 0, on);
    }
}

TEST_F (EditorActions, TheWindowScaleIsStoredOnlyWhenTheHostGrantsTheSize)
{
    // The expected sizes are those of a window with the pane open, 709 by 402 at 100 percent. With
    // the pane closed the width would start from 453.
    editor.getAdvancedPane().setOpen (true, true);
    // Sizes are cut to whole pixels, not rounded: 80 percent of 402 is 321.6 and asks for 321, and
    // 140 percent of 709 is 992.6 and asks for 992. The refused 140 leaves the 80 of the case
    // before it stored.
    const struct
    {
        Action action;
        bool refuses;
        int askedWidth, askedHeight;
        int storedPercent;
    } cases[] {
        { Action::Scale200, false, 1418, 804, 200 },
        { Action::Scale80, false, 567, 321, 80 },
        { Action::Scale140, true, 992, 562, 80 },
        { Action::Scale100, false, 709, 402, 100 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (int (c.action));
        const auto sizeBefore = editor.getBounds();
        // Has to be in place before the item is chosen, because it records the size asked for and
        // decides whether the editor gets it.
        SizeKeepingHost host (editor, c.refuses);
        chooseMenuItem (editor, c.action);
        EXPECT_EQ (host.asked.getWidth(), c.askedWidth);
        EXPECT_EQ (host.asked.getHeight(), c.askedHeight);
        EXPECT_EQ (Prefs::PrefRegistry().uiScale.getValue(), c.storedPercent);
        EXPECT_EQ (editor.getKilnLookAndFeel().uiScalePercent.load(), c.storedPercent);
        if (c.refuses)
        {
            EXPECT_EQ (editor.getBounds().getWidth(), sizeBefore.getWidth());
        }
        // The scale follows the width the window really has and not the stored percentage: at 80
        // percent that is 567 / 709, a little under 0.8. It therefore holds after a refusal too.
        EXPECT_FLOAT_EQ (editor.getUIScale(), float (editor.getWidth()) / 709.0f);
    }
}

TEST_F (EditorActions, LocksToggleAndResetAllKeepsALockedValueThenShowsItUnlocked)
{
    const int pan = KilnParam::MasterPan, width = KilnParam::StereoWidth;
    writeActionsTestPresets (harness);
    chooseMenuItem (editor, Action::ToggleLock, 0, actionsTestInfoFor (pan));
    // Tried alongside the pan, so the test sees that the same menu action takes effect for one
    // parameter and is turned down for the other.
    chooseMenuItem (editor, Action::ToggleLock, 0, actionsTestInfoFor (KilnParam::MasterOnOff));
    auto locks = processor.getPluginState().readParameterLockStates();
    EXPECT_TRUE (locks[size_t (pan)]);
    EXPECT_FALSE (locks[KilnParam::MasterOnOff]) << "the power switch never locks";
    EXPECT_TRUE (editor.getControlRoom().getControls()[size_t (pan)]->painter->data.staged().locked);

    setPlainValue (processor, pan, 40.0f);
    setPlainValue (processor, width, 30.0f);
    // The values have to be applied while the lock still holds, and the locks cleared after that.
    // In the opposite order the pan would take preset A's -50 instead of keeping its 40.
    chooseMenuItem (editor, Action::ResetAllToDefaults);
    EXPECT_FLOAT_EQ (processor.getKilnParameter (pan).getPlainValue(), 40.0f);
    EXPECT_FLOAT_EQ (processor.getKilnParameter (width).getPlainValue(), 150.0f) << "the default preset A's";
    locks = processor.getPluginState().readParameterLockStates();
    EXPECT_EQ (std::count (locks.begin(), locks.end(), true), 0);
    // The lock is looked up twice, in the plugin state and in the data staged for the control's
    // painter, since a lock cleared in just the state would still be drawn.
    EXPECT_FALSE (editor.getControlRoom().getControls()[size_t (pan)]->painter->data.staged().locked);
}

TEST_F (EditorActions, ResetsMoveTheHostsValuesWithoutAGestureAndFallBackToTheDefaultPreset)
{
    const int pan = KilnParam::MasterPan, width = KilnParam::StereoWidth;
    writeActionsTestPresets (harness);
    auto& controller = *processor.getPresetController();
    // B is not the default preset, so a reset to the current preset and a fall back to the default
    // give different widths, 50 and 150.
    ASSERT_TRUE (controller.selectPresetByUuid ("b"));

    HostEars ears;
    processor.getKilnParameter (pan).addListener (&ears);
    setPlainValue (processor, pan, 70.0f);
    // Moving the pan has itself notified the listener, so the counts start again from zero and
    // cover the reset alone.
    ears.values = ears.gestures = 0;
    chooseMenuItem (editor, Action::ResetToDefault, 0, actionsTestInfoFor (pan));
    // The target is the default in the parameter table and not the selected preset's value, which
    // would be 30.
    EXPECT_FLOAT_EQ (processor.getKilnParameter (pan).getPlainValue(), parameterInfoTable[size_t (pan)].defaultValue);
    EXPECT_GE (ears.values, 1);
    EXPECT_EQ (ears.gestures, 0);
    // The listener is a local variable, and the processor lives on in the fixture, so it must not
    // stay registered.
    processor.getKilnParameter (pan).removeListener (&ears);

    setPlainValue (processor, width, 90.0f);
    controller.updateModified ({}, {});
    chooseMenuItem (editor, Action::ResetToPreset);
    EXPECT_EQ (actionsTestPlainValues (processor)[size_t (width)], 50.0f) << "preset B again";

    // Records an identifier that no preset carries. The reset then has nothing to return to and
    // selects the default preset, which is why the width becomes A's 150 and not B's 50.
    processor.getPluginState().setLastPresetRecorded ("deleted-since");
    setPlainValue (processor, width, 90.0f);
    controller.updateModified ({}, {});
    chooseMenuItem (editor, Action::ResetToPreset);
    EXPECT_EQ (controller.getCurrentIndex(), controller.getDefaultIndex());
    EXPECT_EQ (actionsTestPlainValues (processor)[size_t (width)], 150.0f) << "the default preset A";
}

TEST_F (EditorActions, ManualPagesOpenThroughTheLauncherWithTheParametersAnchor)
{
    swivel_test::OpenedPages opened;
    const auto& manual = KilnPluginInfo::get().manualUrl;
    chooseMenuItem (editor, Action::ReadManual);
    chooseMenuItem (editor, Action::ShowInManual, 0, actionsTestInfoFor (KilnParam::MasterPan));
    chooseMenuItem (editor, Action::ShowInManual);
    // Three items are chosen but two pages are expected: the last choice carries no parameter, so
    // it opens nothing, not even the manual without an anchor.
    const std::vector<std::string> expected { manual, manual + "#MasterPan" };
    EXPECT_EQ (opened.pages, expected);
}

TEST_F (EditorActions, APastedURLIsOneUndoStepAndCopyingGivesBackItsPairs)
{
    writeActionsTestPresets (harness);
    auto& controller = *processor.getPresetController();
    ASSERT_TRUE (controller.selectPresetByUuid ("b"));
    // Switched off before the snapshot, so the paste has to change the power switch as well, and
    // the undo at the end has to turn it off again.
    processor.getKilnParameter (KilnParam::MasterOnOff).setValueNotifyingHost (0.0f);
    const auto switchedOff = actionsTestPlainValues (processor);
    auto& undo = processor.getUndoManager();
    const auto stepsBefore = undo.getNumSteps();

    const juce::String pasted = juce::String (KilnPresetURL::address()) + "?mp=-30&lpa=40&pgt=1200";
    juce::SystemClipboard::copyTextToClipboard (pasted);
    chooseMenuItem (editor, Action::PasteFromClipboard);
    auto values = actionsTestPlainValues (processor);
    EXPECT_EQ (values[KilnParam::MasterPan], -30.0f);
    EXPECT_EQ (values[KilnParam::LevelPanAmt], 40.0f);
    EXPECT_EQ (values[KilnParam::PanGlideTime], 1200.0f);
    EXPECT_EQ (values[KilnParam::MasterOnOff], 1.0f) << "pasting switches the plug-in on";
    // A parameter the URL does not name goes to its table default. Preset B had set the width to
    // 50, so a paste that merely laid its pairs over the current values would fail here.
    EXPECT_EQ (values[KilnParam::StereoWidth], parameterInfoTable[KilnParam::StereoWidth].defaultValue);
    // The three pairs, the return of the other values to their defaults and the power switch all
    // count as a single step, so one undo takes the whole paste back.
    EXPECT_EQ (undo.getNumSteps(), stepsBefore + 1);

    chooseMenuItem (editor, Action::CopyAsURL);
    // The copied text holds just the three pairs, in the order of the pasted one. Parameters at
    // their defaults are left out, and the power switch, though it was turned on by the paste,
    // adds no pair either.
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), pasted);
    EXPECT_EQ (editor.getMenuActions().buildPresetUrl(), pasted);
    EXPECT_EQ (editor.getMenuActions().encodeCurrentSettings(), "?mp=-30&lpa=40&pgt=1200");

    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (actionsTestPlainValues (processor), switchedOff);
    // The undo also has to bring back which preset was last in use, not just the values.
    EXPECT_EQ (controller.getLastPresetUuid(), "b");
}

TEST_F (EditorActions, AHostilePasteLeavesEveryParameterFiniteAndInRange)
{
    // The first text mixes values that are no number, are infinite or exceed what a float or even
    // a double can hold with texts that are not numeric at all. The second repeats one key 100000
    // times, which makes a text of about 800000 characters.
    const juce::String texts[] = {
        "x?mp=nan&lpa=inf&pgt=-1e39&sw=1e400&lt=\"$(reboot)\"&rt=`id`&ppig=\x01",
        "x?" + juce::String::repeatedString ("mp=1e30&", 100000),
    };
    for (const auto& text : texts)
    {
        editor.getMenuActions().applyPresetURL (text);
        // Looks at all parameters and not just those named in the text, since a paste also sets
        // the ones it does not mention.
        for (int index = 0; index < int (kilnNumParameters); ++index)
        {
            const auto& info = parameterInfoTable[size_t (index)];
            const float value = processor.getKilnParameter (index).getPlainValue();
            EXPECT_TRUE (std::isfinite (value)) << index;
            EXPECT_GE (value, info.minValue) << index;
            EXPECT_LE (value, info.maxValue) << index;
        }
    }
    // 1e30 is finite and fits in a float, so it is not dropped as unreadable but limited to the
    // top of the pan's range.
    EXPECT_EQ (processor.getKilnParameter (KilnParam::MasterPan).getPlainValue(), 100.0f);
}

//==============================================================================
namespace
{
using Request = KilnPresetDialogRequest;

Request modalTestDialog (int kind)
{
    return Request::of (static_cast<Request::Kind> (kind));
}

// Lists the states that were left, oldest first, without the current one. After opening the
// browser and then a dialog it gives 0 and 1, while the dialog's own 2 is in the current record.
std::vector<int> historyStatesOf (Editor& editor)
{
    std::vector<int> states;
    for (const auto& record : editor.getModalStack().getModalHistory())
        states.push_back (record.state);
    return states;
}

/** A preset dialog of no kind: builds whatever request it is given. */
class AnyPresetDialog : public KilnPresetModal
{
public:
    using KilnPresetModal::KilnPresetModal;
    void submit() override {}
};

enum class Dimmed
{
    none,
    mainPane,
    all
};

class EditorModalStates : public EditorActions
{
protected:
    void SetUp() override
    {
        editor.getModalStack().setPresetDialogFactory ([this] (std::shared_ptr<KilnPresetController> presets, const juce::String& url,
                                                               const Request& request, const KilnPresetModal::PlainValues& values) {
            builtKinds.push_back (int (request.kind));
            builtURLs.push_back (url);
            return std::make_shared<AnyPresetDialog> (std::move (presets), url, request, values);
        });
    }

    std::vector<int> historyStates() const { return historyStatesOf (editor); }

    // Sums up the staged dimming of the controls. "mainPane" needs each control of pane 0 dimmed
    // and none outside it, so the number dimmed, the number dimmed in the main pane and the size
    // of that pane have to agree.
    Dimmed dimmedControls() const
    {
        int dimmed = 0, mainDimmed = 0, main = 0;
        for (const auto& control : editor.getControlRoom().getControls())
        {
            const bool isDimmed = control->painter->data.staged().dimmed;
            dimmed += isDimmed ? 1 : 0;
            main += control->info.pane == 0 ? 1 : 0;
            mainDimmed += isDimmed && control->info.pane == 0 ? 1 : 0;
        }
        if (dimmed == 0)
            return Dimmed::none;
        if (dimmed == mainDimmed && mainDimmed == main)
            return Dimmed::mainPane;
        // A partly dimmed set gives -1, which no case expects, so it fails instead of passing for
        // one of the three named results.
        return dimmed == int (editor.getControlRoom().getControls().size()) ? Dimmed::all : Dimmed (-1);
    }

    // Null when the viewer holds nothing or something other than a preset dialog. The pointer is
    // borrowed, and a transition may replace the dialog behind it, so it is fetched anew for each
    // use.
    KilnPresetModal* shownDialog()
    {
        return dynamic_cast<KilnPresetModal*> (editor.getModalStack().getModalViewer().getContent().get());
    }

    std::vector<int> builtKinds;
    std::vector<juce::String> builtURLs;
};
} // namespace

TEST_F (EditorModalStates, TransitionsKeepTheHistoryDimAndSizeAsTheyShould)
{
    using Calls = std::function<void (Editor&)>;
    // The inner lambda copies the state and the request because it runs much later, in the loop
    // over the cases, when the parameters of the outer one are gone.
    const auto show = [] (Stack::KilnModalState state, std::optional<Request> request = {}) {
        return [=] (Editor& e) { e.getModalStack().showModal (state, request); };
    };
    // Each transition pushes the state it leaves: the browser pushes 0 and a dialog from there
    // pushes 1. Closing one then returns to state 1 with 0 left, and closing two returns to state
    // 0 with an empty history.
    const struct Case
    {
        const char* name;
        bool paneOpen;
        std::vector<Calls> calls;
        int state;
        std::vector<int> history;
        Dimmed dimmed;
        bool viewerShown;
        // The viewer covers the whole editor, so its width depends on the pane: 453 when closed,
        // 709 when open.
        int viewerWidth;
        // Returning to a dialog builds it again: kinds 0 and 1 followed by a pop give 0, 1, 0.
        // Asking for the dialog already shown adds nothing.
        std::vector<int> builtKinds;
    } cases[] = {
        { "the browser", false, { show (Stack::PresetBrowser) }, 1, { 0 }, Dimmed::mainPane, false, 0, {} },
        { "a dialog from the browser", false, { show (Stack::PresetBrowser), show (Stack::PresetDialog, modalTestDialog (0)) }, 2, { 0, 1 }, Dimmed::all, true, 453, { 0 } },
        { "a dialog with the pane open", true, { show (Stack::PresetDialog, modalTestDialog (1)) }, 2, { 0 }, Dimmed::all, true, 709, { 1 } },
        { "the same dialog again pushes and builds nothing", false, { show (Stack::PresetDialog, modalTestDialog (0)), show (Stack::PresetDialog, modalTestDialog (0)) }, 2, { 0 }, Dimmed::all, true, 453, { 0 } },
        { "closing one dialog returns to the browser", false, { show (Stack::PresetBrowser), show (Stack::PresetDialog, modalTestDialog (0)), [] (Editor& e) { e.getModalStack().closeModals (1); } }, 1, { 0 }, Dimmed::mainPane, false, 0, { 0 } },
        { "closing two returns to before the browser", false, { show (Stack::PresetBrowser), show (Stack::PresetDialog, modalTestDialog (0)), [] (Editor& e) { e.getModalStack().closeModals (2); } }, 0, {}, Dimmed::none, false, 0, { 0 } },
        { "a dialog shown again from the history is rebuilt", false, { show (Stack::PresetDialog, modalTestDialog (0)), show (Stack::PresetDialog, modalTestDialog (1)), [] (Editor& e) { e.getModalStack().popModal(); } }, 2, { 0 }, Dimmed::all, true, 453, { 0, 1, 0 } },
        { "popping an empty history shows no modal", false, { [] (Editor& e) { e.getModalStack().popModal(); } }, 0, {}, Dimmed::none, false, 0, {} },
        { "the viewer's close request pops", false, { show (Stack::PresetBrowser), show (Stack::PresetDialog, modalTestDialog (0)), [] (Editor& e) { e.getModalStack().getModalViewer().closeRequested(); } }, 1, { 0 }, Dimmed::mainPane, false, 0, { 0 } },
        { "the browser's close request pops", false, { show (Stack::PresetBrowser), [] (Editor& e) { e.getPresetView().closeRequested(); } }, 0, {}, Dimmed::none, false, 0, {} },
        { "the browser's dialog request opens a dialog", false, { show (Stack::PresetBrowser), [] (Editor& e) { e.getPresetView().openNewPresetDialog(); } }, 2, { 0, 1 }, Dimmed::all, true, 453, { 0 } },
        { "a dialog's own requests", false, { show (Stack::PresetDialog, modalTestDialog (0)), [this] (Editor&) { shownDialog()->openRequested (modalTestDialog (1)); }, [this] (Editor&) { shownDialog()->closeRequested (2u); } }, 0, {}, Dimmed::none, false, 0, { 0, 1, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Closes one more than the history holds, which brings any earlier case back to no modal;
        // asking for more than there is does no harm. The list of kinds is emptied after this,
        // because closing can rebuild dialogs on its way back.
        editor.getModalStack().closeModals (unsigned (editor.getModalStack().getModalHistory().size()) + 1);
        editor.getAdvancedPane().setOpen (c.paneOpen, false);
        builtKinds.clear();
        for (const auto& call : c.calls)
            call (editor);
        EXPECT_EQ (editor.getModalStack().getModalRecord().state, c.state);
        EXPECT_EQ (historyStates(), c.history);
        EXPECT_EQ (dimmedControls(), c.dimmed);
        EXPECT_EQ (editor.getPresetView().isVisible(), c.state == Stack::PresetBrowser);
        auto& viewer = editor.getModalStack().getModalViewer();
        EXPECT_EQ (viewer.isVisible(), c.viewerShown);
        EXPECT_EQ (viewer.modalShown.load(), c.viewerShown);
        EXPECT_EQ (builtKinds, c.builtKinds);
        if (c.viewerShown)
        {
            EXPECT_EQ (viewer.getBounds(), juce::Rectangle<int> (0, 0, c.viewerWidth, 402));
            // Leaves a margin of 4 at the top and the right: with a width of 453 the button runs
            // from 421 to 449.
            EXPECT_EQ (viewer.getDismissButton().getBounds(), juce::Rectangle<int> (c.viewerWidth - 32, 4, 28, 28));
            EXPECT_TRUE (viewer.getDismissButton().isVisible());
            ASSERT_NE (shownDialog(), nullptr);
            EXPECT_EQ (shownDialog()->getBounds(), viewer.getLocalBounds());
            EXPECT_EQ (int (shownDialog()->getRequest().kind), c.builtKinds.back());
        }
    }
}

TEST_F (EditorModalStates, ThePresetMenuItemsOpenTheDialogsWithTheCurrentStatesURL)
{
    writeActionsTestPresets (harness);
    ASSERT_TRUE (processor.getPresetController()->selectPresetByUuid ("b"));
    chooseMenuItem (editor, Action::CreatePreset);
    EXPECT_EQ (editor.getModalStack().getModalRecord().state, Stack::PresetDialog);
    // The URL comes from the settings at the time of the choice, so it has to match what the menu
    // actions build right afterwards.
    EXPECT_EQ (builtURLs.back(), editor.getMenuActions().buildPresetUrl());
    chooseMenuItem (editor, Action::UpdatePreset);
    // Refers to the record inside the stack, so it must be used before another transition replaces
    // that record.
    const auto& request = editor.getModalStack().getModalRecord().request;
    ASSERT_TRUE (request.has_value());
    EXPECT_TRUE (request->dismissable);
    EXPECT_EQ (request->kind, Request::Kind::update);
    EXPECT_EQ (request->presetUuid, juce::String ("b"));
    // The first dialog pushed 0. The second was opened over it, so state 2 went into the history
    // too.
    EXPECT_EQ (historyStates(), (std::vector<int> { 0, 2 }));
}

// Uses the plain fixture without the replaced factory, so the dialogs are the product's own, with
// their titles and values.
TEST_F (EditorActions, ThePresetItemsShowTheRealDialogsBuiltFromTheStateAtItsDisplayResolution)
{
    writeActionsTestPresets (harness);
    ASSERT_TRUE (processor.getPresetController()->selectPresetByUuid ("b"));
    // Carries more decimals than are shown, so the dialog's 1.23 proves that the value was snapped
    // and not just handed on.
    setPlainValue (processor, KilnParam::LeftTrim, 1.23456f);
    const auto shown = [&] { return dynamic_cast<KilnPresetModal*> (editor.getModalStack().getModalViewer().getContent().get()); };

    chooseMenuItem (editor, Action::CreatePreset);
    ASSERT_NE (shown(), nullptr);
    EXPECT_EQ (shown()->getTitle(), "Create New Preset");
    EXPECT_EQ (shown()->getUrl(), editor.getMenuActions().buildPresetUrl());
    EXPECT_FLOAT_EQ (shown()->getValues()[KilnParam::LeftTrim], 1.23f);
    for (uint32_t index = 0; index < KilnPresetModal::PlainValues().size(); ++index)
    {
        const auto plain = processor.getKilnParameter (int (index)).getPlainValue();
        // Expects exact equality, since both sides should come from the same snapping of the same
        // plain value.
        EXPECT_EQ (shown()->getValues()[index], kilnSnapToDisplayResolution (index, plain)) << index;
    }

    // Kept for the comparison of addresses below. It must not be dereferenced after the next
    // request, because the dialog it points to has been replaced by then.
    const auto* first = shown();
    shown()->openRequested (Request::of (Request::Kind::update).withPreset ("b"));
    ASSERT_NE (shown(), nullptr);
    EXPECT_NE (shown(), first) << "every entry builds a new dialog";
    EXPECT_EQ (historyStatesOf (editor), (std::vector<int> { 0, 2 }));
    // Closing the second dialog leads back to the first kind and not straight to the editor; it
    // takes another close to reach no modal.
    shown()->closeRequested (1u);
    EXPECT_EQ (editor.getModalStack().getModalRecord().state, Stack::PresetDialog);
    shown()->closeRequested (1u);
    EXPECT_EQ (editor.getModalStack().getModalRecord().state, Stack::NoModal);
}

TEST_F (EditorActions, ADialogTheSettingsCannotBuildChangesNeitherStateNorHistory)
{
    // Starts from the browser, so that there is a state and a history entry to lose. A stack that
    // pushed before it knew whether the dialog could be built would show 0 and 1 here.
    editor.getModalStack().showModal (Stack::PresetBrowser, {});
    editor.getModalStack().showModal (Stack::PresetDialog, Request::of (Request::Kind::update)); // an update without its preset
    EXPECT_EQ (editor.getModalStack().getModalRecord().state, Stack::PresetBrowser);
    EXPECT_EQ (historyStatesOf (editor), (std::vector<int> { 0 }));
    EXPECT_TRUE (editor.getPresetView().isVisible());
    EXPECT_FALSE (editor.getModalStack().getModalViewer().isVisible());
}

//==============================================================================
namespace
{
class EditorModalPictures : public ::testing::Test
{
protected:
    void SetUp() override { KilnEditorSeams::frameDrawn = &swivel_test::FrameCapture::onFrameDrawn; }
    // The hook is shared by the whole program, so it is taken out again before tests outside this
    // fixture draw their frames.
    void TearDown() override { KilnEditorSeams::frameDrawn = nullptr; }

    void picture (const std::string& name, bool dark, bool paneOpen, const std::function<void (Editor&)>& show)
    {
        // The appearance and the pane are set through stored preferences rather than menu items.
        // The scheme is fixed to on or off and not left automatic, so the system's own appearance
        // cannot change the pictures.
        swivel_test::writeEditorPicture (
            name,
            [&] (Prefs::PrefRegistry& preferences) {
                preferences.darkMode.setValue (dark ? Prefs::DarkMode::on : Prefs::DarkMode::off);
                preferences.alwaysOpenAdvPane.setValue (paneOpen);
            },
            show);
    }
};
} // namespace

TEST_F (EditorModalPictures, TheDialogOverTheEditorAndTheBrowserWithItsDimmedControls)
{
    // A display without OpenGL is no fault of the editor, so the test is skipped there and does
    // not fail.
    if (! swivel_test::editorRunExpectsOpenGL())
        GTEST_SKIP() << "no OpenGL on this display";
    const auto dialog = [] (Editor& editor) { editor.getModalStack().showModal (Stack::PresetDialog, modalTestDialog (0)); };
    picture ("modal-dialog-light-closed", false, false, dialog);
    picture ("modal-dialog-light-open", false, true, dialog);
    picture ("modal-dialog-dark-closed", true, false, dialog);
    picture ("modal-dialog-dark-open", true, true, dialog);
    // Taken with the pane open because the browser dims just the main pane's controls, so the
    // picture has dimmed and undimmed ones side by side.
    picture ("modal-browser-light", false, true, [] (Editor& editor) { editor.getModalStack().showModal (Stack::PresetBrowser, {}); });
}

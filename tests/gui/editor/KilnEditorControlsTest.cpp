/*
 * Builds the plugin editor through EditorHarness without a window and checks how its controls,
 * layers and toolbars are set up and how they follow parameters, presets, undo state and stored
 * state. The fixture makes the harness before the test body runs but leaves the editor to
 * buildEditor, so a test can first put in place the preferences, preset or attributes that the
 * editor has to start from. After that, most changes go in through automate, which sets a
 * parameter and runs one tick, and the result is read off the controls, the sketch host or the
 * toolbar. Helpers reduce the editor to plain strings and sets, so a comparison fails on an extra
 * entry as well as on a missing one.
 */
#include "gui/controls/base/KilnControlPainter.h"
#include "gui/controls/choice/KilnIndexedControl.h"
#include "gui/controls/number/KilnNumberControl.h"
#include "gui/controls/slider/KilnSlider.h"
#include "gui/controls/toggle/KilnToggle.h"
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "model/presets/KilnPresetController.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnPluginInfo.h"

#include "support/EditorHarness.h"
#include "support/PresetFixtures.h"
#include "support/JuceGuiEnvironment.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using juce::KilnAudioProcessorEditor;
using juce::KilnEditorSeams;
using swivel_test::EditorHarness;
namespace Prefs = juce::KilnUserPrefs;

// Names a control by the first cast that succeeds, so the order of the tests decides if one of
// these classes derives from another.
std::string controlKindOf (const KilnControl& control)
{
    if (dynamic_cast<const KilnSlider*> (&control) != nullptr)
        return "slider";
    if (dynamic_cast<const KilnIndexedControl*> (&control) != nullptr)
        return "choice";
    if (dynamic_cast<const KilnNumberControl*> (&control) != nullptr)
        return "number";
    if (dynamic_cast<const KilnToggle*> (&control) != nullptr)
        return "toggle";
    // No row of the kinds table below uses this word, so a control of an unexpected type fails the
    // comparison there.
    return "other";
}

/** Sets a parameter's plain value as automation does and runs one tick. */
void automate (EditorHarness& harness, unsigned index, float plainValue)
{
    auto& parameter = harness.processor->getKilnParameter (int (index));
    // The host setter takes a value from 0 to 1, so the plain value is converted first.
    parameter.setValueNotifyingHost (parameterToNormalised (index, plainValue));
    // Callers check the editor straight after this call, so the tick that brings the new value to
    // the controls has to run here.
    harness.editor->runTick();
}

// Each test gets a fresh fixture, so editors and parameter values do not carry over from one test
// to the next.
class EditorControls : public ::testing::Test
{
protected:
    /** An editor without a window, on the preferences set so far. */
    KilnAudioProcessorEditor& buildEditor() { return harness->buildEditor(); }

    // Declared before the harness because members are built in this order and destroyed in
    // reverse: the configuration folder is there before the processor and outlives it.
    TempConfigHome configHome;
    std::unique_ptr<EditorHarness> harness = std::make_unique<EditorHarness> (swivel_test::TestSignal::silence, false);
};

//==============================================================================
TEST_F (EditorControls, EachParameterHasTheControlKindLayerAndWheelInputItsRowNames)
{
    {
        // The inner block ends this registry's life before the editor is built, so the editor
        // starts with the setting already made.
        Prefs::PrefRegistry preferences;
        preferences.scrolling.setValue (true);
    }
    auto& editor = buildEditor();

    // Maps a row's controlClass to the control type and wheel setting expected for it. Classes 1,
    // 2 and 3 all lead to a choice control; a class not listed here, such as 4, stops the test at
    // the lookup.
    const struct
    {
        int32_t controlClass;
        const char* kind;
        bool wheel;
    } kinds[] { { 0, "slider", true }, { 1, "choice", false }, { 2, "choice", false }, { 3, "choice", false }, { 6, "number", true }, { 7, "toggle", false } };
    const struct
    {
        int32_t pane;
        juce::Component* layer;
    } layers[] { { 0, &editor.getMainLayer() }, { 1, &editor.getSidebarLayer() }, { 2, &editor.getAdvancedPaneLayer() } };

    const auto& controls = editor.getControlRoom().getControls();
    // Stops the test on a wrong count, since the loop uses each position both as a parameter index
    // and as an index into the table records.
    ASSERT_EQ (controls.size(), 28u);
    for (unsigned i = 0; i < controls.size(); ++i)
    {
        SCOPED_TRACE (i);
        ASSERT_NE (controls[i], nullptr);
        const auto& row = KilnParameterTable::records()[i];
        EXPECT_EQ (controls[i]->parameterIndex, i);
        const auto kind = std::find_if (std::begin (kinds), std::end (kinds),
                                        [&] (const auto& k) { return k.controlClass == row.controlClass; });
        // An assertion rather than an expectation, because the next lines dereference the iterator
        // and the end position must not be read.
        ASSERT_NE (kind, std::end (kinds)) << "selector " << row.controlClass;
        EXPECT_EQ (controlKindOf (*controls[i]), kind->kind);
        EXPECT_EQ (controls[i]->scrollEnabled.load(), kind->wheel);
        const auto layer = std::find_if (std::begin (layers), std::end (layers),
                                         [&] (const auto& l) { return l.pane == row.pane; });
        ASSERT_NE (layer, std::end (layers)) << "pane " << row.pane;
        EXPECT_EQ (controls[i]->getParentComponent(), layer->layer);
        // Bounds in the layer are the row's window bounds less the layer's place.
        const auto bounds = row.bounds.truncated();
        // A component's bounds are relative to its parent, so the layer's position is added. A
        // control at x 10 in a layer at x 200 would have to match a row at x 210.
        EXPECT_EQ (controls[i]->getBounds() + layer->layer->getPosition(),
                   juce::Rectangle<int> (bounds.x, bounds.y, bounds.width, bounds.height));
    }

    // The odd ones out: the advanced pane's toggle and its number boxes.
    EXPECT_EQ (controlKindOf (*controls[KilnParam::LevelPanVolComp]), "toggle");
    for (const auto index : { 17u, 18u, 24u, 25u, 26u, 27u })
        EXPECT_EQ (controlKindOf (*controls[index]), "number") << index;
    EXPECT_EQ (editor.getSidebarLayer().getNumChildComponents(), 1);
    EXPECT_EQ (editor.getSidebarLayer().getChildComponent (0), controls[KilnParam::MasterOnOff].get());
}

TEST_F (EditorControls, WithScrollingOffNoControlTakesTheWheel)
{
    {
        Prefs::PrefRegistry preferences;
        preferences.scrolling.setValue (false);
    }
    // The loop covers all controls, including the sliders and number boxes that take the wheel
    // when the preference is on.
    for (const auto& control : buildEditor().getControlRoom().getControls())
        EXPECT_FALSE (control->scrollEnabled.load()) << control->parameterIndex;
}

TEST_F (EditorControls, TheLayersHoldTheirControlsInTheFocusSequence)
{
    auto& editor = buildEditor();
    std::vector<unsigned> walked;
    for (auto* layer : { &editor.getMainLayer(), &editor.getSidebarLayer(), &editor.getAdvancedPaneLayer() })
    {
        std::vector<unsigned> inLayer;
        for (auto* child : layer->getChildren())
            if (auto* control = dynamic_cast<KilnControl*> (child))
                inLayer.push_back (control->parameterIndex);
        // The layer's own list must be as long as the number of KilnControl children found, so the
        // two can be compared position by position.
        ASSERT_EQ (layer->childComponents.size(), inLayer.size());
        // getChildComponent counts children of any type, so this also fails if something other
        // than a control sits between them.
        for (size_t k = 0; k < inLayer.size(); ++k)
            EXPECT_EQ (layer->childComponents[k].get(), layer->getChildComponent (int (k)));
        walked.insert (walked.end(), inLayer.begin(), inLayer.end());
    }
    // The sequence visits the main pane, then the power switch, then the
    // advanced pane: the layers in that order walk it.
    std::vector<unsigned> sequence;
    for (const auto index : KilnPluginInfo::get().focusSequence)
        sequence.push_back (unsigned (index));
    // Compares order as well as content. Adding a control to a layer in a different place
    // therefore breaks this test even when the set of controls is unchanged.
    EXPECT_EQ (walked, sequence);

    std::vector<unsigned> main;
    // The cast to a reference throws if a child is not a KilnControl, which fails the test instead
    // of skipping the child.
    for (auto* child : editor.getMainLayer().getChildren())
        main.push_back (dynamic_cast<KilnControl&> (*child).parameterIndex);
    EXPECT_EQ (main, (std::vector<unsigned> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 }));
}

TEST_F (EditorControls, TheAdvancedPaneLayerExistsHiddenWhileThePaneIsClosed)
{
    {
        Prefs::PrefRegistry preferences;
        preferences.alwaysOpenAdvPane.setValue (false);
    }
    auto& editor = buildEditor();
    ASSERT_FALSE (editor.getAdvancedPane().isOpen());
    EXPECT_EQ (editor.getAdvancedPaneLayer().getParentComponent(), &editor.getRootLayer());
    // The layer is only invisible: it is already a child of the root and already filled, so its
    // controls exist whether or not the pane is open.
    EXPECT_FALSE (editor.getAdvancedPaneLayer().isVisible());
    // With 16 controls in the main layer and 1 in the sidebar, these 11 make up the 28 parameters.
    EXPECT_EQ (editor.getAdvancedPaneLayer().getNumChildComponents(), 11);
}

TEST_F (EditorControls, TheRootLayerStacksItsPartsBackToFrontAndThePresetViewStartsHidden)
{
    auto& editor = buildEditor();
    auto& root = editor.getRootLayer();
    // JUCE paints child 0 first, so a later entry covers an earlier one where they overlap.
    // Inserting a new part shifts the index of everything in front of it.
    const std::vector<juce::Component*> backToFront {
        &editor.getSketchHost(),
        &editor.getAdvancedPaneLayer(),
        &editor.getMainLayer(),
        &editor.getSidebarLayer(),
        editor.getHUD(),
        &editor.getBannerToolbar(),
        &editor.getBottomLayer(),
        &editor.getPresetView(),
        &editor.getMainToolbar(),
        &editor.getTaskButtons(),
    };
    ASSERT_EQ (root.getNumChildComponents(), 12); // then the focus ring parent and the modal viewer
    for (size_t k = 0; k < backToFront.size(); ++k)
        EXPECT_EQ (root.getChildComponent (int (k)), backToFront[k]) << k;
    // Positions 10 and 11 follow the ten parts listed above and are checked by type, not by
    // address.
    EXPECT_NE (dynamic_cast<KilnFocusRingParent*> (root.getChildComponent (10)), nullptr);
    EXPECT_NE (dynamic_cast<KilnModalViewer*> (root.getChildComponent (11)), nullptr);
    EXPECT_FALSE (editor.getPresetView().isVisible());
    EXPECT_FALSE (root.getChildComponent (11)->isVisible());
    EXPECT_EQ (&editor.getBannerToolbar(), root.getChildComponent (5));
}

//==============================================================================
TEST_F (EditorControls, AnAutomatedChangeShowsOnItsControlAtTheNextTick)
{
    auto& editor = buildEditor();
    auto& control = *editor.getControlRoom().getControls()[KilnParam::MasterPan];
    automate (*harness, KilnParam::MasterPan, -30.0f);
    // The control holds the normalised value, so the expected -30 goes through the same conversion
    // that automate uses.
    EXPECT_FLOAT_EQ (control.displayedValue.load(), parameterToNormalised (KilnParam::MasterPan, -30.0f));
    EXPECT_FLOAT_EQ (editor.getSketchHost().getValue (KilnParam::MasterPan).first, control.displayedValue.load());
}

// Collects the indices as a set so that a test can demand exactly these controls and no others.
std::set<unsigned> controlsShownDisabled (KilnAudioProcessorEditor& editor)
{
    std::set<unsigned> disabled;
    for (const auto& control : editor.getControlRoom().getControls())
        if (control->shownDisabled.load())
            disabled.insert (control->parameterIndex);
    return disabled;
}

// Both ends are included: 1 to 27 gives 27 indices. A first index above the last gives an empty
// set.
std::set<unsigned> indicesFromTo (unsigned first, unsigned last)
{
    std::set<unsigned> indices;
    for (unsigned i = first; i <= last; ++i)
        indices.insert (i);
    return indices;
}

TEST_F (EditorControls, SwitchingAParameterOffDisablesExactlyItsDependentsAndSwitchingBackUndoesIt)
{
    auto& editor = buildEditor();
    ASSERT_TRUE (controlsShownDisabled (editor).empty());
    ASSERT_TRUE (editor.getSketchHost().getHiddenLayers().empty());

    using Hidden = KilnSketchPublic::HiddenLayers;
    // The master switch disables every other control, 1 to 27, while each section switch disables
    // just the controls of its own section. A switch never appears in its own set, so it can still
    // be turned back on. Only the master case expects hidden sketch layers.
    const struct
    {
        unsigned parameter;
        std::set<unsigned> disabled;
        Hidden hiddenLayers;
    } cases[] {
        { KilnParam::MasterOnOff, indicesFromTo (1, 27), Hidden { { 4, { 0u } } } },
        { KilnParam::LevelPanOnOff, { 3, 4, 5 }, {} },
        { KilnParam::DelayPanOnOff, { 7, 8, 9 }, {} },
        { KilnParam::SpectralPanOnOff, { 11, 12 }, {} },
        { KilnParam::PhasePanOnOff, { 14, 15, 16 }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameter);
        automate (*harness, c.parameter, 0.0f);
        EXPECT_EQ (controlsShownDisabled (editor), c.disabled);
        EXPECT_EQ (editor.getSketchHost().getHiddenLayers(), c.hiddenLayers);
        // Restores the parameter before the next row, because each case expects to start with
        // nothing disabled or hidden.
        automate (*harness, c.parameter, 1.0f);
        EXPECT_TRUE (controlsShownDisabled (editor).empty());
        EXPECT_TRUE (editor.getSketchHost().getHiddenLayers().empty());
    }
}

bool advancedControlsFlashing (KilnAudioProcessorEditor& editor)
{
    auto& button = editor.getTaskButtons().getButton (ForgeTaskButtonId::AdvancedControls);
    return button.getPainter().animations.at (KilnTextButton::Painter::flashAnimation).active.load();
}

// The flash needs both conditions: a parameter from the advanced pane and a closed pane. The
// second row changes only the pane and the last row only the parameter's place, and neither may
// flash.
TEST_F (EditorControls, AnAdvancedPaneChangeFlashesAdvancedControlsOnlyWhileThePaneIsClosed)
{
    const struct
    {
        bool paneOpen;
        unsigned parameter;
        float plainValue;
        bool flashes;
    } cases[] {
        { false, KilnParam::LeftTrim, 3.0f, true },
        { true, KilnParam::LeftTrim, 3.0f, false },
        { false, KilnParam::LevelPanLaw, 1.0f, true },
        { false, KilnParam::MasterPan, 20.0f, false }, // a main-pane control
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.paneOpen) + " " + std::to_string (c.parameter));
        {
            Prefs::PrefRegistry preferences;
            preferences.alwaysOpenAdvPane.setValue (c.paneOpen);
        }
        // The preference has to be in place before an editor is built, so each case gets a new
        // harness. The new one is constructed before the assignment destroys the old one, so the
        // two exist together for a moment.
        harness = std::make_unique<EditorHarness> (swivel_test::TestSignal::silence, false);
        auto& editor = buildEditor();
        ASSERT_EQ (editor.getAdvancedPane().isOpen(), c.paneOpen);
        // Shows that building the editor starts no flash, so one seen later comes from the
        // parameter change.
        ASSERT_FALSE (advancedControlsFlashing (editor));
        automate (*harness, c.parameter, c.plainValue);
        EXPECT_EQ (advancedControlsFlashing (editor), c.flashes);
    }
}

TEST_F (EditorControls, ThePresetModifiedFlagFollowsWhetherAnyValueDiffersFromThePreset)
{
    // A factory preset holding every current value, recorded as the project's.
    const std::string uuid = "5b1e7c2a-3d4f-4a6b-8c9d-0e1f2a3b4c5d";
    std::map<int, double> values;
    // Presets hold plain values, so each normalised parameter value is converted back before it is
    // stored under its index.
    for (unsigned i = 0; i < KilnParam::count; ++i)
        values[int (i)] = parameterFromNormalised (i, harness->processor->getKilnParameter (int (i)).getValue());
    harness->files.writeFactoryDocument (swivel_test::presetDocument (
        { swivel_test::sectionObject ("Factory", { swivel_test::presetObject ("Centre Stage", uuid, values) }) }));
    auto controller = harness->processor->getPresetController();
    ASSERT_NE (controller, nullptr);
    // The document must be written before this call, and the preset recorded before the editor is
    // built, for the toolbar to show the name without a tick.
    controller->loadPresets();
    harness->processor->getPluginState().setLastPresetRecorded (uuid);

    auto& editor = buildEditor();
    auto& toolbar = editor.getMainToolbar();
    EXPECT_EQ (toolbar.getPresetName(), "Centre Stage");
    EXPECT_FALSE (controller->isModified());
    EXPECT_FALSE (toolbar.isPresetModified());

    // Kept in normalised form, so it can be put back exactly without a trip through the plain
    // value.
    const float original = harness->processor->getKilnParameter (KilnParam::MasterPan).getValue();
    automate (*harness, KilnParam::MasterPan, -40.0f);
    EXPECT_TRUE (controller->isModified());
    EXPECT_TRUE (toolbar.isPresetModified());
    // Set directly because automate expects a plain value and would convert this one a second
    // time. The tick it would have run therefore follows by hand.
    harness->processor->getKilnParameter (KilnParam::MasterPan).setValueNotifyingHost (original);
    editor.runTick();
    EXPECT_FALSE (controller->isModified());
    EXPECT_FALSE (toolbar.isPresetModified());
}

/** The controller's modified flag right after the controls, the toolbars and
    the preset controller's alignment were built. */
bool modifiedAfterBuildingControls = false;

TEST_F (EditorControls, ARecordedPresetNoLongerInTheListShowsNoneAndKeepsTheModifiedFlag)
{
    auto controller = harness->processor->getPresetController();
    ASSERT_NE (controller, nullptr);
    harness->processor->getPluginState().setLastPresetRecorded ("00000000-0000-4000-8000-000000000000");
    // Static storage lets the lambda below use the pointer without capturing it. The assignment is
    // separate because a static's initialiser runs once per process, and a repeated run has a new
    // controller.
    static std::shared_ptr<KilnPresetController> observed;
    observed = controller;
    controller->setModified (true);
    // Samples the flag in the middle of construction, at the controls step, so the check does not
    // depend on what later build steps do to it.
    KilnEditorSeams::afterConstructionStep = [] (juce::KilnEditorBuildStep step) {
        if (step == juce::KilnEditorBuildStep::controls)
            modifiedAfterBuildingControls = observed->isModified();
    };
    auto& editor = buildEditor();
    // The hook is shared by all editors, so it is removed before another one is built. Resetting
    // the pointer then gives up this test's share of the controller, which would otherwise outlive
    // the fixture.
    KilnEditorSeams::afterConstructionStep = nullptr;
    observed.reset();
    EXPECT_EQ (editor.getMainToolbar().getPresetName(), "None");
    EXPECT_TRUE (modifiedAfterBuildingControls);
}

TEST_F (EditorControls, TheMainToolbarShowsTheUndoStateAtOnceAndAfterEveryChange)
{
    auto& editor = buildEditor();
    auto& toolbar = editor.getMainToolbar();
    EXPECT_EQ (toolbar.getItem (ForgeTaskButtonId::Undo).getState(), 0u);
    EXPECT_EQ (toolbar.getItem (ForgeTaskButtonId::Redo).getState(), 0u);
    auto& undoManager = harness->processor->getUndoManager();
    // No tick runs between this call and the checks, so the toolbar has to take the new state at
    // once. True sets the undo item to 1 and false leaves redo at 0.
    undoManager.undoStateChanged (true, false);
    EXPECT_EQ (toolbar.getItem (ForgeTaskButtonId::Undo).getState(), 1u);
    EXPECT_EQ (toolbar.getItem (ForgeTaskButtonId::Redo).getState(), 0u);
}

//==============================================================================
std::string attributeOf (EditorHarness& harness, const char* name)
{
    // Returns a copy, so text taken before the editor is built can be compared with the text
    // afterwards.
    return harness.processor->getPluginState().getAttribute (name).toStdString();
}

TEST_F (EditorControls, StoredLockTextsLockTheControlsAndARefusedLockRewritesTheAttribute)
{
    // Starts with every lock false and sets number 1. Its text is what the refused case must leave
    // behind: all members written out, with the refused lock at 0 turned off.
    KilnPluginStateFormat::LockStates oneLocked {};
    oneLocked[1] = true;
    const auto allMembersWithOneLocked = KilnPluginStateFormat::lockStatesToText (oneLocked);

    // Only a refused lock causes a rewrite. The third row also leaves out most members, yet its
    // text must stay as it was because both of its locks are accepted.
    const struct
    {
        std::string text;
        std::set<unsigned> locked;
        bool rewritten;
    } cases[] {
        { R"({"0": true, "1": true})", { 1 }, true }, // the power switch refuses; the rest is missing
        { R"({"0": false, "1": 1})", {}, false },     // a number is no boolean: reading stops
        { R"({"0": false, "1": true, "2": true})", { 1, 2 }, false },
        { "", {}, false }, // as an absent attribute
        { "[]", {}, false },
        { "{\"0\": false, \"1\": tr", {}, false }, // cut short
        { "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", {}, false },
        { "\xff\xfe not text", {}, false },
        { std::string (70 * 1024, '['), {}, false }, // beyond the length read
    };
    for (const auto& c : cases)
    {
        // Cuts the trace to 60 characters, since the last case is 71680 characters long.
        SCOPED_TRACE (c.text.substr (0, 60));
        auto caseHarness = std::make_unique<EditorHarness> (swivel_test::TestSignal::silence, false);
        // Set before the editor is built, because building it is what applies the stored locks to
        // the controls.
        caseHarness->processor->getPluginState().setAttribute ("ParameterLockStates", juce::String::fromUTF8 (c.text.c_str()));
        // Read back instead of using the case's text, so a change made by the conversion to
        // juce::String does not count as a rewrite.
        const auto before = attributeOf (*caseHarness, "ParameterLockStates");
        // A pointer declared outside the macro, because a reference bound inside the macro's
        // statement would not be visible to the checks that follow.
        KilnAudioProcessorEditor* editor = nullptr;
        ASSERT_NO_THROW (editor = &caseHarness->buildEditor());

        std::set<unsigned> locked;
        // Reads the staged painter data, as no tick has run since the editor was built.
        for (const auto& control : editor->getControlRoom().getControls())
            if (control->painter->data.staged().locked)
                locked.insert (control->parameterIndex);
        EXPECT_EQ (locked, c.locked);
        const auto after = attributeOf (*caseHarness, "ParameterLockStates");
        if (c.rewritten)
            EXPECT_EQ (after, allMembersWithOneLocked);
        else
            EXPECT_EQ (after, before);
    }
}

TEST_F (EditorControls, TheMidiMapCopyFollowsThePluginStateAfterAStateLoad)
{
    auto& editor = buildEditor();
    EXPECT_TRUE (editor.getMidiMap().empty());

    // A second processor produces the saved state, so the map can reach the first one only by
    // loading that state.
    EditorHarness source (swivel_test::TestSignal::silence, false);
    KilnMidiMap map;
    map[{ KilnMidiMessageType::ControlChange, 74 }] = 3;
    source.processor->getPluginState().setMidiMap (map);
    juce::MemoryBlock saved;
    source.processor->getStateInformation (saved);

    harness->processor->setStateInformation (saved.getData(), int (saved.getSize()));
    // The editor's copy may change after the load call has returned, so the test waits for it. The
    // copy was empty at the start, which makes any entry a sign that the update has arrived.
    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return ! editor.getMidiMap().empty(); }));
    EXPECT_EQ (editor.getMidiMap(), harness->processor->getPluginState().getMidiMap());
}
} // namespace

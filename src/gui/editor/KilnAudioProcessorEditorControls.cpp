// The editor's controls: the parameter controls with the language and
// scheme, the root layer's assembly (HUD, toolbars, preset view, task strip),
// and what a routed parameter value changes beyond the controls (the HUD, the
// preset's modified state, the "Advanced Controls" button's flash).

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "core/types/KilnCheckedRow.h"
#include "gui/editor/controls/KilnEditorControlKinds.h"
#include "gui/editor/window/KilnEditorFaults.h"
#include "gui/editor/window/KilnEditorWindowSize.h"
#include "model/presets/KilnPresetController.h"
#include "model/undo/KilnParameterManager.h"
#include "product/KilnPluginInfo.h"

namespace juce
{
namespace
{
// Building runs once from the parameter controls to the stacked root layer, and the objects made
// here then carry the parameter traffic. Values shown go to the HUD, routed ones update the
// preset's modified state and may flash a button, and edits made in the HUD go back to the
// parameter and its listeners. The HUD and the main toolbar are used later without a null test, so
// assembleRootLayer has to run before parameterValueShown and connectUndoAvailability.
constexpr int bannerToolbarY = 380;
} // namespace

//==============================================================================
void KilnAudioProcessorEditor::buildControls()
{
    // The controls have to exist before the next two steps, which hand them their preferences,
    // language and scheme.
    controlRoom.buildParameterControls();
    controlRoom.applyControlPreferences (preferences);
    preferenceRoom.applyLanguageAndScheme();
    assembleRootLayer();
}

void KilnAudioProcessorEditor::assembleRootLayer()
{
    // JUCE draws later siblings in front, so this order is the stacking order: the sketch lies at
    // the back and the modal viewer on top. Those added with addChildComponent are not made
    // visible here.
    rootLayer.addAndMakeVisible (sketchHost);
    rootLayer.addChildComponent (advancedPaneLayer);
    rootLayer.addAndMakeVisible (mainLayer);
    rootLayer.addAndMakeVisible (sidebarLayer);
    addHUD();
    addBannerToolbar();
    rootLayer.addAndMakeVisible (bottomLayer);
    addPresetView();
    addMainToolbar();
    // This comes after addMainToolbar, which connects the toolbar to the controller's signals; a
    // name or modified state announced earlier would not reach it.
    alignPresetController();
    addTaskButtons();
    // JUCE's child list owns nothing, so the shared pointer is kept in childComponents as well.
    rootLayer.childComponents.push_back (focusRingParent);
    rootLayer.addAndMakeVisible (*focusRingParent);
    rootLayer.addChildComponent (modalStack->getModalViewer());
    addAndMakeVisible (rootLayer);
}

void KilnAudioProcessorEditor::addHUD()
{
    const auto& hudLayout = KilnPluginInfo::get().hudLayout;
    hud = std::make_shared<KilnHUDControl> (hudLayout, processor.sharedDrawing);
    const auto bounds = hudLayout.bounds.truncated();
    hud->setBounds (bounds.x, bounds.y, bounds.width, bounds.height);
    // buildControls applies the language before the HUD exists, so the drawings are loaded here;
    // setLanguage loads them again on a change.
    hud->loadButtonDrawings (int (preferenceRoom.getEditorLanguage()));
    for (const auto& button : hud->getButtons())
        button->setShowsTooltip (preferences.tooltips.getValue());
    rootLayer.childComponents.push_back (hud);
    rootLayer.addAndMakeVisible (*hud);
}

void KilnAudioProcessorEditor::addBannerToolbar()
{
    bannerToolbar = std::make_shared<KilnBannerToolbar>();
    // The y of 380 is where the main toolbar ends, 30 pixels down from 350. If that toolbar's
    // height or position changes, the constant has to follow.
    bannerToolbar->setBounds (0, bannerToolbarY, 391, 22);
    bannerToolbar->setShowsTooltips (preferences.tooltips.getValue());
    taskActions.connectToolbarButtons (*bannerToolbar);
    rootLayer.childComponents.push_back (bannerToolbar);
    rootLayer.addAndMakeVisible (*bannerToolbar);
}

void KilnAudioProcessorEditor::addPresetView()
{
    presetView = std::make_shared<KilnPresetView> (presetController);
    presetView->setBounds (0, 0, 391, 350);
    presetView->setWantsKeyboardFocus (false);
    presetView->dialogRequested.connect (this, [this] (KilnPresetDialogRequest request) {
        modalStack->showModal (KilnEditorModalStack::PresetDialog, std::move (request));
    });
    // Closing goes through the modal stack, the same one that shows the dialogs requested above,
    // instead of hiding the view directly.
    presetView->closeRequested.connect (modalStack.get(), &KilnEditorModalStack::popModal);
    presetView->menuShown.connect (this, &KilnPopupMenuHandler::setMenuShowing);
    rootLayer.childComponents.push_back (presetView);
    rootLayer.addChildComponent (*presetView);
}

void KilnAudioProcessorEditor::addMainToolbar()
{
    const auto* manager = processor.getParameterManager();
    // Without a parameter manager the toolbar starts on slot 0.
    mainToolbar = std::make_shared<KilnMainToolbar> (manager != nullptr ? manager->getABSlot() : 0);
    mainToolbar->setBounds (0, 350, 391, 30);
    taskActions.connectToolbarButtons (*mainToolbar);
    if (presetController != nullptr)
    {
        // The signals connected below report later changes only, so the toolbar is first given the
        // current name and modified state. An empty name is shown as "None".
        const auto name = presetController->getLastPresetName();
        mainToolbar->setPresetModified (presetController->isModified());
        mainToolbar->setPresetName (name.isNotEmpty() ? name : juce::String ("None"), KilnTextButton::Animation::none);
        presetController->presetNameChanged.connect (mainToolbar.get(), [toolbar = mainToolbar.get()] (const juce::String& presetName, bool selected) {
            toolbar->setPresetName (presetName, selected ? KilnTextButton::Animation::replay : KilnTextButton::Animation::none);
        });
        presetController->modifiedChanged.connect (mainToolbar.get(), &KilnMainToolbar::setPresetModified);
    }
    mainToolbar->setShowsTooltips (preferences.tooltips.getValue());
    rootLayer.childComponents.push_back (mainToolbar);
    rootLayer.addAndMakeVisible (*mainToolbar);
}

void KilnAudioProcessorEditor::addTaskButtons()
{
    taskButtons = std::make_shared<KilnTaskButtons>();
    // The strip begins at x 391, where the toolbars and the preset view end, and its 62 pixels
    // bring the width to 453.
    taskButtons->setBounds (391, 0, 62, KilnEditorWindowSize::baseHeight);
    taskButtons->setShowsTooltips (preferences.tooltips.getValue());
    taskActions.connectTaskStrip (*taskButtons);
    rootLayer.childComponents.push_back (taskButtons);
    rootLayer.addAndMakeVisible (*taskButtons);
}

void KilnAudioProcessorEditor::alignPresetController()
{
    if (presetController == nullptr)
        return;
    // Without a valid index no preset is selected and the modified state stays as it was.
    const auto found = presetController->findLastPresetIndex();
    if (! found.isValid())
        return;
    presetController->selectPreset (found.get(), 0, false);
    bool modified = false;
    // The comparison stands left of the || so that it is made for every parameter. With the
    // operands swapped, the calls would stop after the first difference.
    for (int index = 0; index < KilnAudioProcessor::numParameters; ++index)
        modified = presetController->parameterDiffersFromPreset (unsigned (index), processor.getKilnParameter (index).getValue())
                   || modified;
    const bool wasModified = presetController->isModified();
    presetController->setModified (modified);
    // When the flag keeps its value, the signal is raised by hand so that the toolbar still hears
    // it: false before and false now sends false once more.
    if (wasModified == modified)
        presetController->modifiedChanged (modified);
}

//==============================================================================
void KilnAudioProcessorEditor::parameterValueShown (unsigned index, float uiValue)
{
    hud->parameterValueChanged (index, uiValue);
}

void KilnAudioProcessorEditor::parameterValueRouted (unsigned index, float uiValue, bool advancedPaneControlChanged)
{
    if (presetController != nullptr)
        presetController->updateModified (index, uiValue);
    // A change to a control in the closed advanced pane would go unseen, so the button that
    // belongs to the pane flashes instead.
    if (! advancedPane.isOpen() && advancedPaneControlChanged)
        flashAdvancedControlsButton();
}

void KilnAudioProcessorEditor::flashAdvancedControlsButton()
{
    // The count is checked first because the strip may not hold this button.
    if (taskButtons != nullptr && taskButtons->getButtons().count (ForgeTaskButtonId::AdvancedControls) != 0)
        taskButtons->getButton (ForgeTaskButtonId::AdvancedControls).flash();
}

void KilnAudioProcessorEditor::hudValueChanged (unsigned index, float value)
{
    auto& parameter = processor.getKilnParameter (int (index));
    // JUCE's setValue tells no listeners, so the value is announced in a second call; without it
    // they would keep the old one.
    parameter.setValue (value);
    parameter.sendValueChangedMessageToListeners (value);
}

void KilnAudioProcessorEditor::connectUndoAvailability()
{
    auto& undoManager = processor.getUndoManager();
    undoManager.undoStateChanged.connect (mainToolbar.get(), &KilnMainToolbar::setUndoRedoEnabled);
    const auto steps = undoManager.getNumSteps();
    const auto done = std::size_t (undoManager.getDoneCount());
    // The signal is raised once by hand to give the toolbar its starting state. With 3 steps of
    // which 2 are done, undo and redo are both enabled; with all 3 done only undo is, and with no
    // steps neither.
    undoManager.undoStateChanged (steps > 0 && done != 0, steps > 0 && steps > done);
}
} // namespace juce

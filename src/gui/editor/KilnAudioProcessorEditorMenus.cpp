// The editor's menus: the right-click menu gathered from what the editor
// knows, the language, preferences and MIDI-learn menus, showing a menu, and
// removing MIDI bindings.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/diagnostics/KilnDiagnostic.h"
#include "gui/editor/menus/KilnContextMenu.h"
#include "gui/editor/menus/KilnMidiLearnMenu.h"
#include "gui/editor/menus/KilnSettingsMenus.h"
#include "model/presets/KilnPresetController.h"
#include "product/KilnPluginInfo.h"

namespace juce
{
namespace
{
constexpr int standardMenuItemHeight = 22;
constexpr int contextMenuMinimumWidth = 30;

bool factoryPresetSelected (const KilnPresetController& presets)
{
    const auto& entries = presets.getEntries();
    return presets.hasSelectedPreset() && presets.getCurrentIndex() < entries.size()
           && entries[presets.getCurrentIndex()].isUser == 0;
}
} // namespace

void KilnAudioProcessorEditor::buildContextMenu (Point<int> position, Component* eventComponent)
{
    auto [menu, info] = contextMenuAt (position, eventComponent);
    showMenu (position, std::move (menu), std::move (info), contextMenuMinimumWidth);
}

std::pair<PopupMenu, PopupInfo> KilnAudioProcessorEditor::contextMenuAt (Point<int> position, Component* eventComponent)
{
    const auto& pluginInfo = KilnPluginInfo::get();
    PopupInfo info;
    info.component = dynamic_cast<KilnComponent*> (eventComponent);

    KilnContextMenu::Content content;
    content.hit = KilnContextMenu::findHit (controlRoom.getControls(), position, eventComponent);
    if (const auto& hit = content.hit)
    {
        info.parameterIndex = hit->parameterIndex;
        if (hit->sketchKey.isValid())
            info.sketchKey = hit->sketchKey.get();
        const auto& control = *controlRoom.getControls().at (size_t (hit->parameterIndex));
        content.resetEnabled = control.isEnabled();
        content.lockOffered = control.parameterIndex != 0 && control.info.momentary == 0;
        content.locked = controlRoom.readParameterLockStates().at (size_t (hit->lockParameter));
    }
    content.pasteEnabled = KilnContextMenu::clipboardOffersPaste (SystemClipboard::getTextFromClipboard());
    content.presetName = presetController->getLastPresetName();
    content.modified = presetController->isModified();
    content.factorySelected = factoryPresetSelected (*presetController);
    if (! content.hit.has_value())
    {
        content.offersLanguages = pluginInfo.offeredLanguages.size() >= 2;
        content.languageTitle = String::fromUTF8 (preferences.language.getName().c_str());
        content.languageMenu = buildLanguageMenu();
        content.preferencesMenu = buildPreferencesMenu();
        content.diagnosticsMenu = getDiagnosticsMenu();
        content.midiLearnMenu = buildMidiLearnMenu();
        content.productName = String::fromUTF8 (pluginInfo.productName.c_str());
    }
    return { KilnContextMenu::build (content), std::move (info) };
}

void KilnAudioProcessorEditor::showPopupMenu (Point<int> position, PopupMenu& menu)
{
    showMenu (position, menu, {}, 0);
}

void KilnAudioProcessorEditor::showMenu (Point<int> position, PopupMenu menu, PopupInfo info, int minimumWidth)
{
    PopupMenu::dismissAllActiveMenus();
    setMenuShowing (true);
    const auto onScreen = rootLayerPointOnScreen (position);
    auto options = PopupMenu::Options()
                       .withTargetComponent (&rootLayer)
                       .withTargetScreenArea ({ onScreen.x, onScreen.y, 0, 0 })
                       .withItemThatMustBeVisible (0)
                       .withMaximumNumColumns (1)
                       .withStandardItemHeight (standardMenuItemHeight);
    if (minimumWidth > 0)
        options = options.withMinimumWidth (minimumWidth);
    menu.showMenuAsync (options, ModalCallbackFunction::forComponent (&KilnAudioProcessorEditor::handleContextMenuResult,
                                                                      this, std::move (info)));
}

Point<int> KilnAudioProcessorEditor::rootLayerPointOnScreen (Point<int> position) const
{
    // Through every parent's position and transform, and the window's place.
    return rootLayer.localPointToGlobal (position);
}

//==============================================================================
PopupMenu KilnAudioProcessorEditor::buildLanguageMenu() const
{
    return KilnSettingsMenus::buildLanguageMenu (KilnPluginInfo::get().offeredLanguages, getEditorLanguage());
}

PopupMenu KilnAudioProcessorEditor::buildPreferencesMenu() const
{
    return KilnSettingsMenus::buildPreferencesMenu (preferences, gpuMode, KilnSettingsMenus::darkModeChoiceForThisSystem());
}

PopupMenu KilnAudioProcessorEditor::buildMidiLearnMenu()
{
    return KilnMidiLearnMenu::build (midiMap, midiLearnOn,
                                     [editor = SafePointer<KilnAudioProcessorEditor> (this)] (KilnMidiLearnMenu::Keys keys) {
                                         if (editor != nullptr)
                                             editor->midiClearMap (std::move (keys));
                                     });
}

void KilnAudioProcessorEditor::midiClearMap (std::vector<std::pair<KilnAudioProcessor::MidiMessageType, int>> keys)
{
    auto& state = processor.getPluginState();
    midiMap = state.getMidiMap();
    for (const auto& key : keys)
        midiMap.erase (key);
    state.setMidiMap (midiMap);
    midiMapHandOver.handOver();
}
} // namespace juce

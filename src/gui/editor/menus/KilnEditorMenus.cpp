/*
 * Gathers what the editor's menus show, builds them and puts them on screen. A right-click is
 * first matched to a control; the answer decides whether the menu gets parameter items or the
 * general submenus, and is kept in a PopupInfo for the later result. Both ways of showing a menu
 * meet in showMenu, which returns at once and leaves a callback that passes the result to the
 * actions. Callbacks hold a safe pointer to the window and test it before using this object, since
 * a menu can outlast the window.
 */
#include "gui/editor/menus/KilnEditorMenus.h"

#include "gui/diagnostics/DiagnosticsText.h"
#include "gui/diagnostics/KilnDiagnostic.h"
#include "gui/editor/menus/KilnContextMenu.h"
#include "gui/editor/menus/KilnSettingsMenus.h"
#include "gui/foundation/components/KilnMetaComponent.h"
#include "model/presets/KilnPresetController.h"
#include "product/KilnPluginInfo.h"

using namespace juce;

namespace
{
constexpr int standardMenuItemHeight = 22;
constexpr int contextMenuMinimumWidth = 30;

// False when nothing is selected. The index is compared with the list's size before the entry is
// read, so the order of the conditions matters.
bool factoryPresetSelected (const KilnPresetController& presets)
{
    const auto& entries = presets.getEntries();
    return presets.hasSelectedPreset() && presets.getCurrentIndex() < entries.size()
           && entries[presets.getCurrentIndex()].isUser == 0;
}
} // namespace

KilnEditorMenus::KilnEditorMenus (Host& hostToUse, KilnEditorMenuActions& actionsToUse, Component& windowToUse, KilnMetaComponent& rootLayerToUse,
                                  KilnPopupMenuHandler& menuFlagToUse, const KilnUserPrefs::PrefRegistry& preferencesToUse)
    : host (hostToUse), actions (actionsToUse), window (windowToUse), rootLayer (rootLayerToUse), menuFlag (menuFlagToUse), preferences (preferencesToUse)
{
}

void KilnEditorMenus::buildContextMenu (Point<int> position, Component* eventComponent)
{
    auto [menu, info] = contextMenuAt (position, eventComponent);
    showMenu (position, std::move (menu), std::move (info), contextMenuMinimumWidth);
}

std::pair<PopupMenu, PopupInfo> KilnEditorMenus::contextMenuAt (Point<int> position, Component* eventComponent)
{
    const auto& pluginInfo = KilnPluginInfo::get();
    const auto& controls = host.menuControls();
    auto& presets = *host.menuPresets();
    PopupInfo info;
    // Null when the event component is not a KilnComponent; the result handler then skips the
    // hover reset.
    info.component = dynamic_cast<KilnComponent*> (eventComponent);

    KilnContextMenu::Content content;
    content.hit = KilnContextMenu::findHit (controls, position, eventComponent);
    if (const auto& hit = content.hit)
    {
        // Set for a sketch area as well, since the control is looked up by this index just below.
        info.parameterIndex = hit->parameterIndex;
        if (hit->sketchKey.isValid())
            info.sketchKey = hit->sketchKey.get();
        const auto& control = *controls.at (size_t (hit->parameterIndex));
        content.resetEnabled = control.isEnabled();
        // Parameter 0 and momentary controls get no lock item.
        content.lockOffered = control.parameterIndex != 0 && control.info.momentary == 0;
        // The flag is found under the hit's lockParameter, which is a separate field from the
        // parameterIndex used for the control.
        content.locked = host.menuLockStates().at (size_t (hit->lockParameter));
    }
    // This reading only decides whether the paste item is enabled. The paste action reads the
    // clipboard again, so it takes whatever is there when the item is chosen.
    content.pasteEnabled = KilnContextMenu::clipboardOffersPaste (SystemClipboard::getTextFromClipboard());
    content.presetName = presets.getLastPresetName();
    content.modified = presets.isModified();
    content.factorySelected = factoryPresetSelected (presets);
    // Built only away from the controls, which also keeps a right-click on a control from running
    // the preference self-test and starting the load measurements that come with the diagnostics
    // menu.
    if (! content.hit.has_value())
    {
        content.offersLanguages = pluginInfo.offeredLanguages.size() >= 2;
        // The names are UTF-8 bytes, while juce::String's constructor from a char pointer expects
        // plain ASCII.
        content.languageTitle = String::fromUTF8 (preferences.language.getName().c_str());
        content.languageMenu = buildLanguageMenu();
        content.preferencesMenu = buildPreferencesMenu();
        content.diagnosticsMenu = getDiagnosticsMenu();
        content.midiLearnMenu = buildMidiLearnMenu();
        content.productName = String::fromUTF8 (pluginInfo.productName.c_str());
    }
    return { KilnContextMenu::build (content), std::move (info) };
}

void KilnEditorMenus::showPopupMenu (Point<int> position, PopupMenu& menu)
{
    showMenu (position, menu, {}, 0);
}

void KilnEditorMenus::showMenu (Point<int> position, PopupMenu menu, PopupInfo info, int minimumWidth)
{
    PopupMenu::dismissAllActiveMenus();
    // Stays raised until handleContextMenuResult lowers it; JUCE also calls back with 0 for a menu
    // closed without a choice.
    menuFlag.setMenuShowing (true);
    const auto onScreen = rootLayerPointOnScreen (position);
    // The target component comes first because setting it also sets the target area to that
    // component's bounds. The empty rectangle then replaces this with the single point where the
    // menu should open.
    auto options = PopupMenu::Options()
                       .withTargetComponent (&rootLayer)
                       .withTargetScreenArea ({ onScreen.x, onScreen.y, 0, 0 })
                       .withItemThatMustBeVisible (0)
                       .withMaximumNumColumns (1)
                       .withStandardItemHeight (standardMenuItemHeight);
    // The options' setters return a changed copy, hence the assignment. A width of 0 leaves JUCE's
    // own minimum.
    if (minimumWidth > 0)
        options = options.withMinimumWidth (minimumWidth);
    // The call returns before anything is chosen. If the window has gone by then, the safe pointer
    // is null and the actions member is not read, so this object must live as long as the window
    // does.
    menu.showMenuAsync (options, [shownOver = Component::SafePointer<Component> (&window), this, info = std::move (info)] (int result) {
        KilnEditorMenuActions::handleContextMenuResult (result, shownOver != nullptr ? &actions : nullptr, info);
    });
}

Point<int> KilnEditorMenus::rootLayerPointOnScreen (Point<int> position) const
{
    // Through every parent's position and transform, and the window's place.
    return rootLayer.localPointToGlobal (position);
}

//==============================================================================
PopupMenu KilnEditorMenus::buildLanguageMenu() const
{
    return KilnSettingsMenus::buildLanguageMenu (KilnPluginInfo::get().offeredLanguages, host.menuLanguage());
}

PopupMenu KilnEditorMenus::buildPreferencesMenu() const
{
    // The running GPU mode is passed beside the preferences because the menu action writes just
    // the stored setting.
    return KilnSettingsMenus::buildPreferencesMenu (preferences, host.runningGPUMode(), KilnSettingsMenus::darkModeChoiceForThisSystem());
}

PopupMenu KilnEditorMenus::buildMidiLearnMenu()
{
    // Removing bindings goes through this callback, which can carry a list of keys; an item
    // identifier has room for one number.
    return KilnMidiLearnMenu::build (host.menuMidiMap(), host.menuMidiLearnOn(),
                                     [shownOver = Component::SafePointer<Component> (&window), this] (KilnMidiLearnMenu::Keys keys) {
                                         if (shownOver != nullptr)
                                             host.midiClearMap (std::move (keys));
                                     });
}

//==============================================================================
PopupMenu KilnEditorMenus::getDiagnosticsMenu()
{
    // The brief information is taken once, while the load records are passed as shared pointers
    // that the open panel can keep reading.
    auto info = host.diagnosticsInfo (true);
    auto onCopy = [shownOver = Component::SafePointer<Component> (&window), this] {
        if (shownOver != nullptr)
            copyDiagnosticsToClipboard();
    };
    return KilnDiagnostic::getPopupMenu (std::move (info), host.processingUsage(), host.renderUsage(), window.getLookAndFeel(),
                                         std::move (onCopy));
}

void KilnEditorMenus::copyDiagnosticsToClipboard()
{
    DiagnosticsRuns runs;
    // Asks for the full information afresh, so the copied report reflects the moment of the click
    // and not the opening of the menu.
    buildDiagnosticsText (runs, host.diagnosticsInfo (false), host.processingUsage(), host.renderUsage(), false);
    SystemClipboard::copyTextToClipboard (joinDiagnosticsRuns (runs));
}

/*
 * Finds what a right-click landed on and turns it, with the editor's state, into a popup menu.
 * findHit looks through the controls, then the sketch area noted on the way, then the heads-up
 * cells, and its Hit travels inside Content to build. There it decides the sections: a hit puts
 * its own section on top, no hit adds the general one at the end. Items carry ids encoded from
 * ContextMenuAction; nothing is carried out here, and the enabled and ticked states come
 * ready-made in Content.
 */
#include "gui/editor/menus/KilnContextMenu.h"

#include "gui/editor/menus/KilnMenuItemIds.h"
#include "gui/foundation/KilnDisplayText.h"
#include "gui/foundation/menus/KilnPopupMenuHeader.h"
#include "product/KilnPluginInfo.h"

namespace KilnContextMenu
{
namespace
{
using Action = ContextMenuAction;

constexpr int32_t sketchControlClass = 12;

// The right and bottom edges are outside: in a control 40 wide, x from 0 to 39 is in and 40 is
// out, so neighbours that touch do not both claim a point.
bool containsPoint (const juce::Component& component, juce::Point<int> point)
{
    return point.x >= 0 && point.y >= 0 && point.x < component.getWidth() && point.y < component.getHeight();
}

/** The sketch area of a sketch control's descriptor, as a hit. */
Hit sketchAreaHit (const KilnControl& control)
{
    const auto& area = KilnPluginInfo::get().sketchInfo (control.info.sketchId);
    Hit hit;
    // An area stands for its first controlled parameter, or for the control's own when it lists
    // none.
    hit.parameterIndex = area.controlledParameters.empty() ? int (control.parameterIndex)
                                                           : int (area.controlledParameters.front());
    hit.sketchKey = area.id;
    hit.name = juce::String::fromUTF8 (area.name);
    hit.isSketchArea = true;
    hit.lockParameter = hit.parameterIndex;
    hit.sketchAreaParameters = area.controlledParameters.size();
    return hit;
}

// Starts from the area's hit and narrows it to the control. sketchKey and lockParameter stay the
// area's: with controlled parameters 4 and 5, a control editing 5 gives parameterIndex 5 but
// lockParameter 4.
Hit sketchControlHit (const KilnControl& control)
{
    auto hit = sketchAreaHit (control);
    hit.parameterIndex = int (control.parameterIndex);
    hit.name = juce::String::fromUTF8 (control.info.name);
    hit.isSketchArea = false;
    hit.sketchAreaParameters = 0;
    return hit;
}

Hit controlHit (const KilnControl& control)
{
    Hit hit;
    hit.parameterIndex = int (control.parameterIndex);
    hit.lockParameter = hit.parameterIndex;
    hit.name = juce::String::fromUTF8 (control.info.name);
    return hit;
}

// The position is compared with the cells as it comes, without conversion, so it has to be in the
// coordinates of the cells' bounds. The first matching cell wins.
std::optional<Hit> findHUDHit (juce::Point<int> position)
{
    const auto& table = KilnParameterTable::records();
    for (const auto& cell : KilnPluginInfo::get().hudLayout.cells)
    {
        const auto& r = cell.bounds;
        const auto x = float (position.x), y = float (position.y);
        if (x < r.x || y < r.y || x >= r.x + r.width || y >= r.y + r.height)
            continue;
        // A cell without a record in the parameter table has no name to show. It is passed over
        // and the search goes on, so another cell at the same point can still match.
        if (cell.parameterIndex < 0 || size_t (cell.parameterIndex) >= table.size())
            continue;
        Hit hit;
        hit.parameterIndex = cell.parameterIndex;
        hit.lockParameter = cell.parameterIndex;
        hit.name = juce::String::fromUTF8 (table[size_t (cell.parameterIndex)].name);
        return hit;
    }
    return std::nullopt;
}

void addHitSection (juce::PopupMenu& menu, const Content& content, const Hit& hit)
{
    KilnPopupMenu::addHeader (menu, hit.name);
    menu.addItem (KilnMenuItemIds::encode (Action::ShowInManual), "Show in Plugin Manual", true, false);
    juce::String reset ("Reset to Factory Default Value");
    // An area of two parameters reads "Values". One of a single parameter, or a hit on the marker,
    // whose count is 0, keeps the singular.
    if (hit.isSketchArea && hit.sketchAreaParameters > 1)
        reset << "s";
    menu.addItem (KilnMenuItemIds::encode (Action::ResetToDefault), reset, content.resetEnabled, false);
    if (content.lockOffered)
        menu.addItem (KilnMenuItemIds::encode (Action::ToggleLock), "Lock When Switching Presets", true, content.locked);
}

void addSettingsSection (juce::PopupMenu& menu, const Content& content)
{
    menu.addSeparator();
    KilnPopupMenu::addHeader (menu, "Plugin Settings");
    menu.addItem (KilnMenuItemIds::encode (Action::CopyAsURL), "Copy as URL to Clipboard", true, false);
    menu.addItem (KilnMenuItemIds::encode (Action::PasteFromClipboard), "Paste From Clipboard", content.pasteEnabled,
                  false);
    menu.addItem (KilnMenuItemIds::encode (Action::ResetAllToDefaults), "Reset All to Defaults", true, false);
}

void addPresetSection (juce::PopupMenu& menu, const Content& content)
{
    menu.addSeparator();
    KilnPopupMenu::addHeader (menu, "Presets");
    const auto quoted = wrapInCurlyQuotes (content.presetName);
    // Resetting needs something to undo. Updating also needs a preset that is not a factory one:
    // with a modified factory preset, reset is enabled and update is greyed out.
    menu.addItem (KilnMenuItemIds::encode (Action::ResetToPreset), "Reset to " + quoted + " Preset", content.modified,
                  false);
    menu.addItem (KilnMenuItemIds::encode (Action::UpdatePreset), "Update " + quoted + " Preset",
                  content.modified && ! content.factorySelected, false);
    menu.addItem (KilnMenuItemIds::encode (Action::CreatePreset), "Create New Preset", true, false);
}

void addGeneralSection (juce::PopupMenu& menu, const Content& content)
{
    menu.addSeparator();
    KilnPopupMenu::addHeader (menu, "General");
    // Without languages to offer the submenu is left out, not greyed out.
    if (content.offersLanguages)
        menu.addSubMenu (content.languageTitle, content.languageMenu, true);
    menu.addSubMenu ("Preferences", content.preferencesMenu, true);
    menu.addSubMenu ("Diagnostics", content.diagnosticsMenu, true);
    menu.addSubMenu ("MIDI Learn", content.midiLearnMenu, true);
    menu.addSeparator();
    menu.addItem (KilnMenuItemIds::encode (Action::ReadManual), "Read " + content.productName + " Manual", true, false);
}
} // namespace

std::optional<Hit> findHit (const std::vector<std::shared_ptr<KilnControl>>& controls, juce::Point<int> position,
                            juce::Component* eventComponent)
{
    if (eventComponent == nullptr)
        return std::nullopt;
    std::optional<Hit> sketchArea;
    const auto& order = KilnPluginInfo::get().focusSequence;
    // Walked backwards, so where controls overlap the later entry in the sequence takes the point.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        // The sequence may name a parameter with no control here; the entry is checked before it
        // is used as an index.
        if (*it < 0 || size_t (*it) >= controls.size() || controls[size_t (*it)] == nullptr)
            continue;
        auto& control = *controls[size_t (*it)];
        if (! control.isShowing())
            continue;
        // The point is converted for each control, since hitTest and containsPoint expect it
        // relative to that control's own corner.
        const auto local = control.getLocalPoint (eventComponent, position);
        if (control.info.controlClass == sketchControlClass)
        {
            if (control.hitTest (local.x, local.y))
                return sketchControlHit (control);
            // Only noted, because an ordinary control or another sketch marker further on in the
            // walk may still take the point. A second area that contains it overwrites the first.
            if (containsPoint (control, local))
                sketchArea = sketchAreaHit (control);
            // Keeps a sketch control from the plain bounds test below, which would make its whole
            // area count as the marker.
            continue;
        }
        if (containsPoint (control, local))
            return controlHit (control);
    }
    // Reached when no control took the point; a noted area goes ahead of the heads-up cells.
    if (sketchArea.has_value())
        return sketchArea;
    return findHUDHit (position);
}

juce::PopupMenu build (const Content& content)
{
    juce::PopupMenu menu;
    if (content.hit.has_value())
        addHitSection (menu, content, *content.hit);
    addSettingsSection (menu, content);
    addPresetSection (menu, content);
    // The general items appear only for a click on nothing in particular, which keeps the menu of
    // a hit shorter.
    if (! content.hit.has_value())
        addGeneralSection (menu, content);
    return menu;
}

bool clipboardOffersPaste (const juce::String& clipboardText)
{
    // One slug anywhere in the text is enough. This only enables the item and does not check that
    // the text can be read as settings.
    for (const auto& slug : KilnPluginInfo::get().productSlugs)
        if (clipboardText.contains (juce::String::fromUTF8 (slug.c_str())))
            return true;
    return false;
}
} // namespace KilnContextMenu

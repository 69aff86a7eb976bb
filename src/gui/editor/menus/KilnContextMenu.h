#pragma once

#include "core/types/LYRChecked.h"
#include "gui/controls/base/KilnControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

/** The editor's right-click menu: what lies under the mouse, and the menu
    built as a value (no window) from what the editor knows. Message thread. */
namespace KilnContextMenu
{
/** What the mouse was over: a control, a sketch area or a heads-up area. */
struct Hit
{
    int parameterIndex = 0;
    LYRChecked<int> sketchKey;
    juce::String name;
    bool isSketchArea = false;       ///< found inside a sketch control's bounds, not on its marker
    int lockParameter = 0;           ///< whose stored lock the lock item shows
    size_t sketchAreaParameters = 0; ///< how many parameters the sketch area stands for
};

/** Walks the product's parameter order from its last entry to its first
    over `controls` (control i edits parameter i), with `position` relative
    to `eventComponent`: a showing sketch control whose own hit test takes the
    point is the hit; a point inside its bounds notes its sketch area, which
    a later hit replaces; any other showing control containing the point is
    the hit. Without one, the product's heads-up areas are tried. Nothing
    when nothing is under the point or `eventComponent` is null. */
std::optional<Hit> findHit (const std::vector<std::shared_ptr<KilnControl>>& controls, juce::Point<int> position,
                            juce::Component* eventComponent);

/** Everything the menu shows, gathered by the editor. */
struct Content
{
    std::optional<Hit> hit;
    bool resetEnabled = true; ///< the hit's control is enabled
    bool lockOffered = false; ///< the hit's control can be locked
    bool locked = false;      ///< the stored lock of the hit's lock parameter

    bool pasteEnabled = false;
    juce::String presetName;      ///< of the recorded preset, empty when none
    bool modified = false;        ///< the preset controller's flag
    bool factorySelected = false; ///< a factory preset is the valid selection

    bool offersLanguages = false;
    juce::String languageTitle;
    juce::PopupMenu languageMenu, preferencesMenu, diagnosticsMenu, midiLearnMenu;
    juce::String productName;
};

/** The menu: the hit's section (header, manual, reset, lock), "Plugin
    Settings", "Presets" and, without a hit, "General". */
juce::PopupMenu build (const Content& content);

/** Whether a clipboard text offers pasting settings: it holds one of the
    product's slugs (case-sensitively). */
bool clipboardOffersPaste (const juce::String& clipboardText);
} // namespace KilnContextMenu

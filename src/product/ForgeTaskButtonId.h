#pragma once

#include <cstdint>

/** The editor's task buttons. The values key the task-button layout of the
    plug-in information, the toolbars and the editor's actions; they never
    change. Value 1 is unused. */
enum class ForgeTaskButtonId : int32_t
{
    AdvancedControls = 0,
    ShowPluginOptions = 2,  ///< plug-in options menu
    GetCurrentSettings = 3, ///< current settings link
    Undo = 4,
    Redo = 5,
    PrevPreset = 6,
    Presets = 7,
    NextPreset = 8,
    ToggleA = 9,  ///< compare slot A
    CopyAB = 10,  ///< copy between the compare slots
    ToggleB = 11, ///< compare slot B
    Preferences = 12,
    Diagnostics = 13,
    Manual = 14,
    Language = 15,
    SettingsURL = 16,
    ZoomIn = 17,
    ZoomOut = 18,
    MidiLearn = 19,
    PrereleaseVersion = 20 ///< has no place in this product's layout
};

#pragma once

#include <cstdint>
#include <optional>

/** What a menu item of the editor's menus asks for. The numbers are fixed:
    they travel inside the item identifiers (KilnMenuItemIds). */
enum class ContextMenuAction : int32_t
{
    CopyAsURL = 1,
    PasteFromClipboard = 2,
    ResetAllToDefaults = 3,
    ResetToPreset = 5,
    CreatePreset = 6,
    UpdatePreset = 7,
    ResetToDefault = 8,
    ShowInManual = 9,
    SetAdvancedPaneDefault = 11, ///< argument 0 closed, 1 open
    SetKeyboardFocus = 12,       ///< argument 0 single click, 1 double click
    ToggleMetering = 13,
    ToggleScrollInput = 14,
    ToggleTooltips = 15,
    SetGranularity = 16, ///< argument 0 standard, 1 coarse
    ToggleHoverMarkers = 17,
    Scale80 = 18,
    Scale100 = 19,
    Scale120 = 20,
    Scale140 = 21,
    Scale200 = 22,
    SetLanguage = 23, ///< argument: the language number
    ToggleLock = 24,
    SetColourScheme = 25, ///< argument 0 off, 1 on, 2 auto
    DiagnosticsItem = 26,
    ReadManual = 27,
    SetGPUAcceleration = 28, ///< argument 0 reduced, 1 enabled
    ToggleMidiLearn = 29
};

/** The identifiers of the editor's menu items: an action (1 or more) and an
    argument (0 or more) paired into one positive number,
    (a + g)(a + g + 1) / 2 + g, and taken apart again. Items that do nothing
    (headers, a disabled extra entry) carry -1; JUCE reports 0 for a
    dismissed menu. Pure functions; any thread.

    @code
    auto id = KilnMenuItemIds::encode (ContextMenuAction::SetLanguage, 6); // 441
    auto item = KilnMenuItemIds::decode (id);  // { SetLanguage, 6 }
    @endcode
*/
namespace KilnMenuItemIds
{
/** An identifier taken apart. */
struct Decoded
{
    int32_t action = 0;
    int32_t argument = 0;

    bool operator== (const Decoded&) const = default;
};

/** The identifier that names no action. */
constexpr int32_t none = -1;

/** The identifier of an action with an argument (0 or more). */
constexpr int32_t encode (int32_t action, int32_t argument = 0) noexcept
{
    const int64_t sum = int64_t (action) + argument;
    return int32_t (sum * (sum + 1) / 2 + argument);
}

constexpr int32_t encode (ContextMenuAction action, int32_t argument = 0) noexcept
{
    return encode (static_cast<int32_t> (action), argument);
}

/** The action and argument of an identifier, computed exactly in integers;
    nothing for an identifier below 1 (a dismissed menu, a header) or one
    whose action would be 0. */
std::optional<Decoded> decode (int32_t identifier) noexcept;
} // namespace KilnMenuItemIds

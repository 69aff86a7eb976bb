#pragma once

#include "processor/midi/KilnMidiMap.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

/** The "MIDI Learn" menu built as a value (no window): a "Mapped (n) "
    submenu with one ticked entry per binding, each removing its own binding
    when chosen, "Clear All" when there is a binding, and the learn switch.
    Message thread. */
namespace KilnMidiLearnMenu
{
using Keys = std::vector<KilnMidiKey>;

/** What an entry of the menu removes. */
using ClearAction = std::function<void (Keys keys)>;

/** The text of a binding's key: "Note C4" (flats, middle C in octave 4),
    "CC #74", "Pitch Bend", or nothing for a key of no kind. */
juce::String keyText (const KilnMidiKey& key);

/** The entry of one binding: its key's text, ": " and the parameter's
    display name; nothing for a parameter index without a descriptor. */
std::optional<juce::String> entryText (const KilnMidiKey& key, uint32_t parameterIndex);

/** The menu over `map` (the entries in key order; bindings to a parameter
    without a descriptor are left out), with "MIDI Learn…" ticked while
    `learning`. The entries and "Clear All" carry `clear` bound to their
    keys and no identifier. */
juce::PopupMenu build (const KilnMidiMap& map, bool learning, const ClearAction& clear);
} // namespace KilnMidiLearnMenu

/*
 * Turns the bindings of a MIDI map into a popup menu. build() walks the map once and gets each
 * line's wording from entryText(), which puts keyText() in front of the parameter's name. Clearing
 * items act through callbacks that hold their own keys, while the learn switch is reported by its
 * identifier.
 */
#include "gui/editor/menus/KilnMidiLearnMenu.h"

#include "gui/editor/menus/KilnMenuItemIds.h"
#include "product/KilnParameterTable.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace KilnMidiLearnMenu
{
juce::String keyText (const KilnMidiKey& key)
{
    switch (key.first)
    {
        case KilnMidiMessageType::Note: return "Note " + juce::MidiMessage::getMidiNoteName (key.second, false, true, 4);
        case KilnMidiMessageType::ControlChange: return "CC #" + juce::String (key.second);
        case KilnMidiMessageType::PitchBend: return "Pitch Bend";
        case KilnMidiMessageType::None: break;
    }
    return {};
}

std::optional<juce::String> entryText (const KilnMidiKey& key, uint32_t parameterIndex)
{
    const auto& table = KilnParameterTable::records();
    if (parameterIndex >= table.size())
        return std::nullopt;
    return keyText (key) + ": " + juce::String::fromUTF8 (table[parameterIndex].name);
}

juce::PopupMenu build (const KilnMidiMap& map, bool learning, const ClearAction& clear)
{
    juce::PopupMenu mapped;
    Keys allKeys;
    for (const auto& [key, parameterIndex] : map)
    {
        // Collected before the text is looked up, so "Clear All" also removes bindings that the
        // submenu leaves out.
        allKeys.push_back (key);
        const auto text = entryText (key, parameterIndex);
        if (! text.has_value())
            continue;
        // The init-capture copies the key, since the callback outlives this loop's binding into
        // the map.
        mapped.addItem (*text, true, true, [clear, key = key] { clear ({ key }); });
    }

    juce::PopupMenu menu;
    if (! map.empty())
        menu.addItem ("Clear All", true, false, [clear, allKeys] { clear (allKeys); });
    // Counts the lines shown, which can be fewer than the map's bindings.
    menu.addSubMenu ("Mapped (" + juce::String (mapped.getNumItems()) + ") ", mapped, true);
    menu.addSeparator();
    menu.addItem (KilnMenuItemIds::encode (ContextMenuAction::ToggleMidiLearn),
                  juce::String::fromUTF8 ("MIDI Learn\xe2\x80\xa6"), true, learning);
    return menu;
}
} // namespace KilnMidiLearnMenu

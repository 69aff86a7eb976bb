/*
 * Works on the controller's entry list for the preset dialogs: one function finds an entry by
 * name, the other decides which entry becomes the default once the checkbox is read. Only the
 * second writes. Indices are positions in the current list, so they hold only until it changes.
 */
#include "gui/presets/dialogs/KilnPresetDialogRules.h"

#include <algorithm>

namespace
{
unsigned int firstFactoryIndexOrZero (const KilnPresetController& controller)
{
    const auto& entries = controller.getEntries();
    const auto factory = std::find_if (entries.begin(), entries.end(), [] (const auto& entry) { return entry.isUser == 0; });
    return factory == entries.end() ? 0u : static_cast<unsigned int> (factory - entries.begin());
}
} // namespace

LYRChecked<unsigned int> findPresetByName (const KilnPresetController& controller, const juce::String& name)
{
    const auto& entries = controller.getEntries();
    const auto found = std::find_if (entries.begin(), entries.end(),
                                     [&] (const auto& entry) { return entry.name == name; });
    if (found == entries.end())
        return {};
    return static_cast<unsigned int> (found - entries.begin());
}

bool applyDefaultChoice (KilnPresetController& controller, const juce::String& uuid, bool makeDefault)
{
    const auto index = controller.findPresetIndex (uuid);
    // An unknown uuid counts as success, as nothing had to be written.
    if (! index.isValid())
        return true;
    if (makeDefault)
        return controller.setDefaultPreset (index.get());
    // With default index 3, unticking entry 3 moves the default, while unticking entry 5 writes
    // nothing.
    if (index.get() == controller.getDefaultIndex())
        return controller.setDefaultPreset (firstFactoryIndexOrZero (controller));
    return true;
}

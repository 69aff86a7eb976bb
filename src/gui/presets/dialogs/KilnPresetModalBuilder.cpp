#include "gui/presets/dialogs/KilnPresetModalBuilder.h"

#include "gui/foundation/KilnDisplayText.h"
#include "gui/presets/dialogs/KilnPresetDeleteModal.h"
#include "gui/presets/dialogs/KilnPresetEditModal.h"
#include "gui/presets/dialogs/KilnPresetReplaceModal.h"
#include "gui/presets/dialogs/KilnPresetSaveModal.h"
#include "gui/presets/dialogs/KilnPresetUpdateModal.h"

#include <iostream>

namespace
{
constexpr int kindKey = KilnPresetModal::kindKey, nameKey = KilnPresetModal::nameKey, notesKey = KilnPresetModal::notesKey,
              identifierKey = KilnPresetModal::identifierKey, makeDefaultKey = KilnPresetModal::makeDefaultKey;
constexpr int newPresetKind = KilnPresetModal::newPresetKind, updateKind = KilnPresetModal::updateKind,
              editKind = KilnPresetModal::editKind, deleteKind = KilnPresetModal::deleteKind,
              replaceKind = KilnPresetModal::replaceKind;

bool hasSetting (const KilnModalViewer::ModalSettings& settings, int key)
{
    return settings.values.count (key) != 0;
}

/** The entry under `key`, or `fallback` when absent. */
juce::var settingOr (const KilnModalViewer::ModalSettings& settings, int key, const juce::var& fallback)
{
    const auto found = settings.values.find (key);
    return found != settings.values.end() ? found->second : fallback;
}

juce::String quotedPresetName (const KilnPresetModal& dialog)
{
    return wrapInCurlyQuotes (dialog.presetNameFromSettings());
}
} // namespace

std::shared_ptr<KilnPresetModal> buildPresetModal (std::shared_ptr<KilnPresetController> controller, juce::String url,
                                                   KilnModalViewer::ModalSettings settings,
                                                   const KilnPresetModal::PlainValues& values)
{
    if (! hasSetting (settings, kindKey))
    {
        std::cerr << "Preset dialog: the request names no dialog kind (settings key 0)\n";
        return {};
    }
    const int kind = static_cast<int> (settings.values.at (kindKey));
    if (kind < newPresetKind || kind > replaceKind)
        return {};
    if (kind != newPresetKind && ! hasSetting (settings, identifierKey))
    {
        std::cerr << "Preset dialog: a request of kind " << kind << " names no preset (settings key 3)\n";
        return {};
    }
    const juce::String identifier = settingOr (settings, identifierKey, juce::String()).toString();

    std::shared_ptr<KilnPresetModal> built;
    switch (kind)
    {
        case newPresetKind:
        {
            auto dialog = std::make_shared<KilnPresetSaveModal> (controller, url, settings, values);
            dialog->addTitle ("Create New Preset");
            dialog->nameField = dialog->makeNameField (settingOr (settings, nameKey, juce::String()).toString(), "New Preset");
            dialog->components.push_back (dialog->nameField);
            dialog->notesField = dialog->makeNotesField (settingOr (settings, notesKey, juce::String()).toString());
            dialog->components.push_back (dialog->notesField);
            dialog->makeDefaultToggle = dialog->makeToggleField ("Make Default");
            dialog->makeDefaultToggle->component->setState (static_cast<bool> (settingOr (settings, makeDefaultKey, false)) ? 1 : 0, KilnTextButton::Animation::none);
            dialog->components.push_back (dialog->makeDefaultToggle);
            dialog->urlField = dialog->makeUrlField();
            dialog->components.push_back (dialog->urlField);
            dialog->addHelpLink (dialog->notesField->getWidth());
            dialog->addMessageBlock();
            dialog->addButtonRow ("Save");
            built = dialog;
            break;
        }
        case updateKind:
        {
            auto dialog = std::make_shared<KilnPresetUpdateModal> (controller, url, settings, values);
            dialog->addTitle ("Update " + quotedPresetName (*dialog));
            dialog->urlField = dialog->makeUrlField();
            dialog->components.push_back (dialog->urlField);
            dialog->addHelpLink (dialog->urlField->getWidth());
            dialog->addExplanation (dialog->urlField->getWidth());
            dialog->addCollapsedMessageBlock();
            dialog->addButtonRow ("Save");
            built = dialog;
            break;
        }
        case editKind:
        {
            const auto index = controller->findPresetIndex (identifier);
            if (! index.isValid())
                return {};
            auto dialog = std::make_shared<KilnPresetEditModal> (controller, url, settings, values);
            dialog->addTitle ("Edit " + quotedPresetName (*dialog));
            dialog->nameField = dialog->makeNameField (controller->getPresetName (identifier).get(), {});
            dialog->components.push_back (dialog->nameField);
            dialog->notesField = dialog->makeNotesField (controller->getPresetNote (identifier).get());
            dialog->components.push_back (dialog->notesField);
            dialog->makeDefaultToggle = dialog->makeToggleField ("Make Default");
            dialog->makeDefaultToggle->component->setState (index.get() == controller->getDefaultIndex() ? 1 : 0, KilnTextButton::Animation::none);
            dialog->components.push_back (dialog->makeDefaultToggle);
            dialog->addMessageBlock();
            dialog->addButtonRow ("Save");
            built = dialog;
            break;
        }
        case deleteKind:
        {
            auto dialog = std::make_shared<KilnPresetDeleteModal> (controller, url, settings, values);
            dialog->addTitle ("Delete " + quotedPresetName (*dialog) + "?");
            dialog->addCollapsedMessageBlock();
            dialog->addButtonRow ("Delete");
            built = dialog;
            break;
        }
        default:
        {
            auto dialog = std::make_shared<KilnPresetReplaceModal> (controller, url, settings, values);
            dialog->addTitle ("Replace " + quotedPresetName (*dialog) + "?");
            dialog->addCollapsedMessageBlock();
            dialog->addButtonRow ("Replace");
            built = dialog;
            break;
        }
    }
    built->setComponents (built->components);
    return built;
}

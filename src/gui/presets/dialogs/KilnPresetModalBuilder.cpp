/*
 * Turns a dialog request into a finished preset dialog. buildPresetModal() first refuses unknown
 * kinds and requests that lack the preset they need, then a switch on the kind picks a building
 * function. That function creates the dialog and appends its parts in display order to the
 * dialog's `components`, and finish() hands the completed list to setComponents(). An empty
 * pointer, from a refusal or from an edit of a preset that is not loaded, goes back to the caller
 * without reaching finish().
 */
#include "gui/presets/dialogs/KilnPresetModalBuilder.h"

#include "gui/foundation/KilnDisplayText.h"
#include "gui/presets/dialogs/KilnPresetDeleteModal.h"
#include "gui/presets/dialogs/KilnPresetEditModal.h"
#include "gui/presets/dialogs/KilnPresetReplaceModal.h"
#include "gui/presets/dialogs/KilnPresetSaveModal.h"
#include "gui/presets/dialogs/KilnPresetUpdateModal.h"

#include <iostream>

using Kind = KilnPresetDialogRequest::Kind;

/** The steps that lay out each kind of dialog; a friend of the dialog base,
    whose building steps are protected. */
class KilnPresetModalBuilding
{
public:
    using Controller = std::shared_ptr<KilnPresetController>;
    using Values = KilnPresetModal::PlainValues;

    // Starts the fields from what the request carries: one stored with the name "Pad" and a ticked
    // default opens with both, while one without them gives an empty name and an unticked toggle.
    static std::shared_ptr<KilnPresetModal> buildNewPreset (Controller controller, const juce::String& url,
                                                            const KilnPresetDialogRequest& request, const Values& values)
    {
        auto dialog = std::make_shared<KilnPresetSaveModal> (controller, url, request, values);
        dialog->addTitle ("Create New Preset");
        dialog->nameField = dialog->makeNameField (request.name.value_or (juce::String()), "New Preset");
        // The field makers leave `components` alone, so the field is pushed here, before the next
        // part is made, to keep the display order in step with `focusOrder`.
        dialog->components.push_back (dialog->nameField);
        dialog->notesField = dialog->makeNotesField (request.notes.value_or (juce::String()));
        dialog->components.push_back (dialog->notesField);
        dialog->makeDefaultToggle = addMakeDefaultToggle (*dialog, request.makeDefault.value_or (false));
        dialog->urlField = dialog->makeUrlField();
        dialog->components.push_back (dialog->urlField);
        dialog->addHelpLink (dialog->notesField->getWidth());
        dialog->addMessageBlock();
        dialog->addButtonRow ("Save");
        return dialog;
    }

    // Unlike buildEdit(), goes on when the preset is not loaded: the title then reads Update
    // “None”.
    static std::shared_ptr<KilnPresetModal> buildUpdate (Controller controller, const juce::String& url,
                                                         const KilnPresetDialogRequest& request, const Values& values)
    {
        auto dialog = std::make_shared<KilnPresetUpdateModal> (controller, url, request, values);
        dialog->addTitle ("Update " + quotedPresetName (*dialog));
        dialog->urlField = dialog->makeUrlField();
        dialog->components.push_back (dialog->urlField);
        // With no notes field in this dialog, the URL field's width places the link and the
        // explanation.
        dialog->addHelpLink (dialog->urlField->getWidth());
        dialog->addExplanation (dialog->urlField->getWidth());
        dialog->addCollapsedMessageBlock();
        dialog->addButtonRow ("Save");
        return dialog;
    }

    /** Empty when the preset is not loaded. */
    static std::shared_ptr<KilnPresetModal> buildEdit (Controller controller, const juce::String& url,
                                                       const KilnPresetDialogRequest& request, const Values& values)
    {
        // buildPresetModal() has already refused an edit request without a presetUuid, so the
        // optional holds a value here.
        const auto& identifier = *request.presetUuid;
        const auto index = controller->findPresetIndex (identifier);
        // Must come before the fields are made: the name, the note and the index are all taken
        // with get() below, which needs a loaded preset.
        if (! index.isValid())
            return {};
        auto dialog = std::make_shared<KilnPresetEditModal> (controller, url, request, values);
        dialog->addTitle ("Edit " + quotedPresetName (*dialog));
        dialog->nameField = dialog->makeNameField (controller->getPresetName (identifier).get(), {});
        dialog->components.push_back (dialog->nameField);
        dialog->notesField = dialog->makeNotesField (controller->getPresetNote (identifier).get());
        dialog->components.push_back (dialog->notesField);
        // Opens ticked when this preset is the default one: index 3 with default index 3 ticks it,
        // with default index 0 it does not.
        dialog->makeDefaultToggle = addMakeDefaultToggle (*dialog, index.get() == controller->getDefaultIndex());
        dialog->addMessageBlock();
        dialog->addButtonRow ("Save");
        return dialog;
    }

    /** The delete and replace questions: a title, a message line and the buttons. */
    template <typename Dialog>
    static std::shared_ptr<KilnPresetModal> buildQuestion (Controller controller, const juce::String& url,
                                                           const KilnPresetDialogRequest& request, const Values& values,
                                                           const juce::String& verb)
    {
        // `verb` serves both the title and the confirm button: "Delete" for a preset named Pad
        // gives Delete “Pad”? above a Delete button.
        auto dialog = std::make_shared<Dialog> (controller, url, request, values);
        dialog->addTitle (verb + " " + quotedPresetName (*dialog) + "?");
        dialog->addCollapsedMessageBlock();
        dialog->addButtonRow (verb);
        return dialog;
    }

    /** Lays out what the builder built as a form. */
    static void finish (KilnPresetModal& dialog) { dialog.setComponents (dialog.components); }

private:
    static std::shared_ptr<KilnPresetModal::ToggleField> addMakeDefaultToggle (KilnPresetModal& dialog, bool ticked)
    {
        auto toggle = dialog.makeToggleField ("Make Default");
        // Set without animation, since this is the toggle's starting state and not a change made
        // by the user.
        toggle->component->setState (ticked ? 1 : 0, KilnTextButton::Animation::none);
        dialog.components.push_back (toggle);
        return toggle;
    }

    static juce::String quotedPresetName (const KilnPresetModal& dialog)
    {
        return wrapInCurlyQuotes (dialog.presetNameFromRequest());
    }
};

namespace
{
bool isKnownKind (Kind kind)
{
    // Relies on newPreset being the lowest enumerator and replace the highest: a kind added
    // outside them is refused until these bounds change.
    return kind >= Kind::newPreset && kind <= Kind::replace;
}

/** A kind other than newPreset acts on a preset: without one the request is
    refused, with one line on standard error. */
bool namesThePresetItNeeds (const KilnPresetDialogRequest& request)
{
    // Tests only that an identifier is present; whether its preset is loaded is left to the
    // building functions.
    if (request.kind == Kind::newPreset || request.presetUuid.has_value())
        return true;
    std::cerr << "Preset dialog: a request of kind " << static_cast<int> (request.kind) << " names no preset\n";
    return false;
}

std::shared_ptr<KilnPresetModal> buildOfKind (std::shared_ptr<KilnPresetController> controller, const juce::String& url,
                                              const KilnPresetDialogRequest& request,
                                              const KilnPresetModal::PlainValues& values)
{
    using Building = KilnPresetModalBuilding;
    switch (request.kind)
    {
        case Kind::newPreset: return Building::buildNewPreset (controller, url, request, values);
        case Kind::update: return Building::buildUpdate (controller, url, request, values);
        case Kind::edit: return Building::buildEdit (controller, url, request, values);
        case Kind::remove: return Building::buildQuestion<KilnPresetDeleteModal> (controller, url, request, values, "Delete");
        case Kind::replace: return Building::buildQuestion<KilnPresetReplaceModal> (controller, url, request, values, "Replace");
    }
    return {};
}
} // namespace

std::shared_ptr<KilnPresetModal> buildPresetModal (std::shared_ptr<KilnPresetController> controller, juce::String url,
                                                   KilnPresetDialogRequest request,
                                                   const KilnPresetModal::PlainValues& values)
{
    // The kind is tested first, so an unknown one returns without the standard error line that a
    // missing preset writes.
    if (! isKnownKind (request.kind) || ! namesThePresetItNeeds (request))
        return {};
    // `controller` is moved from here, so nothing below may use it.
    auto built = buildOfKind (std::move (controller), url, request, values);
    if (built != nullptr)
        KilnPresetModalBuilding::finish (*built);
    return built;
}

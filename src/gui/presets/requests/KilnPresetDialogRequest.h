#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What a preset dialog is opened for: its kind, the preset it acts on, the
    starting or chosen name, notes and Make Default choice, and whether the
    modal viewer offers to dismiss it.

    | kind      | dialog                                  | reads                                     |
    |-----------|-----------------------------------------|-------------------------------------------|
    | newPreset | "Create New Preset"                     | name, notes, makeDefault as starting      |
    |           |                                         | values, when present                      |
    | update    | "Update “name”"                         | presetUuid                                |
    | edit      | "Edit “name”"                           | presetUuid                                |
    | remove    | "Delete “name”?"                        | presetUuid                                |
    | replace   | "Replace “name”?"                       | presetUuid, name, notes, makeDefault      |

    A field a dialog needs but the request leaves empty builds no dialog (a
    missing preset) or writes nothing on submit (a replace without its name,
    notes or choice).

    @code
    view.dialogRequested (KilnPresetDialogRequest::of (KilnPresetDialogRequest::Kind::update).withPreset (uuid));
    @endcode

    Threads: any; a plain value.
*/
struct KilnPresetDialogRequest
{
    /** The dialog kinds. */
    enum class Kind : int
    {
        newPreset = 0,
        update = 1,
        edit = 2,
        remove = 3,
        replace = 4
    };

    Kind kind = Kind::newPreset;
    std::optional<juce::String> name;
    std::optional<juce::String> notes;
    /** The preset's uuid; empty text for a preset without one. */
    std::optional<juce::String> presetUuid;
    std::optional<bool> makeDefault;
    /** Shown with the modal viewer's Dismiss button, closed by Escape. */
    bool dismissable = true;

    /** A request of `dialogKind` with no other field given. */
    static KilnPresetDialogRequest of (Kind dialogKind)
    {
        KilnPresetDialogRequest request;
        request.kind = dialogKind;
        return request;
    }

    // Copies of this request with one more field given.
    KilnPresetDialogRequest withPreset (juce::String uuid) const { return with (&KilnPresetDialogRequest::presetUuid, std::move (uuid)); }
    KilnPresetDialogRequest withName (juce::String text) const { return with (&KilnPresetDialogRequest::name, std::move (text)); }
    KilnPresetDialogRequest withNotes (juce::String text) const { return with (&KilnPresetDialogRequest::notes, std::move (text)); }
    KilnPresetDialogRequest withMakeDefault (bool ticked) const { return with (&KilnPresetDialogRequest::makeDefault, ticked); }

    bool operator== (const KilnPresetDialogRequest&) const = default;

private:
    template <typename Value>
    KilnPresetDialogRequest with (std::optional<Value> KilnPresetDialogRequest::*field, Value value) const
    {
        auto copy = *this;
        copy.*field = std::move (value);
        return copy;
    }
};

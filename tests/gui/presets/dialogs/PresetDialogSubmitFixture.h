#pragma once

// A preset dialog submitted over a real preset controller and a user file of
// the test's own: what the dialog asked of its owner (levels to close, a
// dialog to open, settings to keep), and the user file described so that a
// row can say which presets changed and what the file holds afterwards.

#include "PresetDialogFixture.h"

#include "gui/presets/dialogs/KilnPresetEditModal.h"
#include "gui/presets/dialogs/KilnPresetSaveModal.h"
#include "model/presets/KilnPresetText.h"
#include "support/PresetFileFaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace swivel_test
{
using Strings = std::vector<std::string>;

inline const juce::String submitTestUrl = "https://swivel-audio.example/swivel/p?v=2";

/** Plain values that differ from parameter to parameter. */
inline KilnPresetModal::PlainValues submitTestValues()
{
    KilnPresetModal::PlainValues values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = 0.25f * float (i);
    return values;
}

/** User presets A and B in "Mine" (with a key of its own), C and D in
    "More", B the default; another product's preset and a root key beside. */
inline json submitUserDocument()
{
    auto root = presetDocument ({ sectionObject ("Mine", { presetWithNote ("A", "u-a", "Warm pad"), presetWithNote ("B", "u-b", "Bright") }),
                                  sectionObject ("More", { presetWithNote ("C", "u-c", "Dark"), presetWithNote ("D", "u-d", "") }) },
                                "u-b");
    root["RQ4M"]["sections"][0]["about"] = "kept";
    root["XY12"] = { { "sections", json::array ({ { { "section", "Theirs" }, { "presets", json::array ({ presetObject ("A", "x-a") }) } } }) } };
    root["k"] = 3;
    return root;
}

/** Factory presets F1 and F2. */
inline json submitFactoryDocument()
{
    return presetDocument ({ sectionObject ("Factory", { presetWithNote ("F1", "f-1", ""), presetWithNote ("F2", "f-2", "") }) });
}

/** The uuids the documents above (and the tests' changes) use; any other is a new one. */
inline const std::set<std::string> knownUuids { "u-a", "u-a2", "u-b", "u-c", "u-d", "u-late", "f-1", "f-2", "" };

/** What a dialog typed into: the name and notes fields and the check box. */
struct TypedFields
{
    std::string name, notes;
    bool ticked = false;
};

/** A dialog built from a request over the instance's controller, with what it
    asks of its owner recorded. */
struct SubmittedDialog
{
    SubmittedDialog (WiredPresetInstance& wired, Request request)
        : dialog (buildPresetModal (wired.controller, submitTestUrl, std::move (request), submitTestValues()))
    {
        if (dialog == nullptr)
            return;
        dialog->setBounds (0, 0, 453, 402);
        dialog->closeRequested.connect ([this] (unsigned int levels) { closes.push_back (levels); });
        dialog->openRequested.connect ([this] (Request next) { opened.push_back (next); });
        dialog->requestStored.connect ([this] (Request kept) { stored.push_back (kept); });
    }

    /** Types into the fields a dialog of its kind has. */
    void type (const TypedFields& typed)
    {
        auto fill = [&] (auto& fields) {
            fields.nameField->editor->setText (juce::String::fromUTF8 (typed.name.c_str()));
            fields.notesField->editor->setText (juce::String::fromUTF8 (typed.notes.c_str()));
            fields.makeDefaultToggle->component->setState (typed.ticked ? 1 : 0, KilnTextButton::Animation::none);
        };
        if (auto* save = dynamic_cast<KilnPresetSaveModal*> (dialog.get()))
            fill (*save);
        else if (auto* edit = dynamic_cast<KilnPresetEditModal*> (dialog.get()))
            fill (*edit);
    }

    std::string message() const { return dialog->getMessage().toStdString(); }

    std::shared_ptr<KilnPresetModal> dialog;
    std::vector<unsigned int> closes;
    std::vector<Request> opened, stored;
};

inline json parsedUserFile (const PresetFiles& files)
{
    json root;
    std::string problem;
    if (! KilnPresetText::parse (readBytes (files.user()).value_or ("{}"), &root, &problem))
        ADD_FAILURE() << problem;
    return root;
}

/** This product's presets of a document by uuid (uuid-less ones left out). */
inline std::map<std::string, json> presetsByUuid (const json& root)
{
    std::map<std::string, json> presets;
    if (! root.contains ("RQ4M"))
        return presets;
    for (const auto& section : root["RQ4M"].value ("sections", json::array()))
        for (const auto& preset : section.value ("presets", json::array()))
            if (preset.contains ("uuid"))
                presets.emplace (preset["uuid"].get<std::string>(), preset);
    return presets;
}

/** The uuids whose preset was added, removed or changed from `before` to
    `after`; one that `before` did not have reads "*". */
inline Strings changedPresets (const json& before, const json& after)
{
    const auto was = presetsByUuid (before), is = presetsByUuid (after);
    Strings changed;
    for (const auto& [uuid, preset] : was)
        if (! is.contains (uuid) || is.at (uuid) != preset)
            changed.push_back (uuid);
    for (const auto& [uuid, preset] : is)
        if (! was.contains (uuid))
            changed.push_back ("*");
    return changed;
}

/** "Section[name:uuid ...] ... fav=uuid" of this product, with "*" for a uuid
    not in `known`. */
inline std::string describeUserFile (const json& root, const std::set<std::string>& known)
{
    const auto uuidText = [&] (const std::string& uuid) { return known.contains (uuid) ? uuid : std::string ("*"); };
    std::string text;
    if (! root.contains ("RQ4M"))
        return "none";
    for (const auto& section : root["RQ4M"].value ("sections", json::array()))
    {
        text += section.value ("section", std::string()) + "[";
        const char* separator = "";
        for (const auto& preset : section.value ("presets", json::array()))
        {
            text += separator + preset.value ("name", std::string()) + ":" + uuidText (preset.value ("uuid", std::string()));
            separator = " ";
        }
        text += "] ";
    }
    return text + "fav=" + uuidText (root["RQ4M"].value ("favorite", std::string()));
}

/** The document without this product's presets: what no dialog may change
    (other products, root keys, the sections' own keys). */
inline json withoutPresets (json root)
{
    if (root.contains ("RQ4M"))
    {
        root["RQ4M"].erase ("favorite");
        for (auto& section : root["RQ4M"]["sections"])
            section.erase ("presets");
    }
    return root;
}

/** Each uuid at most once in the user file (presets without one aside), and
    none of the factory's. */
inline void expectUuidsOnceAndNoFactoryUuid (const json& user, const json& factory)
{
    std::multiset<std::string> seen;
    if (user.contains ("RQ4M"))
        for (const auto& section : user["RQ4M"].value ("sections", json::array()))
            for (const auto& preset : section.value ("presets", json::array()))
                if (const auto uuid = preset.value ("uuid", std::string()); ! uuid.empty())
                    seen.insert (uuid);
    for (const auto& uuid : seen)
        EXPECT_EQ (seen.count (uuid), 1u) << uuid << " twice in the user file";
    for (const auto& [uuid, preset] : presetsByUuid (factory))
        EXPECT_EQ (seen.count (uuid), 0u) << "the factory uuid " << uuid << " in the user file";
}

inline const PresetFileFault& presetFileFaultNamed (const std::string& name)
{
    return *std::find_if (std::begin (presetFileFaults), std::end (presetFileFaults), [&] (const auto& fault) { return fault.name == name; });
}

inline Strings entryNames (const KilnPresetController& controller)
{
    Strings names;
    for (const auto& entry : controller.getEntries())
        names.push_back (entry.name.toStdString());
    return names;
}

inline std::string defaultName (const KilnPresetController& controller)
{
    const auto& entries = controller.getEntries();
    return controller.getDefaultIndex() < entries.size() ? entries[controller.getDefaultIndex()].name.toStdString() : "";
}
} // namespace swivel_test

#pragma once

// Preset dialogs over a real preset controller and small preset files: a
// user file with the section "Mine" (A with the note "Warm pad", B with
// "Bright", the default, and a preset of a very long name), a factory file
// with "Factory" (F1). Helpers to
// build a dialog from settings and to describe what it holds.

#include "gui/presets/dialogs/KilnPresetModalBuilder.h"
#include "support/WiredPresetInstance.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace swivel_test
{
using Request = KilnPresetDialogRequest;
using Kind = KilnPresetDialogRequest::Kind;

inline json presetWithNote (const std::string& name, const std::string& uuid, const std::string& note)
{
    auto preset = presetObject (name, uuid);
    preset["note"] = note;
    return preset;
}

/** A long name of quotes, right-to-left words and a long unbroken run. */
inline std::string longPresetName()
{
    std::string name = "\"Quoted\" \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 ";
    for (int i = 0; i < 8; ++i)
        name += "stage-wide-pad ";
    return name + std::string (120, 'x');
}

inline json dialogUserDocument()
{
    return presetDocument ({ sectionObject ("Mine", { presetWithNote ("A", "u-a", "Warm pad"), presetWithNote ("B", "u-b", "Bright"),
                                                      presetWithNote (longPresetName(), "u-long", "") }) },
                           "u-b");
}

inline json dialogFactoryDocument()
{
    return presetDocument ({ sectionObject ("Factory", { presetWithNote ("F1", "f-1", "") }) });
}

/** The caption of the labelled field that holds `component`, or empty. */
inline std::string captionOfField (const juce::Component& component)
{
    if (auto* field = dynamic_cast<const KilnTextEditorWithLabel*> (&component))
        return field->painter->label;
    if (auto* toggle = dynamic_cast<const KilnPresetModal::ToggleField*> (&component))
        return toggle->painter->label;
    return {};
}

/** The text a button shows in state 0. */
inline std::string buttonText (const KilnTextButton& button)
{
    std::string text;
    for (const auto& run : button.getStateLabel (0)->textLine->runs)
        text += run.text;
    return text;
}

/** One word per element of a dialog, top to bottom: "title", "field:<caption>",
    "toggle:<caption>", "link", "message", "text" or "buttons:<confirm>". */
inline std::vector<std::string> describeComponents (const KilnPresetModal& dialog)
{
    std::vector<std::string> words;
    for (const auto& element : dialog.getComponents())
    {
        if (element == dialog.getComponents().front())
            words.push_back ("title");
        else if (dynamic_cast<const KilnTextEditorWithLabel*> (element.get()) != nullptr)
            words.push_back ("field:" + captionOfField (*element));
        else if (dynamic_cast<const KilnPresetModal::ToggleField*> (element.get()) != nullptr)
            words.push_back ("toggle:" + captionOfField (*element));
        else if (element == dialog.getHelpLink())
            words.push_back ("link");
        else if (element == dialog.getMessageBlock())
            words.push_back ("message");
        else if (element == dialog.getButtonRow())
            words.push_back ("buttons:" + buttonText (*dialog.getButtonRow()->buttons[0]));
        else
            words.push_back ("text");
    }
    return words;
}

/** The tab order: "editor:<caption>", "box" or "button:<kind word>". */
inline std::vector<std::string> describeFocusOrder (const KilnPresetModal& dialog)
{
    std::vector<std::string> words;
    for (const auto& element : dialog.getFocusOrder())
    {
        if (dynamic_cast<const KilnTextEditor*> (element.get()) != nullptr)
            words.push_back ("editor:" + captionOfField (*element->getParentComponent()));
        else if (auto* button = dynamic_cast<const KilnTextButton*> (element.get()))
            words.push_back (button->getParentComponent() == dialog.getButtonRow().get()
                                 ? "button:" + std::to_string (button->getKindWord())
                                 : "box");
        else
            words.push_back ("?");
    }
    return words;
}

struct PresetDialogFixture
{
    std::shared_ptr<KilnPresetModal> build (Request request, const juce::String& url = "https://swivel-audio.example/swivel/p?v=1")
    {
        return buildPresetModal (instance.controller, url, std::move (request), values);
    }

    WiredPresetInstance instance { dialogUserDocument(), dialogFactoryDocument() };
    KilnPresetModal::PlainValues values {};
};
} // namespace swivel_test

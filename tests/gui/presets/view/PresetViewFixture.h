#pragma once
// The preset browser panel over a real controller and small preset files,
// in an editor-sized desktop window, with its three requests recorded the
// way the editor connects them; helpers for keys, for the shown list and
// for changing the user file from another process through its locked
// writes.

#include "gui/presets/list/KilnPresetComponent.h"
#include "gui/presets/view/KilnPresetView.h"
#include "model/presets/KilnPresetEdits.h"
#include "model/presets/KilnPresetFile.h"
#include "support/ChildProcess.h"
#include "support/HostWindow.h"
#include "support/MessagePump.h"
#include "support/WiredPresetInstance.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace swivel_test
{
/** A user file with "Mine" (A, B, C) and "Other" (D, E), B the favourite,
    and a factory file with "Factory" (F1, F2). */
inline json browserUserDocument()
{
    return presetDocument ({ sectionObject ("Mine", { presetObject ("A", "u-a"), presetObject ("B", "u-b"), presetObject ("C", "u-c") }),
                             sectionObject ("Other", { presetObject ("D", "u-d"), presetObject ("E", "u-e") }) },
                           "u-b");
}

inline json browserFactoryDocument()
{
    return presetDocument ({ sectionObject ("Factory", { presetObject ("F1", "f-1"), presetObject ("F2", "f-2") }) });
}

/** A user file whose "Long" section is taller than the browser: presets
    "P00" to "P39" (uuids "u-00" ...), then "Other" (D). */
inline json longUserDocument()
{
    std::vector<json> presets;
    for (int i = 0; i < 40; ++i)
    {
        const auto number = std::string (i < 10 ? "0" : "") + std::to_string (i);
        presets.push_back (presetObject ("P" + number, "u-" + number));
    }
    return presetDocument ({ sectionObject ("Long", presets), sectionObject ("Other", { presetObject ("D", "u-d") }) });
}

/** A document holding no preset at all. */
inline json emptyPresetDocument()
{
    return presetDocument ({});
}

/** The file's bytes; empty when it cannot be read. */
inline std::string fileBytes (const std::filesystem::path& file)
{
    return readBytes (file).value_or ("");
}

/** The requests of a view, as the editor would receive them. */
struct RecordedRequests
{
    void listenTo (KilnPresetView& view)
    {
        view.dialogRequested.connect ([this] (KilnPresetDialogRequest request) { dialogs.push_back (request); });
        view.closeRequested.connect ([this] { ++closes; });
        view.menuShown.connect ([this] (bool shown) { menus.push_back (shown); });
    }

    /** "kind uuid" of each dialog request ("kind" alone without a uuid). */
    std::vector<std::string> dialogTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& request : dialogs)
        {
            auto text = std::to_string (int (request.kind));
            if (request.presetUuid.has_value())
                text += " " + request.presetUuid->toStdString();
            texts.push_back (text);
        }
        return texts;
    }

    std::vector<KilnPresetDialogRequest> dialogs;
    int closes = 0;
    std::vector<bool> menus;
};

/** The view at the editor's place and size (391 x 350) in a desktop window,
    every section open. */
struct PresetViewFixture
{
    explicit PresetViewFixture (const json& user = browserUserDocument(), const json& factory = browserFactoryDocument())
        : instance (user, factory)
    {
        for (std::size_t s = 0; s < controller().getSections().size(); ++s)
            controller().setSectionExpanded (s, true);
        view = std::make_shared<KilnPresetView> (instance.controller);
        view->setBounds (0, 0, 391, 350);
        requests.listenTo (*view);
        window = std::make_unique<HostWindow> (*view);
    }

    ~PresetViewFixture()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        window.reset();
    }

    KilnPresetController& controller() { return *instance.controller; }
    KilnPresetComponent& list() { return *view->getContent(); }

    /** Opens the browser and waits for the rebuild its reload asked for. */
    void open()
    {
        const auto before = view->getContent();
        view->setVisible (true);
        ASSERT_TRUE (pumpUntil ([&] { return view->getContent() != before; }));
    }

    /** Lets every reload asked for so far rebuild the list. */
    void settle() { pumpPending(); }

    /** The key as the list passes it on, with a text character when it has one. */
    bool press (int keyCode, juce::juce_wchar character = 0) { return view->keyPressed (juce::KeyPress (keyCode, {}, character)); }
    bool type (char character) { return press (character, juce::juce_wchar (character)); }

    /** The names of the presets in each section as the list shows them. */
    std::vector<std::vector<std::string>> shownNames()
    {
        std::vector<std::vector<std::string>> names;
        for (const auto& header : list().getHeaders())
        {
            names.emplace_back();
            for (const auto& row : header->getRows())
                names.back().push_back (controller().getEntries().at (std::size_t (row->getPresetIndex())).name.toStdString());
        }
        return names;
    }

    unsigned indexOf (const std::string& uuid) { return controller().findPresetIndex (juce::String (uuid)).get(); }
    std::string favourite() { return readUserDocument()["RQ4M"].value ("favorite", std::string()); }

    json readUserDocument()
    {
        std::ifstream stream (instance.files.user());
        return json::parse (stream);
    }

    WiredPresetInstance instance;
    std::shared_ptr<KilnPresetView> view;
    RecordedRequests requests;
    std::unique_ptr<HostWindow> window;
};

/** Another instance's edit of the user file, run in a child process through
    the locked write; true when it wrote. */
inline bool changeUserFileElsewhere (const PresetFiles& files, const std::function<KilnPresetEdits::Result (json&)>& edit)
{
    const auto path = files.user();
    return runInChildProcess ([&] {
               std::string problem;
               const auto outcome = KilnPresetFile (path).update (
                   [&] (json& root) { return edit (root) == KilnPresetEdits::Result::changed; }, &problem);
               return outcome == KilnPresetFile::Outcome::written ? 0 : 1;
           })
           == 0;
}
} // namespace swivel_test

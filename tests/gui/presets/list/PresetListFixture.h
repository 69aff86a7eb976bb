#pragma once
// A preset list over a real controller and small preset files: a user file
// with the sections "Mine" (A, B, C) and "Other" (D, E), a factory file
// with "Factory" (F1, F2); the favourite is B. Helpers to press, drag and
// release rows, to read the user file back and to paint the list.

#include "gui/presets/list/KilnHeaderDraggableElement.h"
#include "gui/presets/list/KilnPresetComponent.h"
#include "support/RasterCanvas.h"
#include "support/SyntheticMouse.h"
#include "support/WiredPresetInstance.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace swivel_test
{
inline json presetListUserDocument()
{
    return presetDocument ({ sectionObject ("Mine", { presetObject ("A", "u-a", { { 0, 1.0 } }), presetObject ("B", "u-b"),
                                                      presetObject ("C", "u-c") }),
                             sectionObject ("Other", { presetObject ("D", "u-d"), presetObject ("E", "u-e") }) },
                           "u-b");
}

inline json presetListFactoryDocument()
{
    return presetDocument ({ sectionObject ("Factory", { presetObject ("F1", "f-1"), presetObject ("F2", "f-2") }) });
}

/** The names of the presets of each section of a preset file, in order. */
inline std::vector<std::vector<std::string>> sectionNamesInFile (const std::filesystem::path& file)
{
    std::ifstream stream (file);
    const auto document = json::parse (stream);
    std::vector<std::vector<std::string>> names;
    for (const auto& section : document.at ("RQ4M").at ("sections"))
    {
        names.emplace_back();
        for (const auto& preset : section.at ("presets"))
            names.back().push_back (preset.at ("name").get<std::string>());
    }
    return names;
}

inline std::string bytesOfFile (const std::filesystem::path& file)
{
    std::ifstream stream (file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

/** The instance, its list at width 300 with every section laid out, and the
    menus asked for. */
struct PresetListFixture
{
    explicit PresetListFixture (const json& user = presetListUserDocument(), const json& factory = presetListFactoryDocument())
        : instance (user, factory)
    {
        for (std::size_t s = 0; s < controller().getSections().size(); ++s)
            controller().setSectionExpanded (s, true);
        rebuild();
    }

    void rebuild()
    {
        list = std::make_shared<KilnPresetComponent> (instance.controller);
        list->setBounds (0, 0, 300, 0);
        list->setVisible (true);
        list->layoutSections();
        for (auto& header : list->getHeaders())
            header->menuRequested.connect ([this] (std::string uuid) { menus.push_back (uuid); });
        list->moveFailed.connect ([this] (juce::String problem) { failures.push_back (problem.toStdString()); });
    }

    KilnPresetController& controller() { return *instance.controller; }
    KilnHeaderElement& header (std::size_t s) { return *list->getHeaders().at (s); }
    KilnPresetElement& row (std::size_t s, std::size_t r) { return *header (s).getRows().at (r); }
    unsigned current() { return controller().getCurrentIndex(); }

    void press (KilnPresetElement& target, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier)
    {
        target.mouseDown (mouseEventOn (target, { 10, 5 }, modifiers, 1000, { 10, 5 }, 1000));
    }
    void drag (KilnPresetElement& target, float offsetY)
    {
        target.mouseDrag (mouseEventOn (target, { 10, 5 + offsetY }, juce::ModifierKeys::leftButtonModifier, 1010, { 10, 5 },
                                        1000, 1, true));
    }
    void release (KilnPresetElement& target, float offsetY)
    {
        target.mouseUp (mouseEventOn (target, { 10, 5 + offsetY }, {}, 1020, { 10, 5 }, 1000, 1, offsetY != 0));
    }

    WiredPresetInstance instance;
    std::shared_ptr<KilnPresetComponent> list;
    std::vector<std::string> menus;
    std::vector<std::string> failures;
};

/** Paints a component and its visible framework children, each painter at
    its component's place, as the render pass composes them. */
inline void paintComponentTree (SkCanvas* canvas, juce::Component& component)
{
    if (! component.isVisible())
        return;
    canvas->save();
    canvas->translate (float (component.getX()), float (component.getY()));
    if (auto* skia = dynamic_cast<KilnSkiaComponent*> (&component))
    {
        skia->getScaffold()->bounds = { component.getX(), component.getY(), component.getWidth(), component.getHeight() };
        if (auto painter = skia->getScaffold()->painter.load())
            painter->paint (canvas);
    }
    for (auto* child : component.getChildren())
        paintComponentTree (canvas, *child);
    canvas->restore();
}
} // namespace swivel_test

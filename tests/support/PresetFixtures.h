#pragma once

// Small preset files for tests: preset objects and documents in the preset
// files' format, and a folder holding a user and a factory file.

#include "model/presets/KilnPresetLocations.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace swivel_test
{
using json = nlohmann::json;

/** A preset object with a name, a uuid (none when empty) and plain values
    by parameter index (the others absent). */
inline json presetObject (const std::string& name, const std::string& uuid, const std::map<int, double>& values = {})
{
    json preset = { { "name", name } };
    if (! uuid.empty())
        preset["uuid"] = uuid;
    json stored = json::object();
    for (const auto& [index, value] : values)
        stored[std::to_string (index)] = value;
    preset["values"] = stored;
    return preset;
}

/** A section object. */
inline json sectionObject (const std::string& name, std::vector<json> presets)
{
    return { { "section", name }, { "presets", json (std::move (presets)) } };
}

/** A document holding this product's sections under "RQ4M", with a
    favourite when given. */
inline json presetDocument (std::vector<json> sections, const std::optional<std::string>& favourite = std::nullopt)
{
    json product = { { "sections", json (std::move (sections)) } };
    if (favourite)
        product["favorite"] = *favourite;
    return { { "RQ4M", product } };
}

/** A user and a factory preset file in a fresh folder; neither exists until written. */
class PresetFiles
{
public:
    std::filesystem::path user() const { return folder / "data" / "lyrmont" / "LyrUserPresets.json"; }
    std::filesystem::path factory() const { return folder / "factory" / "0417_ForgePresets.json"; }
    KilnPresetLocations locations() const { return { user(), factory() }; }

    void writeUser (const std::string& text) const { writeBytes (user(), text); }
    void writeFactory (const std::string& text) const { writeBytes (factory(), text); }
    void writeUserDocument (const json& document) const { writeUser (document.dump()); }
    void writeFactoryDocument (const json& document) const { writeFactory (document.dump()); }

    TempFolder folder;
};
} // namespace swivel_test

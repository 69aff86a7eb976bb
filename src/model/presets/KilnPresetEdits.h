#pragma once

#include "product/KilnParameterTable.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

/** The changes the preset browser makes to the user preset file's document:
    add, replace, update, rename, delete and move a preset, and choose the
    default.

    The user file is shared by all of the maker's products and edited by
    hand, so a change touches only this product's object ("RQ4M") and never
    replaces what it cannot read:
    - a product entry that is not an object, "sections" that is an object or
      a scalar, a first section that is not an object, or a first section
      whose "presets" is not an array refuses the change;
    - a missing or empty product object, or missing, null or empty
      "sections", get the "User" section first, and missing or null
      "presets" becomes an empty array; nothing is lost by that;
    - presets are found by "uuid" in every section that can be read, never by
      name or position (a preset without a uuid, by its name, only when
      replaced: replacePresetWithoutUuid); a document of the older layout is
      migrated first.

    Pure functions; any thread.

    @code
    auto preset = KilnPresetEdits::presetObject ("Wide", "", url, makeRandomPresetUuid(), values);
    std::string problem;
    if (KilnPresetEdits::addPreset (root, preset, &problem) == KilnPresetEdits::Result::changed)
        ... write the document
    @endcode
*/
namespace KilnPresetEdits
{
/** The 28 values of a preset in parameter units, by parameter index. */
using PlainValues = std::array<float, kilnNumParameters>;

enum class Result
{
    changed, ///< the document was changed and should be written
    refused, ///< its shape cannot be changed safely: *problem says why
    clash,   ///< a preset of that name is in the target section already
    notFound ///< no preset has the uuid in a readable section
};

/** A preset object with exactly the keys "name", "note", "url", "uuid" and
    "values" ("0" to "27", each value as a number). */
nlohmann::json presetObject (const std::string& name, const std::string& note, const std::string& url,
                             const std::string& uuid, const PlainValues& values);

/** The section a document without one gets first: "User". */
nlohmann::json defaultSection();

/** Appends the preset to the first section, unless that section already
    holds a preset of the same name (clash). */
Result addPreset (nlohmann::json& root, const nlohmann::json& preset, std::string* problem);

/** Puts the preset in the place of the first preset with its uuid, wherever
    it sits; when there is none, appends it to the first section. */
Result replacePreset (nlohmann::json& root, const nlohmann::json& preset, std::string* problem);

/** Puts the preset in the place of the first preset that has its name and no
    uuid (no "uuid" key, or an empty text), wherever it sits; when there is
    none, appends it to the first section. Presets of files written by hand
    or by older products may have no uuid; the others stay as they are. */
Result replacePresetWithoutUuid (nlohmann::json& root, const nlohmann::json& preset, std::string* problem);

/** Puts the preset in the place of the first preset with its uuid; notFound
    when there is none. */
Result replaceExistingPreset (nlohmann::json& root, const nlohmann::json& preset);

/** Sets "url" and "values" of the first preset with the uuid, as
    presetObject writes them; its name, note and other keys stay as the
    document holds them. notFound when no preset has the uuid. */
Result updatePresetSound (nlohmann::json& root, const std::string& uuid, const std::string& url, const PlainValues& values);

/** Sets "name" and "note" of the first preset with the uuid. */
Result renamePreset (nlohmann::json& root, const std::string& uuid, const std::string& name, const std::string& note);

/** Removes every preset with the uuid. */
Result deletePreset (nlohmann::json& root, const std::string& uuid);

/** In each section, moves the first preset with the uuid to `position`
    (counted after its removal; below 0 is first, past the end is last). */
Result movePreset (nlohmann::json& root, const std::string& uuid, int position);

/** Sets the product object's "favorite" to the uuid. */
Result setFavourite (nlohmann::json& root, const std::string& uuid, std::string* problem);
} // namespace KilnPresetEdits

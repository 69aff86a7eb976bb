#pragma once

#include "model/presets/KilnPresetRecords.h"

#include <nlohmann/json.hpp>

#include <string>

/** The rules of a preset file's document: which presets it holds for this
    product, and the migration of the older layout.

    The root is an object whose keys are product codes; this product's
    presets are under "RQ4M" (the product object: "favorite", "sections"),
    and a file of the older layout holds them under the product number
    "0417". Reading is all or nothing: a document that breaks any rule
    contributes nothing at all.

    Where a rule visits "the elements" of a value it follows the JSON
    library's iteration: an array's elements, an object's values in key
    order, nothing for null, and any other value once, itself.

    Pure functions; any thread.
*/
namespace KilnPresetDocument
{
/** When the root holds the older key "0417" and no "RQ4M", sets "RQ4M" to a
    copy of it (the older key stays) and returns true; otherwise changes
    nothing and returns false. */
bool migrateOlderLayout (nlohmann::json& root);

/** Reads this product's presets from a document: sections in file order,
    each listed only when at least one of its presets is read; presets
    filtered by the main buses' channel counts; values converted to the
    normalised scale. Returns false with *problem set (completing a sentence
    after the file's name: "breaks a preset rule: ...") when the document
    breaks a rule; *contents is then empty. */
bool read (const nlohmann::json& root, int32_t isUser, KilnChannelCounts busChannels,
           KilnPresetFileContents* contents, std::string* problem);
} // namespace KilnPresetDocument

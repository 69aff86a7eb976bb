/*
 * Changes a parsed preset document in memory; reading and writing the file is left to the caller.
 * The public edits first migrate the older layout. They then either look presets up through
 * forEachPresetList, which skips malformed parts, or reach the first section through
 * firstSectionPresets, which creates what is missing and refuses other shapes. Migration and
 * creation can alter the root even when an edit ends as clash, refused or notFound, so a caller
 * should keep the document only when the result is changed.
 */
#include "model/presets/KilnPresetEdits.h"

#include "model/presets/KilnPresetDocument.h"
#include "product/KilnPluginInfo.h"

#include <algorithm>

namespace KilnPresetEdits
{
namespace
{
using json = nlohmann::json;

const std::string& productCode()
{
    return KilnPluginInfo::get().productCode;
}

/** The product object, created when missing or null; nullptr (with *problem)
    when the root or the product entry is something else. */
json* productObject (json& root, std::string* problem)
{
    if (! root.is_object())
    {
        *problem = "its root is not an object";
        return nullptr;
    }

    // The index operator inserts null for a missing key, so missing and null entries take the same
    // path.
    auto& product = root[productCode()];
    if (product.is_null())
        product = json::object();
    if (! product.is_object())
    {
        *problem = "its \"" + productCode() + "\" is not an object";
        return nullptr;
    }
    return &product;
}

/** The preset list of the first section, put right where nothing is lost;
    nullptr (with *problem) for a shape that cannot be written safely. */
json* firstSectionPresets (json& root, std::string* problem)
{
    // Each level is filled in before the next is entered. From an empty root object this builds
    // the product object, a "sections" array, the default section and its empty "presets" array.
    auto* product = productObject (root, problem);
    if (product == nullptr)
        return nullptr;

    auto& sections = (*product)["sections"];
    if (sections.is_null())
        sections = json::array();
    if (! sections.is_array())
    {
        *problem = "its \"sections\" is not an array";
        return nullptr;
    }
    if (sections.empty())
        sections.push_back (defaultSection());

    auto& first = sections.front();
    if (! first.is_object())
    {
        *problem = "its first section is not an object";
        return nullptr;
    }

    auto& presets = first["presets"];
    if (presets.is_null())
        presets = json::array();
    // Another kind of value is refused rather than replaced, because replacing it would discard
    // what the file holds.
    if (! presets.is_array())
    {
        *problem = "the \"presets\" of its first section is not an array";
        return nullptr;
    }
    return &presets;
}

bool hasText (const json& preset, const char* key, const std::string& text)
{
    if (! preset.is_object())
        return false;
    const auto member = preset.find (key);
    // A member of another kind counts as no match, so the reference is taken only from a string
    // and cannot throw.
    return member != preset.end() && member->is_string() && member->get_ref<const std::string&>() == text;
}

/** Calls visit (presets) for every readable preset list of the product:
    the "presets" arrays of the section objects of a "sections" array. */
template <typename Visit>
void forEachPresetList (json& root, Visit&& visit)
{
    if (! root.is_object())
        return;
    const auto product = root.find (productCode());
    if (product == root.end() || ! product->is_object())
        return;
    const auto sections = product->find ("sections");
    if (sections == product->end() || ! sections->is_array())
        return;

    // Unlike the reader, which rejects the whole document, this passes over malformed sections, so
    // presets in the other sections can still be edited.
    for (auto& section : *sections)
    {
        if (! section.is_object())
            continue;
        const auto presets = section.find ("presets");
        if (presets != section.end() && presets->is_array())
            visit (*presets);
    }
}

/** The first preset for which matches (preset) is true, or nullptr. */
template <typename Matches>
json* findFirstPreset (json& root, Matches&& matches)
{
    json* found = nullptr;
    // The visitor cannot stop the walk, so the null test keeps the first match. The pointer leads
    // into the root and is valid only until the list holding it changes.
    forEachPresetList (root, [&] (json& presets) {
        for (auto& preset : presets)
            if (found == nullptr && matches (preset))
                found = &preset;
    });
    return found;
}

/** The first preset with the uuid, or nullptr. */
json* findPreset (json& root, const std::string& uuid)
{
    return findFirstPreset (root, [&] (const json& preset) { return hasText (preset, "uuid", uuid); });
}

/** Whether a preset object has no uuid: no "uuid" key, or an empty text. */
bool hasNoUuid (const json& preset)
{
    // A "uuid" that is null or a number is neither case, so such a preset is not taken for one
    // without a uuid.
    const auto uuid = preset.find ("uuid");
    return uuid == preset.end() || (uuid->is_string() && uuid->get_ref<const std::string&>().empty());
}

/** The first preset with the name and no uuid, or nullptr. */
json* findPresetWithoutUuid (json& root, const std::string& name)
{
    return findFirstPreset (root, [&] (const json& preset) { return hasText (preset, "name", name) && hasNoUuid (preset); });
}

/** Puts the preset in the place of `found`, or at the end of the first
    section when nothing was found. */
Result putInPlaceOrAppend (json& root, json* found, const json& preset, std::string* problem)
{
    // The whole object is replaced, so members that the new preset lacks, such as "channels", are
    // lost.
    if (found != nullptr)
    {
        *found = preset;
        return Result::changed;
    }

    auto* presets = firstSectionPresets (root, problem);
    if (presets == nullptr)
        return Result::refused;
    presets->push_back (preset);
    return Result::changed;
}

json storedValues (const PlainValues& values)
{
    json stored = json::object();
    // Keys are the decimal indices that the reader looks up, so {0.5, 1} is stored as "0": 0.5 and
    // "1": 1. The library sorts keys as text, "10" before "2", which does not matter for lookup by
    // key.
    for (size_t i = 0; i < values.size(); ++i)
        stored[std::to_string (i)] = double (values[i]);
    return stored;
}

std::string uuidOf (const json& preset)
{
    const auto uuid = preset.find ("uuid");
    return uuid != preset.end() && uuid->is_string() ? uuid->get<std::string>() : std::string();
}
} // namespace

//==============================================================================
json presetObject (const std::string& name, const std::string& note, const std::string& url, const std::string& uuid,
                   const PlainValues& values)
{
    // The library makes an object of a braced list only when each element is a pair that starts
    // with a string; otherwise it becomes an array.
    return { { "name", name }, { "note", note }, { "url", url }, { "uuid", uuid }, { "values", storedValues (values) } };
}

json defaultSection()
{
    return { { "section", "User" }, { "about", "User presets. Hooray!\n" }, { "presets", json::array() } };
}

Result addPreset (json& root, const json& preset, std::string* problem)
{
    KilnPresetDocument::migrateOlderLayout (root);
    auto* presets = firstSectionPresets (root, problem);
    if (presets == nullptr)
        return Result::refused;

    const auto& name = preset.at ("name").get_ref<const std::string&>();
    // Names are compared exactly and only within the first section, where the preset would go; the
    // same name in a later section is no clash.
    if (std::any_of (presets->begin(), presets->end(), [&] (const json& other) { return hasText (other, "name", name); }))
    {
        *problem = "a preset named \"" + name + "\" exists already";
        return Result::clash;
    }

    presets->push_back (preset);
    return Result::changed;
}

Result replacePreset (json& root, const json& preset, std::string* problem)
{
    KilnPresetDocument::migrateOlderLayout (root);
    return putInPlaceOrAppend (root, findPreset (root, uuidOf (preset)), preset, problem);
}

Result replacePresetWithoutUuid (json& root, const json& preset, std::string* problem)
{
    KilnPresetDocument::migrateOlderLayout (root);
    const auto& name = preset.at ("name").get_ref<const std::string&>();
    // The new object brings its own uuid, so the replaced preset can be found by uuid from then
    // on.
    return putInPlaceOrAppend (root, findPresetWithoutUuid (root, name), preset, problem);
}

Result replaceExistingPreset (json& root, const json& preset)
{
    KilnPresetDocument::migrateOlderLayout (root);
    auto* found = findPreset (root, uuidOf (preset));
    // Nothing is appended here, in contrast to replacePreset.
    if (found == nullptr)
        return Result::notFound;
    *found = preset;
    return Result::changed;
}

Result updatePresetSound (json& root, const std::string& uuid, const std::string& url, const PlainValues& values)
{
    KilnPresetDocument::migrateOlderLayout (root);
    auto* found = findPreset (root, uuid);
    // Just the two members below are set on a match; the name, note and uuid stay as they are.
    if (found == nullptr)
        return Result::notFound;
    (*found)["url"] = url;
    (*found)["values"] = storedValues (values);
    return Result::changed;
}

Result renamePreset (json& root, const std::string& uuid, const std::string& name, const std::string& note)
{
    KilnPresetDocument::migrateOlderLayout (root);
    auto* found = findPreset (root, uuid);
    // The new name is not compared with those of other presets, in contrast to addPreset.
    if (found == nullptr)
        return Result::notFound;
    (*found)["name"] = name;
    (*found)["note"] = note;
    return Result::changed;
}

Result deletePreset (json& root, const std::string& uuid)
{
    KilnPresetDocument::migrateOlderLayout (root);
    bool removed = false;
    forEachPresetList (root, [&] (json& presets) {
        // Running backwards keeps the indices still to be visited valid after an erase. Duplicates
        // of the uuid are removed too, in each list.
        for (size_t i = presets.size(); i-- > 0;)
            if (hasText (presets[i], "uuid", uuid))
            {
                presets.erase (i);
                removed = true;
            }
    });
    return removed ? Result::changed : Result::notFound;
}

Result movePreset (json& root, const std::string& uuid, int position)
{
    KilnPresetDocument::migrateOlderLayout (root);
    bool moved = false;
    forEachPresetList (root, [&] (json& presets) {
        const auto found = std::find_if (presets.begin(), presets.end(),
                                         [&] (const json& preset) { return hasText (preset, "uuid", uuid); });
        if (found == presets.end())
            return;

        // The preset is moved out before its slot is erased, since erasing destroys the slot and
        // invalidates the iterator.
        auto preset = std::move (*found);
        presets.erase (found);
        // The place counts in the list without the preset: moving A to 2 in A, B, C, D gives B, C,
        // A, D. A negative position means the front, and one past the end means the end.
        const auto place = std::clamp<size_t> (size_t (std::max (position, 0)), 0, presets.size());
        presets.insert (presets.begin() + std::ptrdiff_t (place), std::move (preset));
        moved = true;
    });
    return moved ? Result::changed : Result::notFound;
}

Result setFavourite (json& root, const std::string& uuid, std::string* problem)
{
    KilnPresetDocument::migrateOlderLayout (root);
    // Only the product object is needed, so no section is created. The uuid is not looked up,
    // which lets it name a preset from another file.
    auto* product = productObject (root, problem);
    if (product == nullptr)
        return Result::refused;
    (*product)["favorite"] = uuid;
    return Result::changed;
}
} // namespace KilnPresetEdits

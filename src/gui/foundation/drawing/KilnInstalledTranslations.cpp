/*
 * Adds the lists of an optional file on disk to a drawing's document. mergeInstalledTranslations()
 * runs tryMerge() at most once per drawing: it reads the file, inflates and parses it, checks it
 * with isAcceptable(), builds a merged copy and publishes that in one store. The check must come
 * before the merge, because mergeLevel() relies on the shape it walks. One table of entry names
 * drives both, so they agree on the nesting depth. A refusal travels back as text and ends as a
 * warning.
 */
#include "gui/foundation/drawing/KilnInstalledTranslations.h"

#include "gui/foundation/drawing/KilnDrawingListCheck.h"
#include "gui/foundation/drawing/KilnGzipJson.h"
#include "product/KilnParameterIndex.h"

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace
{
using nlohmann::json;

/** How many index levels lie between an entry's name and its languages. */
struct EntryShape
{
    const char* name;
    int indexLevels; // 0: by language; 1: by parameter; 2: by parameter, then value
};

// A name in this table is checked and merged; any other is left out. With 2 levels, {"3": {"1":
// {"ko": list}}} reads as parameter 3, value 1, language ko.
constexpr std::array<EntryShape, 4> languageKeyedEntries { {
    { "clump-labels", 0 },
    { "clump-labels-adv", 0 },
    { "param-labels", 1 },
    { "param-string-translations", 2 },
} };

const EntryShape* findEntryShape (std::string_view name)
{
    for (const auto& shape : languageKeyedEntries)
        if (name == shape.name)
            return &shape;
    return nullptr;
}

bool isLanguageCode (std::string_view code)
{
    for (int id = 0; id < KilnLanguage::numLanguages; ++id)
        if (code == KilnLanguage::getLanguageCode (static_cast<KilnLanguage::Language> (id)))
            return true;
    return false;
}

/** A whole number written the way the drawing writes indices: decimal digits
    without a leading zero, at most `limit` - 1. */
bool isIndexKey (std::string_view key, long limit)
{
    // Six digits at most keep the value below 1,000,000, well inside a long. "03" is refused
    // because as a key it differs from "3" and would add a second entry instead of replacing the
    // first.
    if (key.empty() || key.size() > 6 || (key.size() > 1 && key.front() == '0'))
        return false;
    long value = 0;
    for (const char digit : key)
    {
        if (digit < '0' || digit > '9')
            return false;
        value = value * 10 + (digit - '0');
    }
    return value < limit;
}

/** Checks one level of an entry: `levelsLeft` index levels, then languages. */
bool isAcceptableLevel (const json& node, int levelsLeft, bool parameterLevel, std::string& whyNot)
{
    if (! node.is_object())
    {
        whyNot = "an entry is not an object";
        return false;
    }

    for (const auto& [key, value] : node.items())
    {
        if (levelsLeft > 0)
        {
            // Only the outermost level can be a parameter index; the recursive call passes false.
            // Six digits cannot reach the value limit of 1,000,000, so for values isIndexKey() in
            // effect tests the spelling alone.
            const long limit = parameterLevel ? static_cast<long> (KilnParam::count) : 1000000L;
            if (! isIndexKey (key, limit))
            {
                whyNot = "\"" + key + "\" is not a " + (parameterLevel ? "parameter" : "value") + " index";
                return false;
            }
            if (! isAcceptableLevel (value, levelsLeft - 1, false, whyNot))
                return false;
            continue;
        }

        if (! isLanguageCode (key))
        {
            whyNot = "\"" + key + "\" is not a language code";
            return false;
        }
        std::string fault;
        if (! KilnDrawingListCheck::isWellFormedList (value, &fault))
        {
            whyNot = "a list for \"" + key + "\" is malformed: " + fault;
            return false;
        }
    }
    return true;
}

/** Copies the lists of one level of the file into the same place in `target`. */
void mergeLevel (json& target, const json& source, int levelsLeft)
{
    // A missing key arrives as the null that operator[] has just inserted; any other non-object is
    // replaced too, since indexing it by a string would throw.
    if (! target.is_object())
        target = json::object();

    for (const auto& [key, value] : source.items())
    {
        if (levelsLeft > 0)
            mergeLevel (target[key], value, levelsLeft - 1);
        else
            target[key] = value; // lists are replaced whole
    }
}

void warn (const std::string& path, const char* reason) noexcept
{
    std::fprintf (stderr, "translations file %s ignored: %s\n", path.c_str(), reason);
}

void warnSkipped (const std::string& path, const std::string& name) noexcept
{
    std::fprintf (stderr, "translations file %s: \"%s\" skipped, not a language-keyed entry\n", path.c_str(),
                  name.c_str());
}

/** The file's bytes, or nothing (with the reason) when it cannot be read
    whole or is larger than allowed. */
std::optional<std::vector<char>> readBoundedFile (const std::filesystem::path& path, std::string& whyNot)
{
    std::error_code error;
    const auto size = std::filesystem::file_size (path, error);
    if (error)
    {
        whyNot = "its size cannot be read";
        return std::nullopt;
    }
    if (size > KilnInstalledTranslations::maxBytes)
    {
        whyNot = "larger than allowed";
        return std::nullopt;
    }

    std::ifstream stream (path, std::ios::binary);
    std::vector<char> bytes (static_cast<std::size_t> (size));
    // A file that shrank since its size was taken fails this read; one that grew gives only its
    // first `size` bytes, so the bound still holds.
    if (! stream || ! stream.read (bytes.data(), static_cast<std::streamsize> (bytes.size())))
    {
        whyNot = "it cannot be read";
        return std::nullopt;
    }
    return bytes;
}

bool fileExists (const std::string& path)
{
    std::error_code error;
    return ! path.empty() && std::filesystem::is_regular_file (path, error);
}

/** One merge attempt; returns the reason when the file is refused, or an
    empty text. */
std::string tryMerge (ForgeDrawingJSON& drawing)
{
    const auto& path = drawing.getTranslationsPath();
    std::string whyNot;
    const auto bytes = readBoundedFile (path, whyNot);
    if (! bytes)
        return whyNot;

    const auto file = KilnGzipJson::read (bytes->data(), bytes->size(), KilnInstalledTranslations::maxBytes, &whyNot);
    if (! file)
        return whyNot;
    if (! KilnInstalledTranslations::isAcceptable (*file, &whyNot))
        return whyNot;
    // Names are reported only after the whole file has passed, so a file refused by the check
    // gives no such lines.
    for (const auto& [name, entry] : file->items())
        if (findEntryShape (name) == nullptr)
            warnSkipped (path, name);

    const auto current = drawing.getDocument();
    // Merging into a null document would create one that holds translations and nothing else.
    // `current` also keeps the old document alive while it is copied below.
    if (! current->is_object())
        return "the drawing has no document to add to";

    drawing.publishDocument (std::make_shared<const json> (KilnInstalledTranslations::merged (*current, *file)));
    return {};
}
} // namespace

bool KilnInstalledTranslations::isAcceptable (const json& file, std::string* whyNot)
{
    std::string reason;
    const auto refuse = [&] (std::string text) {
        if (whyNot != nullptr)
            *whyNot = std::move (text);
        return false;
    };

    if (! file.is_object())
        return refuse ("not a JSON object");

    for (const auto& [name, entry] : file.items())
    {
        const auto* shape = findEntryShape (name);
        if (shape == nullptr)
            continue;
        // The prefix gives reasons such as: in "param-labels", "03" is not a parameter index.
        if (! isAcceptableLevel (entry, shape->indexLevels, true, reason))
            return refuse ("in \"" + name + "\", " + reason);
    }
    return true;
}

json KilnInstalledTranslations::merged (const json& document, const json& file)
{
    // Published documents are shared with readers, so the lists go into a deep copy.
    json result = document;
    for (const auto& [name, entry] : file.items())
        if (const auto* shape = findEntryShape (name))
            mergeLevel (result[name], entry, shape->indexLevels);
    return result;
}

ForgeDrawingJSON::Document KilnInstalledTranslations::documentFor (ForgeDrawingJSON& drawing, KilnLanguage::Language language)
{
    // The merge call returns only when the first attempt has finished, so the load below sees its
    // result. An English reader does not start a merge, but gets the merged document if one has
    // already happened.
    if (language != KilnLanguage::Language::English)
        mergeInstalledTranslations (drawing);
    return drawing.getDocument();
}

void mergeInstalledTranslations (ForgeDrawingJSON& drawing)
{
    // std::call_once leaves the flag unset when its callable throws, and a later call would then
    // try again. The exceptions are caught inside, so a failed attempt or a missing file also uses
    // up the one try: a file installed later is not seen by this drawing.
    std::call_once (drawing.translationsMerged, [&drawing]() noexcept {
        const auto& path = drawing.getTranslationsPath();
        try
        {
            if (! fileExists (path))
                return;
            if (const auto whyNot = tryMerge (drawing); ! whyNot.empty())
                warn (path, whyNot.c_str());
        }
        catch (const std::exception& failure)
        {
            warn (path, failure.what());
        }
        catch (...)
        {
            warn (path, "an unknown failure");
        }
    });
}

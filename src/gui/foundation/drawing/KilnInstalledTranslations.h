#pragma once

#include "gui/foundation/drawing/ForgeDrawingJSON.h"
#include "product/KilnLanguage.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

/** The translations installed next to the plug-in: a gzip-compressed JSON
    file with the drawing's own shape that adds the texts of further languages,
    for example {"clump-labels": {"ko": [elements]}} or
    {"param-labels": {"3": {"ko": [elements]}}}.

    The file comes from outside the plug-in and is merged on the thread of the
    first reader that needs another language than English (a render thread
    among them), so it is handled defensively: it is read only up to a size
    bound, inflated only up to a bound, must be a JSON object, its
    language-keyed entries ("clump-labels", "clump-labels-adv" by language;
    "param-labels" by parameter, then language; "param-string-translations" by
    parameter, value, then language) must name known language codes, and every
    list they add must read as an element list. A file that breaks any of these
    is refused whole: the document stays as it was and one line on stderr says
    why. Any other entry (such as "bg") is skipped with one line on stderr each
    and never reaches the document; the language entries beside it are merged.
    A missing file is not an error and says nothing. No exception leaves the
    merge.

    Lists the file holds replace the document's list for that language;
    everything else in the document, English included, stays.
*/
namespace KilnInstalledTranslations
{
/** The most bytes the file may have, and may inflate to. */
inline constexpr std::size_t maxBytes = std::size_t (8) << 20;

/** Whether `file` (parsed) has the shape of a translations file and every list
    in its language-keyed entries is well formed (other entries are not looked
    at); when not and `whyNot` is given, it receives why. */
bool isAcceptable (const nlohmann::json& file, std::string* whyNot = nullptr);

/** `document` with the lists of `file` (which must be acceptable) merged in. */
nlohmann::json merged (const nlohmann::json& document, const nlohmann::json& file);

/** The drawing's document for showing texts in `language`: for any language
    other than English the installed translations are merged first (once). */
ForgeDrawingJSON::Document documentFor (ForgeDrawingJSON& drawing, KilnLanguage::Language language);
} // namespace KilnInstalledTranslations

/** Merges the drawing's installed translations file into its document, at
    most once per drawing (its once flag); threads that arrive meanwhile wait
    for the first. */
void mergeInstalledTranslations (ForgeDrawingJSON& drawing);

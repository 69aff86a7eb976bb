#pragma once

#include "core/concurrency/LYRAtomicSharedPtr.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

/** The parsed window drawing: one JSON document of element lists (backgrounds,
    group captions, parameter labels and backgrounds, value texts), shared by
    every editor of the process while anyone holds it (getSharedDrawing()).

    The document is published through an atomic shared pointer
    (LYRAtomicSharedPtr) and never modified once published. A reader loads a
    snapshot and keeps using it for as long as it holds it; the only
    replacement is the one-time merge of the installed translations
    (mergeInstalledTranslations()), which publishes a merged copy. So readers on
    the message thread and on the render threads of several editors share the
    document without copying it, and each sees it either before the merge or
    after it, never in between.

    A document that did not inflate or parse is a null JSON value: every list
    reads as empty.

    @code
    auto drawing = getSharedDrawing();
    auto document = drawing->getDocument();
    const auto& captions = ForgeDrawingJSON::findList (*document, { "clump-labels-adv", "en" });
    @endcode

    Threads: any.
*/
class ForgeDrawingJSON
{
public:
    using Document = std::shared_ptr<const nlohmann::json>;

    /** Publishes `parsed`. `translationsFile` is where the installed
        translations are looked for (empty: nowhere). */
    ForgeDrawingJSON (nlohmann::json parsed, std::string translationsFile);

    ForgeDrawingJSON (const ForgeDrawingJSON&) = delete;
    ForgeDrawingJSON& operator= (const ForgeDrawingJSON&) = delete;

    /** The current document (an atomic load); never null. */
    Document getDocument() const { return document.load(); }

    /** Replaces the document (an atomic store); used by the translations merge
        only. A null pointer is ignored. */
    void publishDocument (Document replacement);

    /** The installed translations file this drawing merges. */
    const std::string& getTranslationsPath() const noexcept { return translationsPath; }

    /** The element list at `keys` below `document`, by the reading rule every
        reader follows: nothing is modified; a missing key, or a list that is
        neither an array, an object nor null, reads as an empty list (null). */
    static const nlohmann::json& findList (const nlohmann::json& document, std::initializer_list<std::string_view> keys);

    /** Set when the first merge attempt finishes: merged, no file, or a file
        that was refused. */
    std::once_flag translationsMerged;

private:
    LYRAtomicSharedPtr<const nlohmann::json> document;
    const std::string translationsPath;
};

/** What the layout layers hold: the shared drawing, shared in turn
    (getSharedDrawingData()). */
struct ForgeDrawingData
{
    std::shared_ptr<ForgeDrawingJSON> drawing;
};

/*
 * Keeps one parsed document behind an atomic pointer and finds lists in it by walking down one
 * object key at a time.
 */
#include "gui/foundation/drawing/ForgeDrawingJSON.h"

#include <utility>

ForgeDrawingJSON::ForgeDrawingJSON (nlohmann::json parsed, std::string translationsFile)
    : document (std::make_shared<const nlohmann::json> (std::move (parsed))),
      translationsPath (std::move (translationsFile))
{
}

void ForgeDrawingJSON::publishDocument (Document replacement)
{
    if (replacement != nullptr)
        document.store (std::move (replacement));
}

const nlohmann::json& ForgeDrawingJSON::findList (const nlohmann::json& document, std::initializer_list<std::string_view> keys)
{
    static const nlohmann::json emptyList;

    // The result points into `document` or at the static empty value, so the caller must keep its
    // snapshot alive while using it.
    const nlohmann::json* node = &document;
    for (const auto key : keys)
    {
        if (! node->is_object())
            return emptyList;
        const auto found = node->find (key);
        if (found == node->end())
            return emptyList;
        node = &*found;
    }

    const bool isList = node->is_array() || node->is_object() || node->is_null();
    return isList ? *node : emptyList;
}

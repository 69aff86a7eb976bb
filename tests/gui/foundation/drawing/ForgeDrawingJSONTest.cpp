// The drawing document holder: atomic snapshots, and the reading rule by
// which a missing key or a value of the wrong kind reads as an empty list.

#include "gui/foundation/drawing/ForgeDrawingJSON.h"
#include "gui/foundation/drawing/KilnGzipJson.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

namespace
{
// Under "param-bgs" sit three values that are not lists, a null, a text and a number, and "md5" is
// a text at the top level. The lookups below run into each of them.
const json sampleDocument = json::parse (R"({
    "bg": [ { "tag": "background" } ],
    "clump-labels": { "en": [ { "tag": "a" }, { "tag": "b" } ] },
    "param-labels": { "3": { "en": { "x": { "tag": "c" } } } },
    "param-bgs": { "3": null, "4": "text", "5": 7 },
    "md5": "0123"
})");
} // namespace

TEST (DrawingDocument, ListsAreFoundByTheirKeysWithoutChangingTheDocument)
{
    ForgeDrawingJSON drawing (sampleDocument, "");
    const auto document = drawing.getDocument();

    EXPECT_EQ (ForgeDrawingJSON::findList (*document, { "bg" }).size(), 1u);
    EXPECT_EQ (ForgeDrawingJSON::findList (*document, { "clump-labels", "en" }).size(), 2u);
    EXPECT_TRUE (ForgeDrawingJSON::findList (*document, { "param-labels", "3", "en" }).is_object())
        << "an object's values are a list too";

    // Each row fails in its own way: a key that is absent, a last value of the wrong kind, or a
    // step through something that is not an object, as with "md5" and "bg".
    const struct
    {
        const char* what;
        std::initializer_list<std::string_view> keys;
    } empties[] = {
        { "missing entry", { "bg-adv" } },
        { "missing language", { "clump-labels", "ko" } },
        { "missing parameter", { "param-labels", "27", "en" } },
        { "null list", { "param-bgs", "3" } },
        { "a text where a list belongs", { "param-bgs", "4" } },
        { "a number where a list belongs", { "param-bgs", "5" } },
        { "a text where an object belongs", { "md5", "en" } },
        { "below a list", { "bg", "0" } },
    };
    for (const auto& c : empties)
    {
        SCOPED_TRACE (c.what);
        const auto& list = ForgeDrawingJSON::findList (*document, c.keys);
        // The size alone would not be enough to go by: json reports size 1 for a text or a number,
        // so handing back the value itself would look like a list of one element.
        EXPECT_TRUE (list.is_null());
        EXPECT_EQ (list.size(), 0u);
    }
    EXPECT_EQ (*drawing.getDocument(), sampleDocument) << "lookups never add keys";
}

TEST (DrawingDocument, ADocumentThatDidNotParseReadsAsEmptyEverywhere)
{
    const std::string garbage = "not gzip at all";
    // The bytes do not inflate, so the parser returns a null json value. The holder still wraps it
    // in a document, which lets readers dereference the pointer without a check.
    ForgeDrawingJSON drawing (parseGzipJson (garbage.data(), garbage.size()), "");
    const auto document = drawing.getDocument();
    ASSERT_NE (document, nullptr);
    EXPECT_TRUE (document->is_null());
    // Both steps of the lookup start from a null value here, so neither the entry nor the language
    // exists.
    for (const char* entry : { "bg", "bg-adv", "clump-labels", "param-labels" })
        EXPECT_EQ (ForgeDrawingJSON::findList (*document, { entry, "en" }).size(), 0u) << entry;
}

TEST (DrawingDocument, APublishedSnapshotStaysAsItWasForItsHolder)
{
    ForgeDrawingJSON drawing (sampleDocument, "");
    // Holding this pointer keeps the first document alive after the holder moves on. Publishing
    // swaps the pointer and must not edit the json behind it.
    const auto before = drawing.getDocument();

    json changed = sampleDocument;
    changed["clump-labels"]["ko"] = json::array();
    drawing.publishDocument (std::make_shared<const json> (changed));
    // Comes after a real replacement, so the last check tells an ignored null from one that
    // emptied the holder or brought back the first document.
    drawing.publishDocument (nullptr);

    EXPECT_EQ (*before, sampleDocument);
    EXPECT_EQ (*drawing.getDocument(), changed) << "a null replacement is ignored";
}

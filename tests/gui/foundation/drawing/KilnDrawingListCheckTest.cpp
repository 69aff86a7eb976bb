// Which JSON values read as element lists of the drawing without error.

#include "gui/foundation/drawing/KilnDrawingListCheck.h"

#include <gtest/gtest.h>

using nlohmann::json;

TEST (DrawingListCheck, WellFormedListsPass)
{
    // A null passes because a missing key reads as null, and an object passes because its values
    // count as the elements. Points may have two or three numbers, and keys the check does not
    // know are ignored.
    const char* lists[] = {
        "null",
        "[]",
        "{}",
        R"([{"default": {"fill": ["f", 4294440951]}, "sk_pts": [[0, 0], [1, 2, 9]], "sk_verbs": [0, 1],
            "bounds": [0, 0, 1, 2], "tag": "x"}])",
        R"({"a": {"default": {"fill": ["g", [[1, [0, 0]], [2, [5, 5]]]], "stroke": [4278190080, 2],
                               "dash": [[2, 1], 0], "shadow": [4, 0.3, [0, 0, 391, 380], 4278190080]},
                  "dark": {"fill": ["none"]}, "shake": [3, 1], "blur": [2], "hideIfParametersVisible": [3, 5]}})",
        R"([{"default": {}, "unknown": "ignored"}])",
    };
    for (const char* text : lists)
    {
        // Declared inside the loop so that a reason left by one list cannot show up in the message
        // for the next.
        std::string whyNot;
        EXPECT_TRUE (KilnDrawingListCheck::isWellFormedList (json::parse (text), &whyNot)) << text << ": " << whyNot;
    }
}

TEST (DrawingListCheck, ListsTheParserWouldStumbleOnFail)
{
    // Most entries are a small step away from a form that passes above. A "g" fill with one stop
    // fails where two pass, a point of one number fails where two pass, and "bounds" needs its
    // fourth number.
    const char* lists[] = {
        R"("text")",
        R"(3)",
        R"([3])",
        R"([{"default": []}])",
        R"([{"dark": "x"}])",
        R"([{"default": {"fill": "f"}}])",
        R"([{"default": {"fill": [1, 2]}}])",
        R"([{"default": {"fill": ["f", "red"]}}])",
        R"([{"default": {"fill": ["f"]}}])",
        R"([{"default": {"fill": ["g", [[1, [0, 0]]]]}}])",
        R"([{"default": {"fill": ["g", [[1, [0]], [2, [5, 5]]]]}}])",
        R"([{"default": {"stroke": [1]}}])",
        R"([{"default": {"dash": [2, 0]}}])",
        R"([{"default": {"dash": [["2"], 0]}}])",
        R"([{"default": {"shadow": [4, 0.3, [0, 0, 1], 0]}}])",
        R"([{"sk_pts": [[1]]}])",
        R"([{"sk_pts": [1, 2]}])",
        R"([{"sk_verbs": ["move"]}])",
        R"([{"bounds": [0, 0, 1]}])",
        R"([{"shake": [3]}])",
        R"([{"blur": []}])",
        R"([{"hideIfParametersVisible": 3}])",
    };
    for (const char* text : lists)
    {
        std::string whyNot;
        // The text itself must be valid JSON, since json::parse throws on anything else and the
        // check would never be reached.
        EXPECT_FALSE (KilnDrawingListCheck::isWellFormedList (json::parse (text), &whyNot)) << text;
        // A refusal must come with a reason, because a caller can only report what it finds in
        // this string.
        EXPECT_FALSE (whyNot.empty()) << text;
    }
}

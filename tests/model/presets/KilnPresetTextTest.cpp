/*
 * Checks the text form of a preset document in both directions. Writing is compared byte for byte
 * with one document that holds the awkward cases: number keys, floats, quotes and control
 * characters. Parsing is run over a table of texts, each either accepted or refused with a problem
 * whose beginning is fixed.
 */
#include "model/presets/KilnPresetText.h"

#include <gtest/gtest.h>

using json = nlohmann::json;

TEST (KilnPresetText, WritesTheWrittenFormByteForByte)
{
    json values = json::object();
    // A float widened to double keeps its exact value, so 0.1f is written with all the digits that
    // tell it from the double 0.1.
    values["0"] = static_cast<double> (1.0f);
    values["10"] = static_cast<double> (0.1f);
    values["2"] = static_cast<double> (250.0f);
    const json document = { { "RQ4M",
                              { { "sections",
                                  { { { "section", "Sé \"q\"" },
                                      { "presets", { { { "values", values }, { "name", "a\tb\x01" } } } } } } } } } };

    // Keys come out sorted as text, not in the order given: "name" before "values", and "10"
    // before "2". Lines end in CR LF with none after the last brace, whole numbers keep ".0", and
    // é stays as UTF-8 while the control character is escaped.
    const std::string expected = "{\r\n"
                                 "    \"RQ4M\": {\r\n"
                                 "        \"sections\": [\r\n"
                                 "            {\r\n"
                                 "                \"presets\": [\r\n"
                                 "                    {\r\n"
                                 "                        \"name\": \"a\\tb\\u0001\",\r\n"
                                 "                        \"values\": {\r\n"
                                 "                            \"0\": 1.0,\r\n"
                                 "                            \"10\": 0.10000000149011612,\r\n"
                                 "                            \"2\": 250.0\r\n"
                                 "                        }\r\n"
                                 "                    }\r\n"
                                 "                ],\r\n"
                                 "                \"section\": \"Sé \\\"q\\\"\"\r\n"
                                 "            }\r\n"
                                 "        ]\r\n"
                                 "    }\r\n"
                                 "}";
    EXPECT_EQ (KilnPresetText::written (document), expected);
}

TEST (KilnPresetText, RefusesTextsThatAreNotAPresetDocument)
{
    const auto nested = [] (int depth) { return std::string (size_t (depth), '[') + std::string (size_t (depth), ']'); };
    // The object is a level too, so depth 32 is one object around 31 arrays.
    const auto nestedInObject = [&] (int depth) { return "{\"a\": " + nested (depth - 1) + "}"; };

    struct Case
    {
        std::string text;
        const char* problem; // the start of the expected problem; empty: accepted
    };
    // The limit is tested on both sides, 32 and 33 levels, and with 100000, which must end in the
    // same problem. Brackets inside a string do not count as levels.
    const Case cases[] = {
        { "{}", "" },
        { " {\"RQ4M\": {}} \r\n", "" },
        { "\xEF\xBB\xBF{}", "" }, // a byte-order mark
        { nestedInObject (KilnPresetText::maxNestingDepth), "" },
        { nestedInObject (KilnPresetText::maxNestingDepth + 1), "is nested deeper than 32 levels" },
        { nestedInObject (100000), "is nested deeper than 32 levels" },
        { "{\"a\": \"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"}", "" }, // brackets inside a text
        { "[]", "does not hold a JSON object" },
        { "\"RQ4M\"", "does not hold a JSON object" },
        { "{} {}", "is not valid JSON" },
        { "{} x", "is not valid JSON" },
        { "{/* note */}", "is not valid JSON" },
        { "{\"a\": 1,}", "is not valid JSON" },
        { "{\"a\": \"\xff\"}", "is not UTF-8" },
        { "{\"a\": \"\xC0\xAF\"}", "is not UTF-8" },     // an overlong form
        { "{\"a\": \"\xED\xA0\x80\"}", "is not UTF-8" }, // a surrogate
        { "{\"a\": \"\xF4\x90\x80\x80\"}", "is not UTF-8" },
        { "{\"a\": \"\xE2\x82\"}", "is not UTF-8" }, // cut short
    };
    for (const auto& c : cases)
    {
        // New for each row, so no problem text is carried over from an earlier one.
        json root;
        std::string problem;
        const bool parsed = KilnPresetText::parse (c.text, &root, &problem);
        // Decides acceptance; the text is cut to 60 characters because one row is about 200000
        // long.
        EXPECT_EQ (parsed, std::string (c.problem).empty()) << c.text.substr (0, 60) << ": " << problem;
        // rfind from position 0 means "starts with". For accepted rows the empty text always
        // matches, so the check above is the one that counts.
        EXPECT_EQ (problem.rfind (c.problem, 0), 0u) << c.text.substr (0, 60) << ": " << problem;
    }
}

// Reading gzip-compressed JSON from memory: whole documents only, a bound on
// the inflated size, and a null value for anything that does not inflate or
// parse.

#include "gui/foundation/drawing/KilnGzipJson.h"

#include "support/GzipFixture.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;
using swivel_test::gzipped;

TEST (GzipJson, ReadsADocumentBackWhole)
{
    const json document = { { "bg", json::array ({ { { "tag", "background" } } }) }, { "md5", "0" } };
    // The packed bytes may contain zeros, so the size is always passed along with the pointer.
    const auto packed = gzipped (document.dump());
    EXPECT_EQ (parseGzipJson (packed.data(), packed.size()), document);
}

TEST (GzipJson, AnythingThatDoesNotInflateAndParseGivesNull)
{
    const std::string valid = gzipped (R"({"a": [1, 2, 3]})");
    std::string damaged = valid;
    // XOR with a nonzero value changes the byte whatever it was, so the damage does not depend on
    // what the compressor wrote there.
    damaged[damaged.size() / 2] = static_cast<char> (damaged[damaged.size() / 2] ^ 0x55);
    std::string badChecksum = valid;
    // A gzip stream ends with a four-byte checksum and a four-byte length, so the sixth byte from
    // the end belongs to the checksum. The data still inflates and only the comparison fails.
    badChecksum[badChecksum.size() - 6] = static_cast<char> (badChecksum[badChecksum.size() - 6] ^ 1);

    // The cuts fall in different places: ten bytes are just the fixed gzip header, dropping nine
    // loses the trailer and the last byte of data, and dropping two leaves the data whole but the
    // trailer short.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        { "no bytes", "" },
        { "not gzip", R"({"a": 1})" },
        { "header only", valid.substr (0, 10) },
        { "truncated", valid.substr (0, valid.size() - 9) },
        { "trailer cut", valid.substr (0, valid.size() - 2) },
        { "damaged data", damaged },
        { "wrong checksum", badChecksum },
        { "inflates to nothing", gzipped ("") },
        { "not JSON", gzipped ("{\"a\": ") },
        { "JSON with a comment", gzipped ("{\"a\": 1 /* note */}") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_TRUE (parseGzipJson (c.bytes.data(), c.bytes.size()).is_null());
        std::string whyNot;
        // Runs the same bytes through the call that reports a reason, so both ways of reading must
        // refuse the same input.
        EXPECT_FALSE (KilnGzipJson::read (c.bytes.data(), c.bytes.size(), KilnGzipJson::unbounded, &whyNot));
        EXPECT_FALSE (whyNot.empty());
    }
    EXPECT_TRUE (parseGzipJson (nullptr, 0).is_null());
}

TEST (GzipJson, TheBoundStopsInflationOfALargerText)
{
    // The text is 100002 characters long, two brackets around 100000 spaces. A bound of 100001
    // must therefore refuse it and a bound of 100002 must let it through.
    const std::string text = std::string ("[").append (100000, ' ').append ("]");
    const auto packed = gzipped (text);
    ASSERT_LT (packed.size(), 1000u) << "a small file that inflates a lot";

    std::string whyNot;
    EXPECT_FALSE (KilnGzipJson::inflate (packed.data(), packed.size(), text.size() - 1, &whyNot));
    EXPECT_EQ (whyNot, "inflates beyond the size allowed");
    EXPECT_EQ (KilnGzipJson::inflate (packed.data(), packed.size(), text.size()), text) << "exactly at the bound";
}

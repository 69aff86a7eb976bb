/*
 * Feeds valid and broken UTF-8 to the text helpers and compares their results byte for byte.
 * Cleaning and decoding share one rule, a replacement character for each bad byte, but treat NUL
 * differently: cleaning replaces it, while decoding reports it as code point 0. The last test
 * converts offsets between UTF-8 bytes and UTF-16 units.
 */
#include "platform/skia/text/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
struct Utf8Case
{
    std::string name;
    std::string input;
    std::string expected;
};

const std::string fffd = "\xEF\xBF\xBD";
} // namespace

TEST (Utf8TextTest, InvalidSequencesBecomeReplacementCharacters)
{
    // Replacement goes by byte and not by sequence. The surrogate ED A0 80 is three bytes long and
    // gives three replacements, and F4 90 80 80, which would be U+110000, gives four.
    const std::vector<Utf8Case> cases = {
        { "valid text stays", "ab\xC3\xA9\xE2\x9C\x94\xF0\x9F\x98\x80", "ab\xC3\xA9\xE2\x9C\x94\xF0\x9F\x98\x80" },
        { "stray continuation byte", "a\x80z", "a" + fffd + "z" },
        { "lead byte without its continuation", "a\xE2\x9Cz", "a" + fffd + fffd + "z" },
        { "overlong slash", "\xC0\xAF", fffd + fffd },
        { "surrogate", "\xED\xA0\x80", fffd + fffd + fffd },
        { "above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd },
        { "bytes never used", "\xFF\xFE", fffd + fffd },
        { "NUL", std::string ("a\0b", 3), "a" + fffd + "b" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (sklayer::validUtf8 (c.input.data(), c.input.size()), c.expected) << c.name;

    // A sequence cut by the length is not read past it.
    const char cut[3] = { 'a', '\xE2', '\x9C' };
    // With a length of 2 the byte 9C is out of reach, so there is one replacement and not two.
    EXPECT_EQ (sklayer::validUtf8 (cut, 2), "a" + fffd);
    EXPECT_EQ (sklayer::validUtf8 (nullptr, 5), "");
}

TEST (Utf8TextTest, CharactersAreDecodedWithTheirBytesEachBadByteOneReplacement)
{
    // The explicit length keeps the NUL inside the string. It also takes in the literal's
    // terminator as an eleventh byte, which is why 10 are decoded below.
    const std::string text ("a\xC3\xA9\xE2\x9C\0\xEF\xBF\xBDz", 11);
    // Code point, first byte and byte count. The count tells a real U+FFFD in the text (3 bytes)
    // from one that stands for a bad byte (1).
    const std::vector<std::tuple<char32_t, size_t, size_t>> expected {
        { U'a', 0, 1 },
        { 0xE9, 1, 2 },
        { 0xFFFD, 3, 1 },
        { 0xFFFD, 4, 1 },
        { 0, 5, 1 },
        { 0xFFFD, 6, 3 },
        { U'z', 9, 1 },
    };
    std::vector<std::tuple<char32_t, size_t, size_t>> decoded;
    for (const auto& c : sklayer::decodeUtf8 (text.data(), 10))
        decoded.emplace_back (c.codePoint, c.start, c.size);
    EXPECT_EQ (decoded, expected);
    EXPECT_TRUE (sklayer::decodeUtf8 (nullptr, 4).empty());
}

TEST (Utf8TextTest, OffsetsConvertBetweenBytesAndUtf16Units)
{
    // a (1 byte, 1 unit), é (2, 1), grinning face (4 bytes, 2 units), z.
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80z";
    // The characters start at bytes 0, 1, 3 and 7 and at units 0, 1, 2 and 4. Offsets past the end
    // are held to the lengths, 8 bytes and 5 units.
    const sklayer::Utf16Index index (text);
    EXPECT_EQ (index.utf16Length(), 5u);
    EXPECT_EQ (index.toUtf16 (0), 0u);
    EXPECT_EQ (index.toUtf16 (1), 1u);
    EXPECT_EQ (index.toUtf16 (2), 1u) << "inside a character: its start";
    EXPECT_EQ (index.toUtf16 (3), 2u);
    EXPECT_EQ (index.toUtf16 (7), 4u);
    EXPECT_EQ (index.toUtf16 (99), 5u);
    EXPECT_EQ (index.toUtf8 (2), 3u);
    EXPECT_EQ (index.toUtf8 (3), 3u) << "second half of a surrogate pair: the character's start";
    EXPECT_EQ (index.toUtf8 (4), 7u);
    EXPECT_EQ (index.toUtf8 (99), 8u);
}

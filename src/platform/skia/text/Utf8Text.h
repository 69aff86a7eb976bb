#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sklayer
{
/** The text as valid UTF-8: each byte that does not start or continue a
    valid sequence (overlong forms, surrogates and values above U+10FFFF
    included), and each NUL, becomes U+FFFD. Reads exactly `length` bytes;
    null text is empty. */
std::string validUtf8 (const char* text, size_t length);

/** A character of a UTF-8 text and where its bytes lie. */
struct Utf8Character
{
    char32_t codePoint;
    size_t start, size;
};

/** The characters of a UTF-8 text, read as validUtf8 reads it except that
    NUL stays U+0000: each byte that does not start or continue a valid
    sequence is one U+FFFD of one byte. Reads exactly `length` bytes; null
    text has none. */
std::vector<Utf8Character> decodeUtf8 (const char* text, size_t length);

/** Offsets in a valid UTF-8 text converted between bytes and UTF-16 code
    units (the units the paragraph interface counts in). */
class Utf16Index
{
public:
    explicit Utf16Index (std::string_view validText);

    size_t utf16Length() const { return unitStarts.size() - 1; }
    size_t utf8Length() const { return unitStarts.back(); }

    /** The UTF-16 offset of a byte offset; a byte inside a character counts
        as that character's start. Clamped to the text's end. */
    size_t toUtf16 (size_t byteOffset) const;

    /** The byte offset of a UTF-16 offset; the second unit of a surrogate
        pair counts as its character's start. Clamped to the text's end. */
    size_t toUtf8 (size_t utf16Offset) const;

private:
    std::vector<uint32_t> unitStarts;      ///< byte offset of each UTF-16 unit, then the length
    std::vector<uint32_t> unitsBeforeByte; ///< UTF-16 offset of each byte's character, then the total
};
} // namespace sklayer

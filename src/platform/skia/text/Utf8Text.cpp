/*
 * Decodes UTF-8 strictly and maps offsets between UTF-8 and UTF-16. One decoder judges each
 * sequence: validUtf8 and decodeUtf8 visit its results through forEachCharacter, while Utf16Index
 * runs it directly to fill two lookup tables. The index relies on text that is already valid, such
 * as validUtf8 returns.
 */
#include "platform/skia/text/Utf8Text.h"

#include <algorithm>

namespace sklayer
{
namespace
{
constexpr char32_t replacementCharacter = 0xFFFD;

// Expects a code point that UTF-8 can hold and does not check it. U+FFFD takes the three-byte
// branch and gives EF BF BD.
void appendUtf8 (std::string& out, char32_t c)
{
    if (c < 0x80)
        out += char (c);
    else if (c < 0x800)
    {
        out += char (0xC0 | (c >> 6));
        out += char (0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += char (0xE0 | (c >> 12));
        out += char (0x80 | ((c >> 6) & 0x3F));
        out += char (0x80 | (c & 0x3F));
    }
    else
    {
        out += char (0xF0 | (c >> 18));
        out += char (0x80 | ((c >> 12) & 0x3F));
        out += char (0x80 | ((c >> 6) & 0x3F));
        out += char (0x80 | (c & 0x3F));
    }
}

/** Decodes the sequence at text[i] (i < length): the code point and its
    length, or 0 length when the sequence is not valid. */
size_t decode (const unsigned char* text, size_t length, size_t i, char32_t& c)
{
    const unsigned char lead = text[i];
    size_t size = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        c = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        size = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        size = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        size = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return 0;

    // Since i is below length, the subtraction cannot wrap.
    if (length - i < size)
        return 0;
    for (size_t k = 1; k < size; ++k)
    {
        if ((text[i + k] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (text[i + k] & 0x3F);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80. E2 82 AC gives
    // 0x20AC and size 3. On failure c may hold a partial value, so callers must go by the size.
    return c < minimum || c > 0x10FFFF || surrogate ? 0 : size;
}

/** Calls visit (start, size, c) for each character of the text in turn; a
    byte that does not start a valid sequence comes with size 0. */
template <typename Visit>
void forEachCharacter (const char* text, size_t length, Visit&& visit)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text);
    for (size_t i = 0; i < length;)
    {
        char32_t c = 0;
        const size_t size = decode (bytes, length, i, c);
        visit (i, size, c);
        // A bad byte is stepped over alone, so E2 41 yields one invalid byte and then the letter
        // A.
        i += std::max<size_t> (size, 1);
    }
}
} // namespace

std::string validUtf8 (const char* text, size_t length)
{
    std::string out;
    if (text == nullptr)
        return out;
    out.reserve (length);
    forEachCharacter (text, length, [&out, text] (size_t start, size_t size, char32_t c) {
        if (size == 0 || c == 0)
            appendUtf8 (out, replacementCharacter);
        else
            out.append (text + start, size);
    });
    return out;
}

std::vector<Utf8Character> decodeUtf8 (const char* text, size_t length)
{
    std::vector<Utf8Character> characters;
    if (text == nullptr)
        return characters;
    characters.reserve (length);
    forEachCharacter (text, length, [&characters] (size_t start, size_t size, char32_t c) {
        characters.push_back (size == 0 ? Utf8Character { replacementCharacter, start, 1 } : Utf8Character { c, start, size });
    });
    return characters;
}

// For "a" followed by U+1F600, unitStarts becomes 0, 1, 1, 5 and unitsBeforeByte 0, 1, 1, 1, 1, 3.
// Offsets are stored in 32 bits, so the text must be shorter than 4 GiB.
Utf16Index::Utf16Index (std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text.data());
    unitsBeforeByte.reserve (text.size() + 1);
    uint32_t units = 0;
    for (size_t i = 0; i < text.size();)
    {
        char32_t c = 0;
        const size_t size = std::max<size_t> (1, decode (bytes, text.size(), i, c));
        const uint32_t unitCount = c >= 0x10000 ? 2 : 1;
        for (uint32_t u = 0; u < unitCount; ++u)
            unitStarts.push_back (uint32_t (i));
        for (size_t k = 0; k < size && i + k < text.size(); ++k)
            unitsBeforeByte.push_back (units);
        units += unitCount;
        i += size;
    }
    // The closing entries make the text's end a valid offset and keep both tables non-empty, so
    // size() - 1 in the lookups cannot wrap.
    unitStarts.push_back (uint32_t (text.size()));
    unitsBeforeByte.push_back (units);
}

size_t Utf16Index::toUtf16 (size_t byteOffset) const
{
    return unitsBeforeByte[std::min (byteOffset, unitsBeforeByte.size() - 1)];
}

size_t Utf16Index::toUtf8 (size_t utf16Offset) const
{
    return unitStarts[std::min (utf16Offset, unitStarts.size() - 1)];
}
} // namespace sklayer

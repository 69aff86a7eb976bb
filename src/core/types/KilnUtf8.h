#pragma once

#include <cstddef>
#include <string>

/** Well-formed UTF-8: no overlong forms, no surrogates, nothing above
    U+10FFFF, no sequence cut short. Pure functions; any thread. */
namespace KilnUtf8
{
/** The length of the UTF-8 sequence starting at text[i], or 0 when it is not
    well formed. */
inline size_t sequenceLength (const std::string& text, size_t i)
{
    const auto byte = [&] (size_t k) { return static_cast<unsigned char> (text[k]); };
    const unsigned char lead = byte (i);

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf; // the allowed range of the second byte

    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;  // no overlong forms
        high = lead == 0xed ? 0x9f : 0xbf; // no surrogates
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf; // nothing above U+10FFFF
    }
    else
        return 0;

    if (i + length > text.size() || byte (i + 1) < low || byte (i + 1) > high)
        return 0;

    for (size_t k = 2; k < length; ++k)
        if (byte (i + k) < 0x80 || byte (i + k) > 0xbf)
            return 0;

    return length;
}

/** True when the whole text is well-formed UTF-8. */
inline bool isValid (const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        const auto length = sequenceLength (text, i);

        if (length == 0)
            return false;

        i += length;
    }

    return true;
}
} // namespace KilnUtf8

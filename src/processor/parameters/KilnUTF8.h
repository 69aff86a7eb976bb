#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>

/** A JUCE string from UTF-8 text of any length, embedded zeros included. The
    plain C++ parts of the program hand texts over as UTF-8 std::strings. */
inline juce::String juceStringFromUTF8 (std::string_view text)
{
    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

/** A JUCE string from Latin-1 text (each byte one code point), as the
    parameter table keeps display names: converted once to UTF-8, since JUCE
    reads a plain char pointer as ASCII only. A null pointer gives an empty
    string. */
inline juce::String juceStringFromLatin1 (const char* text)
{
    std::string utf8;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c)
    {
        const auto byte = static_cast<unsigned char> (*c);
        if (byte < 0x80)
        {
            utf8 += static_cast<char> (byte);
            continue;
        }
        utf8 += static_cast<char> (0xC0 | (byte >> 6));
        utf8 += static_cast<char> (0x80 | (byte & 0x3F));
    }
    return juceStringFromUTF8 (utf8);
}

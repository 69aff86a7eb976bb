#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

/** A JUCE string from UTF-8 text of any length, embedded zeros included. The
    plain C++ parts of the program hand texts over as UTF-8 std::strings. */
inline juce::String juceStringFromUTF8 (std::string_view text)
{
    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

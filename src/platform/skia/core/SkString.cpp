/*
 * Copies text into an owned string, taking a null pointer as empty text.
 */
#include "platform/skia/core/SkString.h"

#include <cstring>

SkString::SkString (const char* text) : bytes (text != nullptr ? text : "")
{
}

SkString::SkString (const char* text, size_t length) : bytes (text != nullptr ? std::string (text, length) : std::string())
{
}

SkString::SkString (std::string_view text) : bytes (text)
{
}

SkString::SkString (const std::string& text) : bytes (text)
{
}

bool SkString::equals (const char* text) const
{
    // The text ends at its first zero byte, so a string containing zeros never matches.
    return text != nullptr ? bytes == text : bytes.empty();
}

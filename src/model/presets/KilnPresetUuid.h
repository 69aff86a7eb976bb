#pragma once

#include <string>

/** A new preset identifier: a random version-4 uuid as 36 characters, five
    groups of 8, 4, 4, 4 and 12 lower-case hexadecimal digits joined by "-",
    with the version nibble 4 and the variant bits 1 then 0.

    The 122 random bits of every uuid come afresh from the system's random
    source (getrandom), so instances in different processes never share a
    sequence. Returns an empty string when the system gives no random bytes.
    Any thread. */
std::string makeRandomPresetUuid();

/** True when the text has the form makeRandomPresetUuid gives. */
bool isRandomPresetUuid (const std::string& text);

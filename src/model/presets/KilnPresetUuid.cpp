/*
 * Makes version-4 uuids for presets and recognises texts of that form. makeRandomPresetUuid draws
 * 16 random bytes, stamps the fixed bits into two of them and prints them as hexadecimal.
 * isRandomPresetUuid checks the same layout, and both take the dash places from isDashPosition.
 */
#include "model/presets/KilnPresetUuid.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace
{
constexpr std::array<size_t, 4> dashPositions { 8, 13, 18, 23 };
constexpr size_t uuidLength = 36;

bool fillWithRandomBytes (std::array<uint8_t, 16>& bytes)
{
    size_t filled = 0;
    while (filled < bytes.size())
    {
        const auto got = ::getrandom (bytes.data() + filled, bytes.size() - filled, 0);
        // A signal can interrupt the call before it delivers anything, so the loop asks again. A
        // short read only advances `filled`, and the next call requests the rest.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        filled += size_t (got);
    }
    return true;
}

bool isDashPosition (size_t position)
{
    for (const auto dash : dashPositions)
        if (position == dash)
            return true;
    return false;
}
} // namespace

std::string makeRandomPresetUuid()
{
    std::array<uint8_t, 16> bytes {};
    if (! fillWithRandomBytes (bytes))
        return {};

    bytes[6] = uint8_t ((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = uint8_t ((bytes[8] & 0x3f) | 0x80); // variant: bits 1 then 0

    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve (uuidLength);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        // The length counts dashes already written: four bytes give 8 characters, so a dash
        // precedes the fifth byte.
        if (isDashPosition (text.size()))
            text += '-';
        text += hexDigits[bytes[i] >> 4];
        text += hexDigits[bytes[i] & 0x0f];
    }
    return text;
}

bool isRandomPresetUuid (const std::string& text)
{
    if (text.size() != uuidLength)
        return false;

    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (isDashPosition (i) ? c != '-' : ! ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    // Character 19 is the high digit of bytes[8]; its top bits 1 and 0 leave 8, 9, a or b.
    const char variant = text[19];
    return text[14] == '4' && (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

#include "platform/system/KilnSystemText.h"

#include "platform/files/BoundedFileRead.h"

#include <cstdint>

namespace KilnSystemText
{
namespace
{
/** The length of the UTF-8 sequence starting at `text[index]`, or 0 when none starts there. */
size_t utf8SequenceLength (const std::string& text, size_t index)
{
    const auto lead = static_cast<unsigned char> (text[index]);
    size_t length = 0;
    uint32_t codePoint = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2, codePoint = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, codePoint = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, codePoint = lead & 0x07;
    else
        return 0;
    if (index + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char> (text[index + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    constexpr uint32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest[length] || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

bool isControl (unsigned char byte) { return byte < 0x20 || byte == 0x7F; }
} // namespace

std::string readFile (const std::filesystem::path& root, const std::string& relativePath, long bound)
{
    auto read = BoundedFileRead::of (root / relativePath, bound);
    return read.status == BoundedFileRead::Status::loaded ? std::move (read.text) : std::string();
}

bool isUtf8 (const std::string& text)
{
    for (size_t index = 0; index < text.size();)
    {
        const size_t length = utf8SequenceLength (text, index);
        if (length == 0)
            return false;
        index += length;
    }
    return true;
}

std::string clean (const std::string& text)
{
    if (! isUtf8 (text))
        return {};
    std::string result;
    bool pendingSpace = false;
    for (size_t index = 0; index < text.size();)
    {
        const size_t length = utf8SequenceLength (text, index);
        const auto lead = static_cast<unsigned char> (text[index]);
        index += length;
        if (length == 1 && (lead == ' ' || isControl (lead)))
        {
            pendingSpace = ! result.empty();
            continue;
        }
        const size_t separator = pendingSpace ? 1 : 0;
        if (result.size() + separator + length > maxBytes)
            break;
        result.append (separator, ' ');
        result.append (text, index - length, length);
        pendingSpace = false;
    }
    return result;
}

std::string readLine (const std::filesystem::path& root, const std::string& relativePath)
{
    return clean (readFile (root, relativePath));
}
} // namespace KilnSystemText

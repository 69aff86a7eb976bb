/*
 * Reads bounded files and turns their text into a single short line. clean walks whole UTF-8
 * characters, holding back each gap until another character follows it.
 */
#include "platform/system/KilnSystemText.h"

#include "core/types/KilnUtf8.h"
#include "platform/files/BoundedFileRead.h"

namespace KilnSystemText
{
namespace
{
bool isControl (unsigned char byte) { return byte < 0x20 || byte == 0x7F; }
} // namespace

std::string readFile (const std::filesystem::path& root, const std::string& relativePath, long bound)
{
    auto read = BoundedFileRead::of (root / relativePath, bound);
    return read.status == BoundedFileRead::Status::loaded ? std::move (read.text) : std::string();
}

std::string clean (const std::string& text)
{
    // Checked first, since the loop steps by sequence lengths and relies on well-formed text.
    if (! KilnUtf8::isValid (text))
        return {};
    std::string result;
    bool pendingSpace = false;
    for (size_t index = 0; index < text.size();)
    {
        const size_t length = KilnUtf8::sequenceLength (text, index);
        const auto lead = static_cast<unsigned char> (text[index]);
        index += length;
        if (length == 1 && (lead == ' ' || isControl (lead)))
        {
            // A gap before any output is forgotten, and one at the end is never written, which
            // trims both ends.
            pendingSpace = ! result.empty();
            continue;
        }
        const size_t separator = pendingSpace ? 1 : 0;
        // The held-back space counts too: at 158 bytes, a space and a two-byte character would
        // make 161, so the text ends at 158.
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

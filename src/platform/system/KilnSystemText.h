#pragma once

#include <filesystem>
#include <string>

/** Short texts read from the system's description files, made safe to show.

    A text is read from a file under a root folder (the real system's "/" or
    a test's fixture tree) with a bound on its size; a missing, unreadable or
    oversized file gives an empty text. A text that is not valid UTF-8 is
    dropped whole; control characters become spaces; runs of spaces collapse
    and the ends are trimmed; the result is at most maxBytes long (cut at a
    character boundary).

    Any thread; takes no lock.
*/
namespace KilnSystemText
{
/** Largest file read, in bytes. */
constexpr long maxFileBytes = 65536;

/** Longest text kept, in bytes. */
constexpr size_t maxBytes = 160;

/** The file's bytes when it exists and holds at most `bound` bytes; otherwise empty. */
std::string readFile (const std::filesystem::path& root, const std::string& relativePath, long bound = maxFileBytes);

/** The text made safe to show (see above); empty for text that is not UTF-8. */
std::string clean (const std::string& text);

/** clean (readFile (root, relativePath)). */
std::string readLine (const std::filesystem::path& root, const std::string& relativePath);
} // namespace KilnSystemText

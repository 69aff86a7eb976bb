/*
 * Turns the name of the global C++ locale into a BCP 47 tag once, in the constructor's initialiser
 * list, so a later change of locale leaves an existing iterator's language as it was.
 */
#include "platform/skia/shaper/StdLanguageRunIterator.h"

#include <algorithm>
#include <cctype>
#include <locale>

namespace sklayer
{
std::string languageTagOfLocaleName (const std::string& localeName)
{
    // language[_territory][.codeset][@modifier]
    std::string tag = localeName.substr (0, localeName.find_first_of (".@"));
    if (tag.empty() || tag == "C" || tag == "POSIX")
        return {};
    const bool plain = std::all_of (tag.begin(), tag.end(), [] (char c) { return std::isalnum (static_cast<unsigned char> (c)) || c == '_' || c == '-'; });
    const size_t languageLength = tag.find_first_of ("_-");
    const size_t letters = languageLength == std::string::npos ? tag.size() : languageLength;
    const bool alphabetic = std::all_of (tag.begin(), tag.begin() + long (std::min (letters, tag.size())),
                                         [] (char c) { return std::isalpha (static_cast<unsigned char> (c)) != 0; });
    // The name of a mixed locale, such as "LC_CTYPE=en_US.UTF-8;...", is cut to "LC_CTYPE=en_US",
    // whose "LC" would pass as a two-letter language; the '=' is what rejects it.
    if (! plain || ! alphabetic || letters < 2 || letters > 3)
        return {};
    std::replace (tag.begin(), tag.end(), '_', '-');
    return tag;
}

StdLanguageRunIterator::StdLanguageRunIterator (const char*, size_t utf8Bytes) : length (utf8Bytes),
                                                                                 language (languageTagOfLocaleName (std::locale().name()))
{
}
} // namespace sklayer

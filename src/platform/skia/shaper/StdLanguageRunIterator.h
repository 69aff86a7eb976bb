#pragma once

#include "platform/skia/shaper/SkShaper.h"

#include <string>

namespace sklayer
{
/** The BCP 47 tag of a POSIX locale name ("de_CH.UTF-8@euro" gives
    "de-CH"); empty for "C", "POSIX" and names that are no language. */
std::string languageTagOfLocaleName (const std::string& localeName);

/** One run over the whole text in the language of the global C++ locale
    (see languageTagOfLocaleName), read when the iterator is made. */
class StdLanguageRunIterator final : public SkShaper::LanguageRunIterator
{
public:
    StdLanguageRunIterator (const char* utf8, size_t utf8Bytes);

    void consume() override { consumed = true; }
    size_t endOfCurrentRun() const override { return consumed ? length : 0; }
    bool atEnd() const override { return consumed || length == 0; }
    const char* currentLanguage() const override { return language.c_str(); }

private:
    size_t length;
    std::string language;
    bool consumed = false;
};
} // namespace sklayer

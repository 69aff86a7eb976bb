/*
 * Prints one double through a caller's printf format while the calling thread is switched to the
 * "C" locale, then puts the thread's former locale back. The text goes into a stack buffer first
 * and is printed a second time, into a string of the exact size, only when it did not fit.
 */
#include "processor/parameters/KilnNumberFormat.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace
{
/** The "C" locale, made once; null if the C library could not make it. */
locale_t classicLocale()
{
    static const locale_t locale = newlocale (LC_ALL_MASK, "C", static_cast<locale_t> (nullptr));
    return locale;
}

/** Switches the calling thread (only) to the "C" locale for its scope. */
class ScopedClassicLocale
{
public:
    ScopedClassicLocale() : previous (classicLocale() != nullptr ? uselocale (classicLocale()) : nullptr) {}

    ~ScopedClassicLocale()
    {
        // Null means the "C" locale was not installed, so there is nothing to put back.
        if (previous != nullptr)
            uselocale (previous);
    }

    ScopedClassicLocale (const ScopedClassicLocale&) = delete;
    ScopedClassicLocale& operator= (const ScopedClassicLocale&) = delete;

private:
    locale_t previous;
};

int printInto (char* buffer, std::size_t size, const std::string& format, double value)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return std::snprintf (buffer, size, format.c_str(), value);
#pragma GCC diagnostic pop
}
} // namespace

std::string kilnFormatNumber (const std::string& format, double value)
{
    const ScopedClassicLocale classic;

    char small[64];
    const int length = printInto (small, sizeof (small), format, value);
    if (length < 0)
        return {};
    // snprintf reports the length without the terminator: 63 characters fit the 64 bytes, 64 were
    // cut.
    if (static_cast<std::size_t> (length) < sizeof (small))
        return std::string (small, static_cast<std::size_t> (length));

    // The extra byte holds snprintf's terminator and is dropped by the resize: 70 characters need
    // 71.
    std::string text (static_cast<std::size_t> (length) + 1, '\0');
    printInto (text.data(), text.size(), format, value);
    text.resize (static_cast<std::size_t> (length));
    return text;
}

/*
 * Accepts an address only if it starts with the https scheme and has something between that and
 * the first '/', '?' or '#', then copies it byte by byte and escapes what may not stand as it is.
 * Nothing is decoded, so sequences that are already escaped pass through and are not escaped
 * twice.
 */
#include "WebAddress.h"

#include <cctype>

namespace
{
constexpr std::string_view httpsScheme = "https://";
constexpr std::string_view unescapedPunctuation = "-._~:/?#[]@!$&'()*+,;=";

bool isUnescapedAddressByte (unsigned char byte)
{
    return std::isalnum (byte) != 0 || unescapedPunctuation.find (static_cast<char> (byte)) != std::string_view::npos;
}

bool isHexDigit (char c)
{
    return std::isxdigit (static_cast<unsigned char> (c)) != 0;
}

bool startsWithHttpsScheme (std::string_view address)
{
    if (address.size() < httpsScheme.size())
        return false;

    for (size_t i = 0; i < httpsScheme.size(); ++i)
        if (std::tolower (static_cast<unsigned char> (address[i])) != httpsScheme[i])
            return false;

    return true;
}

bool hasHost (std::string_view address)
{
    // Relies on the scheme test having passed: substr throws when its start lies past the end.
    const auto rest = address.substr (httpsScheme.size());
    const auto hostEnd = rest.find_first_of ("/?#");
    return ! rest.substr (0, hostEnd).empty();
}

void appendPercentEncoded (std::string& out, unsigned char byte)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 0x0f];
}
} // namespace

std::optional<std::string> webAddressForBrowser (std::string_view address)
{
    if (! startsWithHttpsScheme (address) || ! hasHost (address))
        return std::nullopt;

    std::string encoded;
    encoded.reserve (address.size());

    for (size_t i = 0; i < address.size(); ++i)
    {
        const auto byte = static_cast<unsigned char> (address[i]);
        // In "%2F" the '%' stays and the digits pass as ordinary characters; the '%' ending "100%"
        // becomes "%25". The length test precedes the two reads it protects.
        const bool isEscapeSequence = byte == '%' && i + 2 < address.size() && isHexDigit (address[i + 1])
                                      && isHexDigit (address[i + 2]);

        if (isUnescapedAddressByte (byte) || isEscapeSequence)
            encoded += static_cast<char> (byte);
        else
            appendPercentEncoded (encoded, byte);
    }

    return encoded;
}

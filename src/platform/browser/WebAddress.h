#pragma once

#include <optional>
#include <string>
#include <string_view>

/** The text handed to the browser for an address, or nothing when the
    address is not one the browser may be asked to open.

    Only absolute `https:` addresses with a host are accepted (the scheme is
    matched without regard to case). Every byte outside the characters an
    address may carry unescaped (letters, digits and `-._~:/?#[]@!$&'()*+,;=`)
    is percent-encoded, and a `%` stays only where two hexadecimal digits
    follow it, so spaces, quotes, backticks, control characters and non-ASCII
    bytes never reach another program as they are. */
std::optional<std::string> webAddressForBrowser (std::string_view address);

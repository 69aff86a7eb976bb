#pragma once

#include <string>

/** Prints one number with a printf-style format ("%1.0f", "+%0.1f", "%0.2f"),
    always with "." as the decimal point, whatever locale the host process has
    set: value texts must read the same everywhere and parse back with the
    host-text parser, which only knows ".".

    `format` must hold exactly one conversion that takes a double (any other
    "%" must be written "%%"); the formats come from the product's parameter
    table. Any thread; allocates the result.
*/
std::string kilnFormatNumber (const std::string& format, double value);

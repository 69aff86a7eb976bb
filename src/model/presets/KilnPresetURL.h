#pragma once

#include "product/KilnParameterTable.h"

#include <array>
#include <string>
#include <string_view>

/** The preset URL: the product's web page address, "/", the version text and
    a query of the parameters that differ from their defaults, as short
    identifier and plain value, for copying, sharing and pasting settings.

    @code
    KilnPresetURL::ParameterValues values = defaults;      // 28 plain values
    values[KilnParam::MasterPan] = 20.0f;
    auto url = KilnPresetURL::encode (values);             // ".../3.15.0?mp=20"
    auto reading = KilnPresetURL::read ("x?lpa:50/mp:-20"); // every parameter's plain value
    @endcode

    Writing: parameters 1 to 27 in index order (never the power switch), one
    "key=value" pair each, joined by "&" after a "?"; no query at all when
    every value is its default. A value is written in the general number
    format with six significant digits and "." as decimal point, whatever
    the locale.

    Reading takes any text and looks only at the query: the text between the
    first "?" and a second one (a "?" inside double quotes does not count).
    The query is read twice, as "key=value" pairs joined by "&" and as
    "key:value" segments joined by "/"; of several values for one parameter
    the last read wins. Keys are the parameters' short identifiers, exact and
    case-sensitive; other keys are ignored. A value is its leading number
    (0 when it has none); a value that is not finite as a float ("nan",
    "inf", 1e39) makes its pair count as absent, and a finite one is limited
    to the parameter's range. Every parameter no pair names takes its
    default, the power switch too. Time and memory grow linearly with the
    text; nothing in it reaches a path, a process or the browser.

    Pure functions: any thread; they allocate, never throw but for
    std::bad_alloc. */
namespace KilnPresetURL
{
/** Plain values by parameter index. */
using ParameterValues = std::array<float, kilnNumParameters>;

/** What read found: every parameter's plain value (finite and within its
    range) and whether a pair of the text named it. */
struct Reading
{
    ParameterValues plainValues {};
    std::array<bool, kilnNumParameters> named {};
};

/** The 28 default plain values. */
ParameterValues defaultValues();

/** The web page address, "/" and the version text: the URL without query. */
std::string address();

/** "?" and the pairs of the parameters that differ from their defaults, or
    an empty text when none does. A NaN value counts as different. */
std::string encodeQuery (const ParameterValues& values);

/** address() followed by encodeQuery (values). */
std::string encode (const ParameterValues& values);

/** A value as written in the query: six significant digits, trailing zeros
    and point removed, exponent form below 1e-4 and from 1e6 ("1.23457e+06"). */
std::string formatValue (double value);

/** The values a text sets, by the reading rules above. */
Reading read (std::string_view text);
} // namespace KilnPresetURL

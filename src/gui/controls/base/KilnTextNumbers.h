#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/** Numbers read out of typed text (UTF-8) the way juce::String reads them,
    in plain C++, so that the typed-value parser runs and tests without JUCE.
    Only the ASCII digits count as digits, as in JUCE.

    Pure functions: any thread, no throw.
*/

/** The number the text starts with, as juce::String::getDoubleValue reads
    it: leading blanks skipped, an optional sign, "nan" and "inf" in any case,
    ASCII digits with at most one point, and an exponent; at most 18
    significant digits are kept, the others only raise the exponent.
    Text that does not start with a number gives 0. */
double kilnLeadingNumber (std::string_view text);

/** The integer formed by the ASCII digits at the end of the text, negative
    when a minus sign stands right before them, as
    juce::String::getTrailingIntValue reads it; 0 without trailing digits.
    Saturates at 10^15 in magnitude. */
int64_t kilnTrailingInteger (std::string_view text);

/** The text split at every `separator` outside quotes, as
    juce::StringArray::addTokens splits it: a `quote` character opens a quoted
    run that the next one closes. Empty tokens are kept (so "1/" gives "1"
    and ""); empty text gives no token. The tokens point into `text`. */
std::vector<std::string_view> kilnSplitTokens (std::string_view text, char separator, char quote);

#pragma once

#include <optional>
#include <string_view>

/** Checks a saved state's text before anything is built from it.

    The host hands back whatever its project file holds. JUCE's XML parser
    descends one call per nesting level (so does freeing the parsed tree), and
    its number reading accepts "nan", "inf" and numbers far beyond a float.
    These checks keep such texts away from both: a document nested deeper than
    a real state can be is not parsed, and a parameter value is taken only when
    it is a plain finite number a float can hold.

    Plain C++; any thread; no allocation.
*/
namespace KilnSavedStateText
{
/** How deep a saved state's XML may nest (the real document is 2 levels deep). */
constexpr int maximumNestingDepth = 16;

/** True when the XML text's elements nest at most `maximumDepth` deep and the
    text holds nothing this reader cannot follow. Tags, quoted attribute values,
    comments, processing instructions and CDATA sections are followed;
    declarations (<!DOCTYPE ...>, which never occur in a state) and unterminated
    constructs make it false, as does a depth beyond the limit. */
bool nestingWithin (std::string_view xmlText, int maximumDepth) noexcept;

/** The float of a value text: a decimal or scientific number, optionally
    surrounded by blanks, whose value is finite and within the float range.
    "nan", "inf", "1e999", "3.5e38" (beyond a float), "0.5x", "" and " " give
    nothing. */
std::optional<float> finiteFloatOf (std::string_view text) noexcept;
} // namespace KilnSavedStateText

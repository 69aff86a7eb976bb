/*
 * Scans XML text without building a tree, and converts attribute text to a float. The depth check
 * is a loop with a counter, not a recursion, so deep nesting costs no stack: it jumps from one '<'
 * to the next, classifies what starts there and moves past its end. The number conversion parses
 * as double and narrows to float only after the range checks.
 */
#include "processor/state/KilnSavedStateText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace KilnSavedStateText
{
namespace
{
constexpr auto npos = std::string_view::npos;

/** Position just after `terminator` searched from `from`, or npos. */
std::size_t after (std::string_view text, std::size_t from, std::string_view terminator) noexcept
{
    const auto found = text.find (terminator, from);
    return found == npos ? npos : found + terminator.size();
}

/** Position just after the '>' that ends the tag opened at `from` (quoted
    values skipped), or npos; `selfClosing` tells whether it ended with "/>". */
std::size_t endOfTag (std::string_view text, std::size_t from, bool& selfClosing) noexcept
{
    for (auto i = from; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '"' || c == '\'')
        {
            // Searches for the same kind of quote that opened the value, so a '>' inside it, as in
            // b="x>y", does not end the tag.
            const auto closingQuote = text.find (c, i + 1);
            if (closingQuote == npos)
                return npos;
            i = closingQuote;
        }
        else if (c == '<')
        {
            return npos; // not a tag this reader can follow
        }
        else if (c == '>')
        {
            selfClosing = i > from && text[i - 1] == '/';
            return i + 1;
        }
    }
    return npos;
}

bool isBlank (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed (std::string_view text) noexcept
{
    while (! text.empty() && isBlank (text.front()))
        text.remove_prefix (1);
    while (! text.empty() && isBlank (text.back()))
        text.remove_suffix (1);
    return text;
}
} // namespace

bool nestingWithin (std::string_view text, int maximumDepth) noexcept
{
    int depth = 0;
    std::size_t position = text.find ('<');

    while (position != npos)
    {
        // Comments and CDATA sections are tested before the bare "<!" they also begin with; the
        // other way round they would be refused as declarations.
        const auto rest = text.substr (position);
        std::size_t next = npos;

        if (rest.starts_with ("<!--"))
            next = after (text, position + 4, "-->");
        else if (rest.starts_with ("<![CDATA["))
            next = after (text, position + 9, "]]>");
        else if (rest.starts_with ("<!"))
            return false;
        else if (rest.starts_with ("<?"))
            next = after (text, position + 2, "?>");
        else if (rest.starts_with ("</"))
        {
            if (--depth < 0)
                return false;
            next = after (text, position + 2, ">");
        }
        else
        {
            // Counted before the tag's end is known, so a self-closing element is measured at its
            // own level too: with a limit of 2, one on the third level is refused.
            if (++depth > maximumDepth)
                return false;
            bool selfClosing = false;
            next = endOfTag (text, position + 1, selfClosing);
            if (selfClosing)
                --depth;
        }

        if (next == npos)
            return false;
        position = text.find ('<', next);
    }
    return true;
}

std::optional<float> finiteFloatOf (std::string_view text) noexcept
{
    const auto number = trimmed (text);
    if (number.empty())
        return std::nullopt;

    double value = 0.0;
    const auto* end = number.data() + number.size();
    // from_chars stops at the first character it cannot use: "0.5x" yields 0.5 with stop at the x,
    // so stop must equal end. It skips no leading blanks, hence the trimming, and accepts "inf"
    // and "nan", hence the isfinite test.
    const auto [stop, error] = std::from_chars (number.data(), end, value);
    if (error != std::errc() || stop != end || ! std::isfinite (value))
        return std::nullopt;

    // Converting a double beyond the float range to float is undefined.
    if (std::abs (value) > static_cast<double> (std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float> (value);
}
} // namespace KilnSavedStateText

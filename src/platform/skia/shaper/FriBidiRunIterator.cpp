/*
 * Turns a text into runs of equal bidi level. The text is decoded to code points, fribidi resolves
 * a level for each one, and the levels are stored against byte offsets in a RunList, which the
 * iterator's methods then step through.
 */
#include "platform/skia/shaper/FriBidiRunIterator.h"

#include "platform/skia/text/Utf8Text.h"

#include <fribidi.h>

#include <limits>
#include <vector>

namespace sklayer
{
namespace
{
FriBidiParType paragraphTypeOf (uint8_t level)
{
    // The two special values are tested before the parity, since 0xFF is odd and would otherwise
    // force right-to-left. Of other levels just the parity counts: 3 gives right-to-left, 2
    // left-to-right.
    if (level == 0xFE)
        return FRIBIDI_PAR_WLTR;
    if (level == 0xFF)
        return FRIBIDI_PAR_WRTL;
    return (level & 1) != 0 ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
}
} // namespace

std::unique_ptr<FriBidiRunIterator> FriBidiRunIterator::make (const char* utf8, size_t utf8Bytes, uint8_t paragraphLevel)
{
    const auto characters = decodeUtf8 (utf8, utf8Bytes);
    std::unique_ptr<FriBidiRunIterator> iterator (new FriBidiRunIterator());
    if (characters.empty())
        return iterator;
    if (characters.size() > size_t (std::numeric_limits<FriBidiStrIndex>::max()))
        return nullptr;

    const auto length = FriBidiStrIndex (characters.size());
    std::vector<FriBidiChar> text;
    text.reserve (characters.size());
    for (const auto& c : characters)
        text.push_back (FriBidiChar (c.codePoint));
    std::vector<FriBidiCharType> types (characters.size());
    std::vector<FriBidiBracketType> brackets (characters.size());
    std::vector<FriBidiLevel> levels (characters.size());
    fribidi_get_bidi_types (text.data(), length, types.data());
    fribidi_get_bracket_types (text.data(), length, types.data(), brackets.data());
    FriBidiParType direction = paragraphTypeOf (paragraphLevel);
    // This also replaces a weak direction with the resolved one, which the line step below needs.
    // A result of 0 means failure.
    if (fribidi_get_par_embedding_levels_ex (types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        return nullptr;
    // The whole text is one line: its trailing white space takes the paragraph's level.
    if (fribidi_reorder_line (0, types.data(), length, 0, direction, levels.data(), nullptr, nullptr) == 0)
        return nullptr;

    // Equal neighbours merge in add(): levels 0, 0, 1, 1 for two Latin and two Hebrew letters give
    // runs ending at bytes 2 and 6.
    for (size_t i = 0; i < characters.size(); ++i)
        iterator->runs.add (characters[i].start + characters[i].size, uint8_t (levels[i]));
    return iterator;
}
} // namespace sklayer

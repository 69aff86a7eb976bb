/*
 * Decides which text may stand in a control's entry and whether a choice needs more than one
 * digit. The patterns accept unfinished values too, such as "-" or "1.", because the text is
 * checked after each typed character and not just at the end.
 */
#include "gui/controls/base/KilnTextEntryRules.h"

#include <algorithm>
#include <array>
#include <regex>

namespace
{
/** The pattern of a kind, or none (kinds 0 and 2). */
const std::regex* patternOfKind (int32_t textEntryKind, bool tempoSyncable)
{
    constexpr auto syntax = std::regex::ECMAScript;
    // Compiled once, on the first call, and then shared; the language makes this initialisation
    // thread-safe.
    static const std::regex number (R"(^\-?\d*\.?\d*[Kk]?$)", syntax);
    static const std::regex tempoNumber (R"(^\-?\d*[\.\/]?\d*[KkTtDd]?$)", syntax);
    static const std::regex numberOrNote (R"(^\-?\d*\.?\d*[Kk]?$|^[A-Ga-g][#b]?\-?\d*$)", syntax);
    static const std::regex ratio (R"(^\d*\/?\d*$)", syntax);

    switch (textEntryKind)
    {
        case KilnTextEntry::number: return tempoSyncable ? &tempoNumber : &number;
        case KilnTextEntry::numberOrNote: return &numberOrNote;
        case KilnTextEntry::ratio: return &ratio;
        default: return nullptr;
    }
}
} // namespace

bool isTempoSyncableDescriptor (const KilnParameterInfo& descriptor)
{
    return descriptor.displayKind == KilnDisplayKind::milliseconds || descriptor.displayKind == KilnDisplayKind::tempoSyncable
           || (descriptor.displayKind == KilnDisplayKind::frequency && descriptor.displayVariant != 1);
}

bool acceptsTypedText (int32_t textEntryKind, bool tempoSyncable, std::string_view candidate)
{
    // A kind without a pattern gives null, and the candidate is refused.
    const auto* pattern = patternOfKind (textEntryKind, tempoSyncable);
    return pattern != nullptr && candidate.size() <= KilnTextEntry::maxLength
           && std::regex_match (candidate.begin(), candidate.end(), *pattern);
}

bool takesSeveralDigits (const KilnParameterInfo& descriptor)
{
    const auto& excluded = descriptor.excludedValues;
    if (! excluded.empty())
    {
        // position is one more than the index it tests: 12 flags are tested at indices 11, 10 and
        // 9. With nine flags or fewer the loop does not run and one digit is enough.
        for (std::size_t position = excluded.size(); position > 9; --position)
            if (! excluded[position - 1])
                return true;
        return false;
    }

    constexpr std::array<int32_t, 11> continuous { 1, 3, 7, 11, 14, 17, 18, 24, 25, 26, 27 };
    return std::find (continuous.begin(), continuous.end(), descriptor.index) != continuous.end();
}

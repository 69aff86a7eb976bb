#include "gui/controls/base/KilnTypedValueParser.h"

#include "gui/controls/base/KilnTextEntryRules.h"
#include "gui/controls/base/KilnTextNumbers.h"
#include "gui/controls/stepping/KilnSnapping.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace
{
constexpr double absurdTypedMagnitude = 1.0e9;
constexpr double semitoneRatio = 1.0594630943592953;
constexpr double tripletFactor = 0.6666666666666666;
constexpr double dottedFactor = 1.5;
constexpr double wholeNotesToSecondsPerBeat = 240.0; // four beats of 60 s
constexpr int highestNote = 143;

bool isUsableTypedNumber (double value)
{
    return std::isfinite (value) && std::abs (value) < absurdTypedMagnitude;
}

bool hasAsciiDigit (std::string_view text)
{
    return std::any_of (text.begin(), text.end(), [] (char c) { return c >= '0' && c <= '9'; });
}

bool lastIsAtSecond (std::string_view text, char c)
{
    return text.rfind (c) == 1;
}

char lowerAscii (char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char> (c - 'A' + 'a') : c;
}

/** The MIDI note of a note letter (octave 4), or nothing for another character. */
std::optional<int> noteOfLetter (char letter)
{
    switch (lowerAscii (letter))
    {
        case 'c': return 60;
        case 'd': return 62;
        case 'e': return 64;
        case 'f': return 65;
        case 'g': return 67;
        case 'a': return 69;
        case 'b': return 71;
        default: return std::nullopt;
    }
}

/** The frequency in Hz of a note name that starts with a note letter. */
std::optional<double> noteFrequency (std::string_view text, int letterNote)
{
    int note = letterNote;
    if (lastIsAtSecond (text, '#'))
        note += 1;
    if (lastIsAtSecond (text, 'b'))
        note -= 1;

    if (hasAsciiDigit (text))
    {
        const auto octave = kilnTrailingInteger (text);
        if (octave >= -1 && octave <= 10)
        {
            note += 12 * static_cast<int> (octave) - 48;
            if (note < 0 || note > highestNote)
                return std::nullopt;
        }
    }
    return 440.0 * std::pow (semitoneRatio, note - 69);
}

/** A ratio "a/b", as a note length when the control is tempo-syncable and
    the host's tempo is known; a text of another number of parts is its
    leading number. A side without a digit ("/4", "1/") is missing: no value. */
std::optional<double> ratioValue (std::string_view text, const KilnParameterInfo& descriptor, const LYRChecked<double>& hostTempo)
{
    const auto parts = kilnSplitTokens (text, '/', '"');
    if (parts.size() != 2)
        return kilnLeadingNumber (text);
    if (! hasAsciiDigit (parts[0]) || ! hasAsciiDigit (parts[1]))
        return std::nullopt;

    const double divisor = kilnLeadingNumber (parts[1]);
    if (! (divisor > 0.0))
        return std::nullopt;
    double ratio = kilnLeadingNumber (parts[0]) / divisor;

    const bool tempoKnown = isTempoSyncableDescriptor (descriptor) && hostTempo.isValid() && hostTempo.get() != 0.0;
    if (! tempoKnown)
        return ratio;

    const char suffix = parts[1].empty() ? '\0' : lowerAscii (parts[1].back());
    if (suffix == 't')
        ratio *= tripletFactor;
    else if (suffix == 'd')
        ratio *= dottedFactor;

    // Milliseconds, Hz or seconds by the parameter's display kind.
    const double seconds = ratio * wholeNotesToSecondsPerBeat / hostTempo.get();
    switch (descriptor.displayKind)
    {
        case KilnDisplayKind::milliseconds: return seconds * 1000.0;
        case KilnDisplayKind::frequency: return seconds > 0.0 ? std::optional<double> (1.0 / seconds) : std::nullopt;
        default: return seconds;
    }
}

/** The number a typed text of kinds 1, 3 and 4 stands for, before the value list. */
std::optional<double> typedNumber (std::string_view text, const KilnParameterInfo& descriptor, const LYRChecked<double>& hostTempo)
{
    const auto& patterns = descriptor.textEntryPatterns;
    for (std::size_t index = 0; index < patterns.size(); ++index)
        if (std::regex_match (text.begin(), text.end(), patterns[index]))
            return static_cast<double> (index);

    if (const auto letterNote = noteOfLetter (text.front()))
        return noteFrequency (text, *letterNote);
    if (! hasAsciiDigit (text))
        return std::nullopt;
    if (text.find ('/') != std::string_view::npos)
        return ratioValue (text, descriptor, hostTempo);
    if (const auto thousands = text.find_first_of ("kK"); thousands != std::string_view::npos)
        return kilnLeadingNumber (text.substr (0, thousands)) * 1000.0;
    return kilnLeadingNumber (text);
}

/** The value the descriptor's list of step values gives a typed number: the
    index of the nearest listed value (the lower one on a tie), the range's
    ends outside the list. */
float pickFromValueList (const KilnParameterInfo& descriptor, float typed)
{
    const auto& values = descriptor.textEntryValues;
    if (values.empty())
        return typed;
    if (typed < values.front())
        return descriptor.minValue;
    if (typed > values.back())
        return descriptor.maxValue;

    const auto above = std::lower_bound (values.begin(), values.end(), typed);
    auto nearest = above;
    if (*above != typed && typed - *(above - 1) <= *above - typed)
        nearest = above - 1;
    return static_cast<float> (nearest - values.begin());
}

/** The choice a typed position picks: the position's value when the
    parameter takes it, else the nearest one it takes by whole steps within
    the range (the upper one on a tie). */
std::optional<float> typedPosition (std::string_view text, const KilnParameterInfo& descriptor, const KilnValueAcceptor& isValueEnabled)
{
    const double typed = kilnLeadingNumber (text);
    if (! isUsableTypedNumber (typed))
        return std::nullopt;

    const auto index = static_cast<uint32_t> (descriptor.index);
    const float position = snapPlainValue (index, KilnGranularity::fine, typed - 1.0 > 0.0 ? static_cast<float> (typed - 1.0) : 0.0f);
    if (! isValueEnabled || isValueEnabled (position))
        return position;

    const auto bounds = snapBoundsFor (index);
    std::optional<float> below, above;
    const auto stepsDown = static_cast<int> (std::ceil (position - bounds.lower));
    for (int step = 1; step <= stepsDown && ! below; ++step)
        if (isValueEnabled (position - static_cast<float> (step)))
            below = position - static_cast<float> (step);
    const auto stepsUp = static_cast<int> (std::ceil (bounds.upper - position));
    for (int step = 1; step <= stepsUp && ! above; ++step)
        if (isValueEnabled (position + static_cast<float> (step)))
            above = position + static_cast<float> (step);

    if (below && above)
        return position - *below < *above - position ? below : above;
    return below ? below : above;
}
} // namespace

std::optional<float> parseTypedValue (std::string_view text, int32_t textEntryKind, const KilnParameterInfo& descriptor,
                                      const LYRChecked<double>& hostTempo, const KilnValueAcceptor& isValueEnabled)
{
    if (text.empty() || text.size() > KilnTextEntry::maxLength)
        return std::nullopt;

    switch (textEntryKind)
    {
        case KilnTextEntry::choiceByDigits: return typedPosition (text, descriptor, isValueEnabled);
        case KilnTextEntry::number:
        case KilnTextEntry::numberOrNote:
        case KilnTextEntry::ratio: break;
        default: return std::nullopt;
    }

    const auto typed = typedNumber (text, descriptor, hostTempo);
    if (! typed || ! isUsableTypedNumber (*typed))
        return std::nullopt;
    return pickFromValueList (descriptor, static_cast<float> (*typed));
}

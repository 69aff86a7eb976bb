#pragma once

#include "product/KilnParameterInfo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

/** What a control accepts as typed text, by its text-entry kind: the whole
    text must match the kind's pattern (ECMAScript) and stay within a fixed
    length, so that no pattern ever runs over long input; the digits of a
    choice follow no pattern.

    | kind | typed                 | pattern                                           |
    |------|-----------------------|---------------------------------------------------|
    | 1    | number                | ^\-?\d*\.?\d*[Kk]?$                               |
    | 1    | number, tempo-syncable| ^\-?\d*[\.\/]?\d*[KkTtDd]?$                       |
    | 2    | position of a choice  | digits, no pattern                                |
    | 3    | number or note name   | ^\-?\d*\.?\d*[Kk]?$ or ^[A-Ga-g][#b]?\-?\d*$      |
    | 4    | ratio                 | ^\d*\/?\d*$                                       |

    Pure functions: any thread.
*/
namespace KilnTextEntry
{
/** The text-entry kinds of a control (KilnControl::Options::textEntryKind). */
enum Kind : int32_t
{
    none = 0,
    number = 1,
    choiceByDigits = 2,
    numberOrNote = 3,
    ratio = 4
};

/** The longest typed text, in bytes of UTF-8 (the accepted texts are ASCII,
    so in characters as well): far beyond any value's text, far below what
    the pattern matcher's recursion can take. */
constexpr std::size_t maxLength = 64;
} // namespace KilnTextEntry

/** Whether a descriptor's parameter takes tempo fractions: parameter kinds 8
    (ms) and 13 (tempo), and 5 (Hz) unless typed as notes (variant 1). */
bool isTempoSyncableDescriptor (const KilnParameterInfo& descriptor);

/** Whether `candidate` may become the typed text of a control of a kind:
    within the length limit and matching the kind's pattern as a whole. False
    for kind 0 and for the digits of kind 2, which follow no pattern. */
bool acceptsTypedText (int32_t textEntryKind, bool tempoSyncable, std::string_view candidate);

/** Whether a choice typed by digits waits for more digits: when the
    descriptor flags excluded values, if a value index of 9 or more is not
    excluded; otherwise when the parameter is one of the continuous ones
    (1, 3, 7, 11, 14, 17, 18, 24 to 27). */
bool takesSeveralDigits (const KilnParameterInfo& descriptor);

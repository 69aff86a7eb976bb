#pragma once

#include "core/types/LYRChecked.h"
#include "product/KilnParameterInfo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

/** Whether a parameter takes a plain value (KilnAudioParameter::isValueEnabled);
    an empty one takes every value. */
using KilnValueAcceptor = std::function<bool (float plainValue)>;

/** The plain value a typed text asks of a control, or nothing when the text
    is not a usable value (the control then sets nothing and drops the text).

    By text-entry kind (KilnTextEntry::Kind):
    - 2, a choice by position: the leading number counts from 1; the value
      below it, snapped to the finest step, or else the nearest value the
      parameter takes searching by whole steps within the range (the upper
      one on a tie); nothing when it takes none.
    - 1, 3 and 4: the first of the descriptor's value patterns that matches
      the whole text gives its index; otherwise a note name ("C#4", "Bb3",
      "a"; octaves -1 to 10, others ignored; notes 0 to 143) gives its
      frequency in Hz (A4 is 440); otherwise a text with a digit is a number,
      with "k" for thousands, or a ratio "a/b": with a valid host tempo
      (BPM, not 0) a tempo-syncable control reads it as a note length, "T"
      after the divisor for triplets (x 2/3) and "D" for dotted (x 1.5),
      converted to ms (milliseconds), to Hz (frequency; a length not above 0 is
      invalid) or to seconds. When the descriptor lists the values of its
      steps, the number picks the nearest (below the first, the range's
      lower end; above the last, the upper end).
    - 0: nothing.

    Never usable: text longer than KilnTextEntry::maxLength, text without a
    note letter and without a digit, a ratio with a side that holds no digit
    ("/4", "1/"), a ratio whose divisor is zero or negative, and a result
    that is not finite or reaches 1e9 in magnitude (ten integer digits,
    beyond every range: a slip of the keyboard). A finite value beyond the
    range is returned as it is; the control clamps it when it sets it.

    Numbers are read as juce::String reads them (kilnLeadingNumber).

    @code
    LYRChecked<double> tempo (120.0);
    parseTypedValue ("1/8T", KilnTextEntry::number, parameterInfoTable.at (KilnParam::PanGlideTime), tempo, accepts);
    // 166.67 (ms): the control sets 165
    @endcode

    Pure function of its arguments: any thread.
*/
std::optional<float> parseTypedValue (std::string_view text, int32_t textEntryKind, const KilnParameterInfo& descriptor,
                                      const LYRChecked<double>& hostTempo, const KilnValueAcceptor& isValueEnabled);

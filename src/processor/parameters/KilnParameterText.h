#pragma once

#include "product/KilnLanguage.h"

#include <cstdint>
#include <string>

/** The texts that show parameter values, in the host's automation lanes, in
    the editor's controls and in the heads-up rows, and the parsing of the
    host's text entry. Everything comes from the parameter's record in the
    parameter table (value texts, translations, labels, unit, printf format,
    display kind) and its display resolution (KilnDisplayResolution.h).

    With this product's table: switches and choices show their value texts
    ("Off"/"On", "Normal"/"Inverted", "1x"...), master pan one decimal between
    -10 and 10 and none elsewhere with "%", the trims two decimals with "dB",
    the gains one decimal with a leading "+" above zero and no unit, the glide
    time "Min" at 10, whole milliseconds with "ms" below 1000 and seconds with
    three decimals and "s" from 1000 on. A translated list, where the table has
    one for the language, takes the place of the value texts.

    Texts are UTF-8. Numbers always use "." (KilnNumberFormat.h). These
    functions read only constant table data and their arguments, so they run
    on any thread; they allocate, so never on the audio thread.

    @see KilnAudioParameter, which hands these texts to the host and the controls.
*/
namespace KilnParameterText
{
/** A value text; `isLabel` is true only when it is a per-value label (such as "Min"). */
struct ValueText
{
    std::string text;
    bool isLabel = false;

    bool operator== (const ValueText&) const = default;
};

/** The key of a language in the table's translation maps: "en", "ko", "ja",
    "pt", "fr", "it", "es", "ar", "zh-Hans", "zh-Hant", "zxx", "he", "none";
    an id outside 0..12 gives "". */
std::string translationCode (KilnLanguage::Language language);

/** The text of one plain value, without unit.
    @param index           parameter index; above 27 throws std::out_of_range "array::at"
    @param singleTextAsIs  for a parameter with a single value text: show that text
                           rather than "On"/"Off"
    @param language        picks the translated value texts where the table has them
    @param keepZeroFormat  false: a ratio (KilnDisplayKind::ratio) shows 0 as "0"
    @param plainValue      the value in the parameter's units
    A value text position beyond its list (or a negative one) throws
    std::out_of_range; values rounded and clamped to the range never do. */
ValueText valueToText (uint32_t index, bool singleTextAsIs, KilnLanguage::Language language, bool keepZeroFormat,
                       float plainValue);

/** The unit shown after a value: empty for a label, "kHz" / "s" where a
    frequency or the glide time switches to thousands, else the table's unit
    (or empty). Unless `skipLongTextCheck`, a ratio whose value text is longer
    than one character shows no unit. An index above 27 throws std::out_of_range. */
std::string unitForValue (uint32_t index, bool skipLongTextCheck, float plainValue);

/** The value text, one space and the unit (the space even when there is no
    unit), as the slider and sketch controls show it. Zero is shown as +0. */
std::string textWithUnit (uint32_t index, KilnLanguage::Language language, float plainValue);

/** The host's text of a plain value already rounded to the display resolution:
    the English value text, then " " and the unit when there is one; a value
    whose index the table marks excluded is put in parentheses. Zero is shown
    as +0. */
std::string hostText (uint32_t index, float snappedPlainValue);

/** The normalised value of a text the host typed.
    @param text          the text as typed (UTF-8)
    @param parsedNumber  its leading number as the host-text parser reads it
                         (the rest ignored; 0 when there is none)
    @param currentNormalised  the parameter's current normalised value
    The number is taken in plain units and mapped to 0..1, neither rounded nor
    clamped, so the result may lie outside 0..1 ("12.5 dB" on a trim). So that
    every text the host is shown reads back as its value, a text equal to one of
    the parameter's value texts or labels (ignoring case and surrounding
    spaces: "On", "R | L", "-4.5 dB", "Min") gives that value, and a number
    shown in thousands ("1.500 s" for the glide time, "kHz") is multiplied by
    1000. A NaN, an infinity or a number beyond the float range gives
    `currentNormalised`: such a text keeps the current value. */
float normalisedForHostText (uint32_t index, const std::string& text, double parsedNumber, float currentNormalised);
} // namespace KilnParameterText

/*
 * Turns the parameter's value, or the text being typed, into coloured text runs for the painter.
 * updateValueText() decides what the lines show, lets layoutValueText() fill them in a new
 * TextData and then hands that to the painter's data. The fonts and sizes come from the
 * parameter's row, are built on first use and kept; the colour is worked out anew at each layout.
 * An entry missing from the product data surfaces as std::out_of_range and leaves the control
 * without value text. Laying out typed text also moves the caret's blink on, so the blink runs at
 * the pace of the layouts.
 */
#include "gui/controls/base/KilnControl.h"

#include "gui/controls/base/KilnControlPainter.h"
#include "gui/controls/base/KilnValueTextStyles.h"
#include "gui/controls/text/KilnShapedTextLine.h"
#include "gui/foundation/KilnDisplayText.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "product/KilnFontId.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace
{
constexpr int32_t numberBoxClass = 6;
constexpr int32_t sliderClass = 0;
constexpr uint32_t runOutlineColour = 0xff111111;
constexpr int32_t runJustification = 1;
// Blink phase added per layout, about 1/66: the caret is shown for some 33 layouts and hidden for
// as many.
constexpr float caretStep = 0.015151517f;
constexpr float unitAlpha = 0.6f;

/** An OpenType tag of up to four characters, packed big-endian. */
SkFourByteTag packedTag (const std::string& tag)
{
    SkFourByteTag packed = 0;
    // The shifts run 24, 16, 8, 0, so "wght" becomes 0x77676874. A shorter tag leaves its low
    // bytes zero, and characters after the fourth are ignored.
    for (std::size_t i = 0; i < std::min<std::size_t> (tag.size(), 4); ++i)
        packed |= SkFourByteTag (uint8_t (tag[i])) << (24 - 8 * i);
    return packed;
}

std::vector<KilnAxisCoordinate> axesOf (const KilnParameterInfo::TextStyle& style)
{
    std::vector<KilnAxisCoordinate> axes;
    for (const auto& [tag, value] : style.fontSettings)
        axes.push_back ({ packedTag (tag), static_cast<float> (value) });
    return axes;
}

// The white is a placeholder: layoutValueText() replaces it through inColour() for each run it
// appends.
KilnTextStyle runStyle (const KilnParameterInfo::TextStyle& style, float size, bool withAxes)
{
    return { style.fontId, 0xffffffff, runJustification, runOutlineColour, 0, size,
             withAxes ? axesOf (style) : std::vector<KilnAxisCoordinate> {} };
}

// Picks the glyph table that unitToSymbolText() gets for the unit: 0 unless the value's font is
// textVariable, then 2 for sliders and 1 for other classes.
int unitGlyphTableFor (const KilnParameterInfo& row, int32_t fontId)
{
    if (fontId != KilnFontId::textVariable)
        return 0;
    return row.controlClass == sliderClass ? 2 : 1;
}

// The unit is set in the numbers font without axes, one size smaller beside textVariable: 12 gives
// 11.
KilnTextStyle unitStyleBeside (const KilnParameterInfo::TextStyle& text)
{
    const float size = text.fontId == KilnFontId::textVariable ? text.fontSize - 1.0f : text.fontSize;
    return { KilnFontId::numbers, 0xffffffff, runJustification, runOutlineColour, 0, size };
}

/** The second text style of a row, or its first when it has one only. */
const KilnParameterInfo::TextStyle& labelStyleOf (const KilnParameterInfo& row)
{
    // at() throws for a row without text styles, which updateValueText() catches; operator[] would
    // be undefined behaviour there.
    return row.textStyles.size() > 1 ? row.textStyles[1] : row.textStyles.at (0);
}

KilnTextStyle inColour (KilnTextStyle style, uint32_t argb)
{
    style.colour = argb;
    return style;
}

uint32_t withScaledAlpha (uint32_t argb, float factor)
{
    // Rounds to the nearest step: alpha 0xff times 0.5 gives 128 (0x80), and that times 0.6 gives
    // 77 (0x4d). Alpha 0 stays 0, so hidden text stays hidden.
    const auto alpha = std::min (255L, std::lround (static_cast<float> (argb >> 24) * factor));
    return (argb & 0x00ffffffu) | (static_cast<uint32_t> (alpha) << 24);
}

/** The typed text upper-cased, with a "#" or "b" that is last of its kind at
    position 1 shown as the sharp or flat glyph. */
juce::String typedTextShown (juce::String text)
{
    // Position 1 is the place after a note letter: in "bb3" the second "b" becomes the flat, while
    // the "b" of "b3" is at 0 and remains a letter.
    for (const char* accidental : { "#", "b" })
        if (text.lastIndexOf (accidental) == 1)
        {
            text = text.substring (0, 1) + unitToSymbolText (accidental, 0) + text.substring (2);
            break;
        }
    // Upper-casing comes last, because the search above needs the lower-case "b".
    return text.toUpperCase();
}

/** The union of the runs' bounds, zero when there are none. */
KilnRectF runBoundsOf (const KilnShapedTextLine& line)
{
    if (line.runs.empty())
        return {};
    SkRect united = line.runs.front().bounds;
    for (const auto& run : line.runs)
        united.join (run.bounds);
    return { united.left(), united.top(), united.width(), united.height() };
}
} // namespace

// Throws std::out_of_range for a row without text styles. The space before a unit is a quarter of
// the value's size, 3 for a size of 12, and is left out beside textVariable.
KilnControl::ValueTextStyles::ValueTextStyles (const KilnParameterInfo& row)
    : value (runStyle (row.textStyles.at (0), row.textStyles.at (0).fontSize, true)),
      label (runStyle (labelStyleOf (row), labelStyleOf (row).fontSize, true)),
      space (runStyle (row.textStyles.at (0), row.textStyles.at (0).fontSize / 4.0f, true)),
      unit (unitStyleBeside (row.textStyles.at (0))),
      spaceBeforeUnit (row.textStyles.at (0).fontId != KilnFontId::textVariable),
      unitGlyphTable (unitGlyphTableFor (row, row.textStyles.at (0).fontId))
{
}

const KilnControl::ValueTextStyles& KilnControl::valueTextStyles()
{
    // If the constructor throws, the pointer stays null and the next call tries again.
    if (textStyles == nullptr)
        textStyles = std::make_unique<ValueTextStyles> (info);
    return *textStyles;
}

// Chosen control classes and draw styles take the parameter's colour, the rest white. Hidden text
// keeps its colour with alpha 0, so its runs are still laid out and have bounds.
uint32_t KilnControl::valueTextColour (const KilnParameterInfo& row, int scheme, bool hidden)
{
    const bool inParameterColour = (row.controlClass == numberBoxClass && (row.drawStyle == 1 || row.drawStyle == 9 || row.drawStyle == 11))
                                   || (row.controlClass == sliderClass && (row.drawStyle == 1 || row.drawStyle == 11));
    const uint32_t opaque = inParameterColour ? KilnColourSchemes::parameterColour (row, scheme) : 0xffffffffu;
    return hidden ? opaque & 0x00ffffffu : opaque;
}

// Returns the bounds of the first line only, so in the grouped style the unit on the second line
// is not included. The result is zero when there is no text.
KilnRectF KilnControl::updateValueText()
{
    // A new object per update, so the lines are not rebuilt inside the one handed over before.
    auto text = std::make_shared<Painter::TextData>();
    try
    {
        if (! typedText.isEmpty())
        {
            // Typed text takes precedence over the grouped style too and fills the first line
            // alone.
            layoutValueText (text->lines[0], { ValueTextSource::valueAndUnit, true, typedText.get(), 0.0f });
        }
        else if (isGroupedStyle)
        {
            layoutValueText (text->lines[0], { ValueTextSource::valueOnly, false, {}, currentPlainValue() });
            layoutValueText (text->lines[1], { ValueTextSource::unitOnly, false, {}, currentPlainValue() });
        }
        else
        {
            layoutValueText (text->lines[0], { ValueTextSource::valueAndUnit, false, {}, currentPlainValue() });
        }
    }
    catch (const std::out_of_range& failure)
    {
        // Reports the first failure only, since the same gap would fail again at each update.
        if (! std::exchange (valueTextFailureReported, true))
            std::fprintf (stderr, "control \"%s\" shows no value text: its product data lacks an entry (%s)\n", info.name,
                          failure.what());
        // Also drops a first line that was already finished, so a grouped control does not show a
        // value without its unit.
        text = nullptr;
    }

    painter->data.write()->text = text;
    return text != nullptr ? runBoundsOf (text->lines[0]) : KilnRectF {};
}

void KilnControl::layoutValueText (KilnShapedTextLine& line, const ValueTextSource& source)
{
    const auto& styles = valueTextStyles();
    const auto& shown = painter->data.staged();
    uint32_t colour = valueTextColour (info, shown.colourScheme, shown.dimmed);

    juce::String text;
    juce::String unit;
    const KilnTextStyle* textStyle = &styles.value;
    if (source.typing)
    {
        text = typedTextShown (source.text);
    }
    else
    {
        // A value that is not enabled is drawn at half alpha, and its unit gets 0.6 of that.
        if (! parameter->isValueEnabled (source.plainValue))
            colour = withScaledAlpha (colour, 0.5f);
        if (source.kind != ValueTextSource::unitOnly)
        {
            // Clamped, because the cast would otherwise produce a language outside the
            // enumeration.
            const auto language = static_cast<KilnLanguage::Language> (std::clamp (shown.language, 0, KilnLanguage::numLanguages - 1));
            const auto value = KilnAudioParameter::valueToText (parameterIndex, false, language, false, source.plainValue);
            text = value.text;
            if (value.isLabel)
                textStyle = &styles.label;
        }
        if (source.kind != ValueTextSource::valueOnly)
            unit = unitToSymbolText (KilnAudioParameter::unitForValue (parameterIndex, false, source.plainValue), styles.unitGlyphTable);
    }

    // Marks the line as unfinished while its runs are rebuilt.
    line.ready.store (false);
    line.width = 0.0f;
    line.runs.clear();
    line.alignment = info.textAlignment;

    line.appendRun (text.toStdString(), inColour (*textStyle, colour));
    if (unit.isNotEmpty())
    {
        if (styles.spaceBeforeUnit)
            line.appendRun (" ", inColour (styles.space, colour));
        line.appendRun (unit.toStdString(), inColour (styles.unit, withScaledAlpha (colour, unitAlpha)));
    }
    if (source.typing)
    {
        // fmod keeps the phase in 0 to 1, and the caret is visible below 0.5.
        const float phase = std::fmod (caretPhase.load() + caretStep, 1.0f);
        caretPhase.store (phase);
        // In the hidden half the caret is appended as a transparent run, so the line keeps its
        // width and the text does not shift with the blink.
        line.appendRun ("|", inColour (*textStyle, phase < 0.5f ? colour : 0x00000000u));
    }
    // The release store comes after the last run: a thread that reads true with acquire order also
    // sees the finished runs.
    line.ready.store (true, std::memory_order_release);
}

/*
 * Draws the toggle from a highlight rectangle that the message thread publishes and the render
 * thread reads at each draw. Style 7 becomes a switch whose marks and colours follow the value
 * while its knob follows the highlight. Other styles get a frame at the highlight, over value
 * labels when the geometry is labelled. The labels are cached and rebuilt when the language or
 * colour scheme changes.
 */
#include "gui/controls/toggle/KilnToggle.h"

#include "gui/controls/base/KilnValueLabels.h"
#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnPaints.h"
#include "platform/skia/core/SkRRect.h"
#include "product/KilnParameterConversions.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

namespace
{
// These two numbers must match switchStyle and steppedClass in KilnToggle.cpp, where the control
// shrinks the highlight and sizes the focus ring by the same tests.
constexpr int32_t switchKnobStyle = 7;
constexpr int32_t steppedToggleClass = 8;
// Larger than the control's knob inset of 2.25, so the marks fit inside the knob: on an option 20
// wide the knob is 15.5 across and the ring mark 11.5.
constexpr float markInset = 4.25f;
constexpr float ringMarkWidth = 0.75f;
constexpr U8CPU barMarkOnAlpha = 0xd9;
constexpr U8CPU frameAlpha = 0xbf;
constexpr float frameWidth = 2.0f;
constexpr float offSaturation = 0.2f;
constexpr float offBrightnessDark = 0.25f;
constexpr float offBrightnessLight = 0.8f;

KilnRectF insetForMarks (const KilnRectF& r)
{
    return { r.x + markInset, r.y + markInset, std::max (r.width - 2.0f * markInset, 0.0f), std::max (r.height - 2.0f * markInset, 0.0f) };
}

/** The Off grey: the colour's saturation cut to a fifth and its brightness set for the scheme. */
uint32_t offGrey (uint32_t colour, int scheme)
{
    const juce::Colour c (colour);
    // The hue is kept, so the grey still leans towards the parameter's colour. A saturation of 0.5
    // becomes 0.1, and the brightness is replaced, not scaled.
    return c.withSaturation (c.getSaturation() * offSaturation)
        .withBrightness (scheme == KilnColourSchemes::dark ? offBrightnessDark : offBrightnessLight)
        .withAlpha (1.0f)
        .getARGB();
}
} // namespace

KilnToggle::ControlPainter::ControlPainter (const KilnParameterInfo& descriptorRow, float initialValue,
                                            std::shared_ptr<const Geometry> toggleGeometry)
    : Painter (numAnimations, descriptorRow, initialValue), geometry (std::move (toggleGeometry))
{
}

void KilnToggle::ControlPainter::publishHighlight (const KilnRectF& rect)
{
    publishedHighlight.store ({ rect.x, rect.y, rect.width, rect.height });
}

void KilnToggle::ControlPainter::drawControl (SkCanvas* canvas, const Data& shown)
{
    // Loaded once per draw, so everything drawn from it uses the same rectangle even if a new one
    // is published meanwhile.
    const auto stored = publishedHighlight.load();
    const KilnRectF highlight { stored[0], stored[1], stored[2], stored[3] };
    if (geometry->labelled)
        rebuildLabels (shown);
    const uint32_t colour = parameterColour (shown.colourScheme);
    // A row that is neither style 7 nor labelled also takes the second branch. Its label list
    // stays empty, so just the frame is drawn.
    if (descriptor->drawStyle == switchKnobStyle)
        drawSwitch (canvas, shown, highlight, colour);
    else
        drawLabelled (canvas, highlight, colour);
}

void KilnToggle::ControlPainter::drawSwitch (SkCanvas* canvas, const Data& shown, const KilnRectF& knob, uint32_t colour)
{
    const auto& options = geometry->options;
    // The marks need both an Off option at 0 and an On option at 1; with fewer, nothing is drawn,
    // not even the knob.
    if (options.size() < 2)
        return;
    const auto off = insetForMarks (options[0]);
    const auto on = insetForMarks (options[1]);
    const SkPoint ringCentre { off.x + off.width / 2.0f, off.y + off.height / 2.0f };
    const float ringRadius = off.width / 2.0f;
    // A bar 1 wide, centred across the On option, with 4.5 left free above and below: in an option
    // 20 high it runs from 4.5 to 15.5.
    const SkRect bar = SkRect::MakeXYWH (on.x + (on.width - 1.0f) / 2.0f, options[1].y + 4.5f, 1.0f, on.height - 0.5f);
    // The normalised value is converted to a plain one and rounded, so anything nearest to 1 is
    // On. A value that isn't finite is drawn as Off.
    const bool isOn = std::isfinite (shown.value)
                      && std::round (parameterFromNormalised (static_cast<unsigned> (descriptor->index), shown.value)) == 1.0f;

    auto ring = KilnPaints::fill (colour);
    ring.setStyle (SkPaint::kStroke_Style);
    ring.setStrokeWidth (ringMarkWidth);
    const auto drawKnob = [&] (uint32_t fill) {
        canvas->drawCircle (knob.x + knob.width / 2.0f, knob.y + knob.height / 2.0f, knob.width / 2.0f, KilnPaints::fill (fill));
    };
    if (isOn)
    {
        // The knob goes first, because at rest it covers the On option and would hide the bar.
        drawKnob (colour);
        ring.setColor (KilnColourBytes::withAlpha (colour, 0.5f));
        canvas->drawCircle (ringCentre.fX, ringCentre.fY, ringRadius, ring);
        auto barPaint = KilnPaints::fill (SK_ColorWHITE);
        barPaint.setAlpha (barMarkOnAlpha);
        canvas->drawRect (bar, barPaint);
        return;
    }

    const uint32_t grey = offGrey (colour, shown.colourScheme);
    drawKnob (grey);
    canvas->drawRect (bar, KilnPaints::fill (grey));
    // Must come last: the ring is cut out of the knob resting on the Off option, and a knob drawn
    // later would fill it again.
    ring.setBlendMode (SkBlendMode::kClear); // erases a thin ring from the control's own surface
    canvas->drawCircle (ringCentre.fX, ringCentre.fY, ringRadius, ring);
}

void KilnToggle::ControlPainter::drawLabelled (SkCanvas* canvas, const KilnRectF& highlight, uint32_t colour)
{
    const auto& options = geometry->options;
    // Stops at the shorter list, so a missing label or a missing option is left out.
    for (size_t i = 0; i < valueLabels.size() && i < options.size(); ++i)
    {
        SkRect extent = SkRect::MakeEmpty();
        for (const auto& element : valueLabels[i].elements)
            extent.join (element.getBounds());
        const auto& r = options[i];
        // Restores the canvas at the end of each pass, so one label's offset doesn't add to the
        // next.
        SkAutoCanvasRestore restore (canvas, true);
        // The option's place and size are rounded before centring. An option at x 10.4 and 40.2
        // wide with a label 21 wide gives 10 + (40 - 21) / 2 = 19.5.
        canvas->translate (std::round (r.x) + (std::round (r.width) - extent.width()) / 2.0f,
                           std::round (r.y) + (std::round (r.height) - extent.height()) / 2.0f);
        valueLabels[i].draw (canvas);
    }

    const float grow = descriptor->controlClass == steppedToggleClass ? 1.0f : 0.0f;
    const SkRect frameRect = SkRect::MakeXYWH (highlight.x - grow, highlight.y - grow, std::max (highlight.width + 2.0f * grow, 0.0f),
                                               std::max (highlight.height + 2.0f * grow, 0.0f));
    auto frame = KilnPaints::fill (colour);
    // Replaces whatever alpha the colour carried. The frame is drawn after the labels and so lies
    // over them.
    frame.setAlpha (frameAlpha);
    frame.setStyle (SkPaint::kStroke_Style);
    frame.setStrokeWidth (frameWidth);
    canvas->drawRRect (SkRRect::MakeRectXY (frameRect, descriptor->cornerRadius, descriptor->cornerRadius), frame);
}

void KilnToggle::ControlPainter::rebuildLabels (const Data& shown)
{
    if (shown.language == labelsLanguage && shown.colourScheme == labelsScheme)
        return;
    // Recorded before the early returns below, so a failed load isn't tried again at every draw,
    // but when the language or scheme next changes.
    labelsLanguage = shown.language;
    labelsScheme = shown.colourScheme;
    valueLabels.clear();
    if (drawing == nullptr)
        return;

    const bool dark = shown.colourScheme == KilnColourSchemes::dark;
    const auto index = static_cast<unsigned> (descriptor->index);
    // Value 0 serves as the test for whether this parameter has labels at all. If it has none, the
    // list stays empty.
    if (loadValueLabelElements (*drawing, index, 0, shown.language, dark).empty())
        return;
    for (int value = 0; static_cast<float> (value) < descriptor->valueCount; ++value)
        valueLabels.push_back (loadValueLabelElements (*drawing, index, value, shown.language, dark));
}

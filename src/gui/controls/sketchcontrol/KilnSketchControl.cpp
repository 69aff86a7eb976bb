/*
 * Puts an undrawn, clickable marker over a sketch and passes mouse events on to a target
 * component. setMarker supplies the rectangle that hitTest checks, and the same rectangle shapes
 * the focus ring. Mouse handlers first settle the control's own hover, tooltip and focus state,
 * then forward the event. The painter's atomics carry the marker and its radius, so the render
 * thread can read the radius while the message thread changes it.
 */
#include "gui/controls/sketchcontrol/KilnSketchControl.h"

#include "gui/controls/keys/KilnEditorFocus.h"
#include "gui/controls/base/KilnTextEntryRules.h"
#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "processor/parameters/KilnUTF8.h"

#include <cmath>

namespace
{
constexpr float sketchRingOutset = 2.0f;
// The curve-flattening tolerance of juce::Path::contains; it does not widen the marker by a pixel.
constexpr float hitTolerance = 1.0f;

// Named values are typed as digits and wrap round at the ends; the other kinds stop there.
// Frequencies accept notes whatever their display variant.
KilnControl::Options sketchOptions (const KilnParameterInfo& row)
{
    KilnControl::Options options;
    options.textEntryKind = row.displayKind == KilnDisplayKind::namedValues ? KilnTextEntry::choiceByDigits
                            : row.displayKind == KilnDisplayKind::frequency ? KilnTextEntry::numberOrNote
                                                                            : KilnTextEntry::number;
    options.wrapAround = row.displayKind == KilnDisplayKind::namedValues;
    options.gestureOnMouseDown = true;
    options.invertWheel = false;
    options.ignoreKeyRepeat = row.tapScale != 0.0f;
    return options;
}

// Rejects NaN and infinity as well as zero and negative sizes, so hitTest builds its path from
// finite dimensions.
bool isPositiveSize (float value)
{
    return std::isfinite (value) && value > 0.0f;
}
} // namespace

KilnSketchControl::KilnSketchControl (KilnAudioParameter* parameterToEdit, unsigned index, juce::Component* targetComponent,
                                      const KilnParameterTable::Records& table)
    : KilnControl (parameterToEdit, index, sketchOptions (rowOrNeutral (table, index)),
                   tapOptionsFor (rowOrNeutral (table, index)), table),
      target (targetComponent)
{
    // The hitTest override consults neither of these flags; the marker decides there.
    setInterceptsMouseClicks (false, false);
    setMouseClickGrabsKeyboardFocus (true);
    auto ring = *getRingData()->load();
    ring.outset = sketchRingOutset;
    getRingData()->publish (ring);

    sketchPainter = std::make_shared<ControlPainter> (info, displayedValue.load());
    installPainter (sketchPainter);

    finishConstruction();
}

KilnSketchControl::~KilnSketchControl() = default;

void KilnSketchControl::setMarker (KilnRectF rectangle, float cornerRadius)
{
    // Changes the clickable rectangle and the shared radius but leaves drawRect, where the value
    // text goes, as it was.
    sketchPainter->hitRect.store ({ rectangle.x, rectangle.y, rectangle.width, rectangle.height });
    sketchPainter->cornerRadius.store (cornerRadius);

    auto ring = *getRingData()->load();
    const bool keepsTop = ring.shape == KilnFocusRing::Data::roundedRectangle || ring.shape == KilnFocusRing::Data::bracket;
    ring.x = rectangle.x;
    ring.y = keepsTop ? rectangle.y : rectangle.y - 1.0f;
    ring.width = rectangle.width;
    ring.height = rectangle.height;
    ring.cornerRadius = cornerRadius;
    // Takes each channel through a byte and back, so the ring's colour lies on the same 1/255
    // steps as a packed colour.
    const auto quantised = [] (float channel) { return static_cast<float> (KilnColourBytes::fromUnit (channel)) / 255.0f; };
    ring.colour = { quantised (info.colourLight.red), quantised (info.colourLight.green), quantised (info.colourLight.blue), 1.0f };
    ring.visible = true;
    getRingData()->publish (ring);
    needsRepaint.store (true);
}

//==============================================================================
void KilnSketchControl::forward (const juce::MouseEvent& event, Handler handler)
{
    // A null target makes every forwarding handler end here, after its own hover, tooltip and
    // focus work is done.
    if (target != nullptr)
        (target->*handler) (event.getEventRelativeTo (target));
}

void KilnSketchControl::mouseMove (const juce::MouseEvent& event)
{
    forward (event, &juce::Component::mouseMove);
}

void KilnSketchControl::mouseEnter (const juce::MouseEvent& event)
{
    hovered = true;
    if (tooltipsEnabled.load() && ! isTooltipShown())
        showTooltip();
    forward (event, &juce::Component::mouseEnter);
}

void KilnSketchControl::mouseExit (const juce::MouseEvent& event)
{
    // Asks whether a tooltip is showing, not whether tooltips are enabled, so one shown before the
    // preference was switched off is still removed.
    if (isTooltipShown())
        hideTooltip();
    hovered = false;
    forward (event, &juce::Component::mouseExit);
}

void KilnSketchControl::mouseDown (const juce::MouseEvent& event)
{
    if (isTooltipShown())
        hideTooltip();
    // In mode 0 any click may take the focus. In other modes the count must be exactly 2, so a
    // third quick click does not ask again.
    const bool clickFocuses = keyboardFocusMode.load() == 0 || event.getNumberOfClicks() == 2;
    if (getWantsKeyboardFocus() && isEnabled() && clickFocuses)
        grabKeyboardFocus();
    // Tests the outcome, not the click: a control that already has the focus keeps it on a single
    // click in double-click mode, while a refused or disabled one passes the focus to the editor.
    if (! hasKeyboardFocus (false))
        handKeyboardFocusToEditor (*this);
    forward (event, &juce::Component::mouseDown);
}

void KilnSketchControl::mouseDrag (const juce::MouseEvent& event)
{
    forward (event, &juce::Component::mouseDrag);
}

void KilnSketchControl::mouseUp (const juce::MouseEvent& event)
{
    forward (event, &juce::Component::mouseUp);
}

//==============================================================================
bool KilnSketchControl::hitTest (int x, int y)
{
    if (hiddenBlocksHits && sketchPainter->hidden.load())
        return false;
    const auto r = sketchPainter->hitRect.load();
    if (! isPositiveSize (r[2]) || ! isPositiveSize (r[3]))
        return false;
    // The rounding counts: with a marker at 10, 10 of 40 by 20 and radius 5, the point 30, 20
    // hits, but 11, 11 falls outside the corner.
    juce::Path marker;
    marker.addRoundedRectangle (r[0], r[1], r[2], r[3], sketchPainter->cornerRadius.load());
    return marker.contains (static_cast<float> (x), static_cast<float> (y), hitTolerance);
}

void KilnSketchControl::focusGained (FocusChangeType cause)
{
    toFront (false);
    KilnControl::focusGained (cause);
}

//==============================================================================
void KilnSketchControl::updateValueDisplay()
{
    // The exchange stands first so that a pending request is cleared even while typing, when the
    // text is rebuilt on each call anyway.
    if (redrawRequested.exchange (false) || ! typedText.isEmpty())
        updateValueText();
    const auto text = tooltipText();
    // Compared first because this runs repeatedly and the text seldom needs setting again.
    if (text != getStoredTooltip())
        setTooltip (text);
}

juce::String KilnSketchControl::tooltipText()
{
    const auto name = juceStringFromLatin1 (info.name);
    if (! showValueInTooltip)
        return name;
    return name + ": " + parameter->getTextWithUnit (static_cast<KilnLanguage::Language> (0), currentPlainValue());
}

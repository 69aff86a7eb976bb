/*
 * Turns presses and drags on the track into parameter changes and lays the thumb out for drawing.
 * A press stores a start value and an anchor point, and later drag events compute the value from
 * those two. The visible side runs separately: updateValueDisplay rebuilds the text, moves the
 * thumb towards the displayed value and then places the focus ring. Hit testing and the ring share
 * the thumb box, and the painter gets its own copy through atomics.
 */
#include "gui/controls/slider/KilnSlider.h"

#include "gui/controls/base/KilnStepMode.h"
#include "gui/controls/base/KilnTextEntryRules.h"
#include "processor/parameters/KilnUTF8.h"
#include "product/KilnParameterConversions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float glideMs = 100.0f;
constexpr float dragGlideMs = 50.0f;
constexpr float hitTolerance = 1.0f;
// Compared for equality with the key flags, so Command together with Shift or Alt does not count
// as alone.
constexpr int commandAlone = juce::ModifierKeys::commandModifier;

KilnControl::Options sliderOptions (const KilnParameterInfo& row)
{
    KilnControl::Options options;
    if (row.displayKind == KilnDisplayKind::frequency && row.displayVariant == 1)
        options.textEntryKind = KilnTextEntry::numberOrNote;
    else if (row.displayKind == KilnDisplayKind::ratio)
        options.textEntryKind = KilnTextEntry::ratio;
    else
        options.textEntryKind = KilnTextEntry::number;
    options.wrapAround = false;
    options.gestureOnMouseDown = true;
    options.invertWheel = false;
    options.ignoreKeyRepeat = row.tapScale != 0.0f;
    return options;
}

/** A slider taps only by keys: clicks on it always drag. */
KilnControl::TapOptions sliderTapOptions (const KilnParameterInfo& row)
{
    return { row.tapScale != 0.0f, false };
}

float ringOutsetFor (const KilnSliderGeometry& geometry)
{
    // The style wins over the role: a range thumb in besideTextStyle gets 1, not 2.5.
    float outset = geometry.rangeRole != KilnSliderGeometry::standalone ? 2.5f : 3.0f;
    if (geometry.style == KilnSliderGeometry::besideTextStyle)
        outset = 1.0f;
    else if (geometry.style == KilnSliderGeometry::shownValueStyle)
        outset = 2.0f;
    return outset;
}

std::array<float, 4> unitColour (uint32_t argb, bool ownAlpha)
{
    const auto channel = [argb] (int shift) { return static_cast<float> ((argb >> shift) & 0xff) / 255.0f; };
    return { channel (16), channel (8), channel (0), ownAlpha ? channel (24) : 1.0f };
}

bool isUsableLength (float length)
{
    return std::isfinite (length) && length > 0.0f;
}
} // namespace

KilnSlider::KilnSlider (KilnAudioParameter* parameterToEdit, unsigned index, int rangeRole, float thumbWidth,
                        const KilnParameterTable::Records& table)
    : KilnControl (parameterToEdit, index, sliderOptions (rowOrNeutral (table, index)),
                   sliderTapOptions (rowOrNeutral (table, index)), table),
      geometry (KilnSliderGeometry::of (info, rangeRole, thumbWidth))
{
    const auto initialCentre = thumbTargetCentre (geometry, displayedValue.load(), geometry.thumbWidth, ringOutsetFor (geometry));
    thumb = KilnThumbBox::around (initialCentre[0], initialCentre[1], geometry.thumbWidth, geometry.thumbHeight);

    auto ring = *getRingData()->load();
    ring.outset = ringOutsetFor (geometry);
    getRingData()->publish (ring);

    sliderPainter = std::make_shared<ControlPainter> (info, geometry, displayedValue.load());
    sliderPainter->thumb.store ({ thumb.x, thumb.y, thumb.width, thumb.height });
    installPainter (sliderPainter);

    finishConstruction();
}

KilnSlider::~KilnSlider() = default;

//==============================================================================
void KilnSlider::mouseDown (const juce::MouseEvent& event)
{
    // Read before handleMouseDown, so the drag starts from the value that was showing at the
    // press, whatever that call does.
    const float pressedValue = displayedValue.load();
    if (handleMouseDown (event))
        return;
    mouse.dragStartValue.set (pressedValue);
    if (handleModifierClick (event.mods))
        return;

    if (isShownValueStyle() && (event.mods.isShiftDown() || event.mods.isCommandDown()))
        showValue (true);

    // In a range role an event that came from another component counts as a thumb press even
    // outside the hit area, so it anchors the drag without moving the value.
    const bool forwardedToThumb = event.originalComponent != this && geometry.rangeRole != KilnSliderGeometry::standalone;
    if (isInHitArea (event.position) || forwardedToThumb)
    {
        mouse.dragAnchor.set (event.getPosition());
        return;
    }
    if (pressClickZone (event.position, event.mods))
        return;
    moveThumbCentreTo (event.position, event.mods);
}

bool KilnSlider::pressClickZone (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    if (modifiers.withoutMouseButtons().getRawFlags() == commandAlone)
        return false;
    const float along = axisPosition (position);
    for (const auto& zone : info.tickMarks)
    {
        // Both edges lie outside the zone: one from 10 to 20 takes 10.5 but not 10 or 20. The
        // first zone that contains the position wins.
        if (! (along > zone.start && along < zone.end))
            continue;
        const float normalised = parameterToNormalised (parameterIndex, zone.value);
        parameter->setValue (normalised);
        parameter->sendValueChangedMessageToListeners (normalised);
        // A drag that follows goes on from the zone's value, not from the one before the press.
        mouse.dragStartValue.set (normalised);
        mouse.dragAnchor.set (position.toInt());
        return true;
    }
    return false;
}

// Treats the press as a drag from the thumb's resting centre to the pointer, so both snap through
// the same code. With the centre at x = 100 and a press at x = 130 on a horizontal track, the
// offset is (30, 0); the part across the track is zeroed.
void KilnSlider::moveThumbCentreTo (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    // The centre of the thumb for the pressed value, where the glide ends.
    const float pressedValue = mouse.dragStartValue.get();
    const auto centre = thumbTargetCentre (geometry, pressedValue, geometry.thumbWidth, getRingData()->load()->outset);
    const juce::Point<float> offset = geometry.horizontal ? juce::Point<float> (position.x - centre[0], 0.0f)
                                                          : juce::Point<float> (0.0f, position.y - centre[1]);
    const auto mode = stepModeFor (modifiers, granularity.load());
    mouse.dragStartValue.set (applyDragDelta (mode, pressedValue, offset));
    mouse.dragAnchor.set (position.toInt());
}

void KilnSlider::mouseDrag (const juce::MouseEvent& event)
{
    const bool moved = event.getOffsetFromDragStart() != juce::Point<int>();
    // Anchored again at the pointer when the keys change, so the value stays put.
    if (trackDragModifiers (event.mods, moved, event.position))
        return;
    if (! mouse.dragAnchor.isValid() || ! mouse.dragStartValue.isValid())
        return; // a press taken by a modifier click anchors no drag

    // The last condition keeps showValue from restarting the layout on every drag event.
    if (isShownValueStyle() && (event.mods.isShiftDown() || event.mods.isCommandDown()) && ! shownWhileInteracting)
        showValue (true);

    // The total offset since the anchor, not since the last event, so snapping errors do not add
    // up.
    const auto offset = (event.getPosition() - mouse.dragAnchor.get()).toFloat();
    const auto mode = stepModeFor (event.mods, granularity.load());
    if (mode != KilnGranularity::fine)
    {
        applyDragDelta (mode, mouse.dragStartValue.get(), offset);
        return;
    }
    // Up counts as positive on a vertical track because y grows downwards: an offset of -12
    // becomes 12. Only a horizontal track looks at reversed.
    float along = geometry.horizontal ? offset.x : -offset.y;
    if (geometry.horizontal && geometry.reversed)
        along = -along;
    fineDrag (along, event.getPosition());
}

void KilnSlider::fineDrag (float along, juce::Point<int> pointer)
{
    if (along == 0.0f || ! isUsableLength (geometry.trackLength()))
        return;

    // With a step of 0.01 on a 200 pixel track, stepPixels is 2 and the divisor 4: a drag of 2
    // pixels gives 0.5, rounded to one step, and 10 pixels give 2.5, rounded to three. The floor
    // of 1 limits very short steps to one per pixel and rules out a division by zero.
    const auto fine = fineDragStepFrom (mouse.dragStartValue.get(), along);
    const float stepPixels = fine.normalisedLength * geometry.trackLength();
    takeFineSteps (fine, std::round (along / std::max (2.0f * stepPixels, 1.0f)), pointer);
}

float KilnSlider::applyDragDelta (KilnGranularity mode, float normalisedValue, juce::Point<float> delta)
{
    if (! isUsableLength (geometry.trackLength()))
        return parameter->getValue();
    return KilnControl::applyDragDelta (mode, normalisedValue, delta);
}

void KilnSlider::mouseUp (const juce::MouseEvent& event)
{
    if (isShownValueStyle() && keyboardFocusMode.load() == 1 && ! hasKeyboardFocus (false))
        showValue (false);
    KilnControl::mouseUp (event);
}

//==============================================================================
void KilnSlider::resized()
{
    // A range role's thumb sits at a distance from the slider's bottom edge.
    sliderPainter->sliderHeight.store (static_cast<float> (getHeight()));
    needsRepaint.store (true);
}

bool KilnSlider::hitTest (int x, int y)
{
    if (! KilnControl::hitTest (x, y))
        return false;
    // The two thumbs of a range leave a gap of rangePadding around the track's middle that neither
    // takes. With a track from y = 20 to 60 and a padding of 4, the lower one takes y below 38 and
    // the upper one from 42. The upper slider subtracts getY() to get its own coordinates: placed
    // at y = 40, it answers from its y = 2.
    const float middle = geometry.track.y + geometry.track.height / 2.0f;
    const float fy = static_cast<float> (y);
    const bool acrossWidth = x >= 0 && x < getWidth();
    switch (geometry.rangeRole)
    {
        case KilnSliderGeometry::lowerThumb: return acrossWidth && fy < middle - geometry.rangePadding / 2.0f;
        case KilnSliderGeometry::upperThumb:
            return acrossWidth && y >= 0 && y < getHeight()
                   && fy >= middle + geometry.rangePadding / 2.0f - static_cast<float> (getY());
        default: return true;
    }
}

bool KilnSlider::isInHitArea (juce::Point<float> point)
{
    // Tests the box as last laid out, so during a glide a press is judged by where the thumb is,
    // not where it is heading.
    return isInsideThumb (geometry, currentThumbTransform(), thumb, point.x, point.y, hitTolerance);
}

KilnAffine KilnSlider::currentThumbTransform (bool withRangeOffset) const
{
    return thumbTransform (geometry, thumb, static_cast<float> (getHeight()), withRangeOffset);
}

juce::Point<float> KilnSlider::getThumbCentre() const
{
    const auto centre = transformedThumbCentre (currentThumbTransform (false), thumb);
    return getPosition().toFloat() + juce::Point<float> (centre[0], centre[1]);
}

float KilnSlider::axisPosition (juce::Point<float> position) const noexcept
{
    return geometry.horizontal ? position.x : position.y;
}

//==============================================================================
void KilnSlider::focusLost (FocusChangeType cause)
{
    if (isShownValueStyle())
        showValue (false);
    KilnControl::focusLost (cause);
}

void KilnSlider::handleArrowKey (const HeldKey& key)
{
    if (isShownValueStyle() && hasKeyboardFocus (false))
        showValue (true);
    KilnControl::handleArrowKey (key);
}

void KilnSlider::textEntryChanged (const juce::String& text)
{
    if (! isShownValueStyle())
        return;
    // No relayout is forced here: while text is typed, updateValueDisplay rebuilds it each time,
    // and layoutIsDue then lets this style resize.
    shownWhileTyping = text.isNotEmpty();
    sliderPainter->showValue.store (shownWhileTyping || shownWhileInteracting);
}

bool KilnSlider::isShownValueStyle() const noexcept
{
    return geometry.style == KilnSliderGeometry::shownValueStyle;
}

void KilnSlider::showValue (bool show)
{
    // Kept apart from shownWhileTyping, so that releasing the mouse or losing the focus does not
    // by itself hide a value still being typed.
    shownWhileInteracting = show;
    sliderPainter->showValue.store (show || shownWhileTyping);
    relayoutAtOnce();
}

void KilnSlider::relayoutAtOnce()
{
    // The value itself has not changed, so its animation is restarted to make layoutIsDue true;
    // snapNext is set first so that the restart already finds it.
    auto& valueChange = painter->animations.at (Painter::valueChange);
    valueChange.snapNext = true;
    valueChange.restart();
    needsRepaint.store (true);
}

//==============================================================================
void KilnSlider::updateValueDisplay()
{
    bool textRebuilt = false;
    // The exchange comes first, so the request is cleared even while text is typed, and one that
    // arrives during the rebuild is kept for the next update.
    if (redrawRequested.exchange (false) || ! typedText.isEmpty())
    {
        valueTextBounds = updateValueText();
        textRebuilt = true;
        if (isShownValueStyle())
        {
            const auto text = parameter->getTextWithUnit (static_cast<KilnLanguage::Language> (0), currentPlainValue());
            setTooltip (juceStringFromLatin1 (info.name) + ": " + text);
        }
    }
    // The text is measured before the layout, which may size the thumb by it, and the ring comes
    // last because it surrounds the new box. The ring is placed even without a layout, as its
    // colour depends on the scheme too.
    if (layoutIsDue (textRebuilt))
        layoutThumb();
    placeFocusRing();
}

bool KilnSlider::layoutIsDue (bool textRebuilt)
{
    return painter->animations.at (Painter::valueChange).active.load() || (isShownValueStyle() && textRebuilt);
}

void KilnSlider::layoutThumb()
{
    auto& valueChange = painter->animations.at (Painter::valueChange);
    valueChange.setDuration (mouse.dragStarted ? dragGlideMs : glideMs);

    float width = geometry.thumbWidth, height = geometry.thumbHeight;
    if (isShownValueStyle() && sliderPainter->showValue.load())
    {
        // A corner radius of 3 and a text of 30 by 12 give a thumb of 36 by 19: max (5, 6) + 30
        // wide and max (18, 19) high.
        width = std::max (geometry.cornerRadius + 2.0f, 6.0f) + valueTextBounds.width;
        height = std::max (valueTextBounds.height + 6.0f, 19.0f);
    }
    const auto target = thumbTargetCentre (geometry, displayedValue.load(), width, getRingData()->load()->outset);

    float centreX = target[0], centreY = target[1];
    if (valueChange.active.load() && valueChange.progress.load() != 1.0f)
    {
        const float c = valueChange.coefficient.load();
        // The starting point is the box of the previous layout, so c is the share of the remaining
        // distance still left: from 100 to 200 with c = 0.25 gives 175. At progress 1 this is
        // skipped and the thumb lands exactly on the target.
        const auto glide = [c] (float to, float from) { return to + c * (from - to); };
        width = glide (width, thumb.width);
        height = glide (height, thumb.height);
        if (geometry.horizontal)
            centreX = glide (centreX, thumb.centreX());
        else
            centreY = glide (centreY, thumb.centreY());
    }
    thumb = KilnThumbBox::around (centreX, centreY, width, height);
    sliderPainter->sliderHeight.store (static_cast<float> (getHeight()));
    sliderPainter->thumb.store ({ thumb.x, thumb.y, thumb.width, thumb.height });
    // Emitted after the box is stored, so listeners that ask for the thumb get the new one.
    thumbMoved();
}

void KilnSlider::placeFocusRing()
{
    auto ring = *getRingData()->load();
    const auto t = currentThumbTransform();
    // JUCE takes the matrix row by row, while a and b form the first column, hence the order a, c,
    // tx. The ring's box itself stays untransformed.
    ring.transform = juce::AffineTransform (t.a, t.c, t.tx, t.b, t.d, t.ty);
    const int scheme = painter->data.staged().colourScheme;
    if (geometry.style == KilnSliderGeometry::besideTextStyle)
    {
        ring.shape = KilnFocusRing::Data::twoLines;
        ring.colour = unitColour (valueTextColour (info, scheme, false), true);
    }
    else
    {
        ring.colour = unitColour (painter->parameterColour (scheme), false);
    }
    // Decided after the branch above, so that twoLines set there counts. Shapes other than these
    // two move up by one pixel with the height unchanged: a thumb at y = 50 gives a ring at 49.
    const bool keepsTop = ring.shape == KilnFocusRing::Data::roundedRectangle || ring.shape == KilnFocusRing::Data::bracket;
    ring.x = thumb.x;
    ring.y = keepsTop ? thumb.y : thumb.y - 1.0f;
    ring.width = thumb.width;
    ring.height = thumb.height;
    ring.cornerRadius = geometry.cornerRadius;
    getRingData()->publish (ring);
}

/*
 * Turns pointer movement over a box into normalised parameter values and fits the focus ring to
 * that box. A press records the shown value and then the pointer position; later drag events
 * measure their offset from that anchor and go either to whole fine steps or to a proportional
 * move that is snapped, set and sent to the listeners. The painter must be installed before the
 * ring is placed, because the ring takes its colour from it.
 */
#include "gui/controls/number/KilnNumberControl.h"

#include "gui/controls/base/KilnStepMode.h"
#include "gui/controls/base/KilnTextEntryRules.h"
#include "gui/controls/stepping/KilnSnapping.h"
#include "product/KilnParameterConversions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float shortestDragLength = 124.0f;
constexpr float fineDeadZone = 1.0f;
constexpr float spansPerFineStep = 3.0f;
constexpr float valueChangeMs = 150.0f;

KilnControl::Options numberOptions (const KilnParameterInfo& row)
{
    KilnControl::Options options;
    options.textEntryKind = row.displayKind == KilnDisplayKind::frequency && row.displayVariant == 1 ? KilnTextEntry::numberOrNote
                                                                                                     : KilnTextEntry::number;
    options.wrapAround = false;
    options.gestureOnMouseDown = true;
    options.invertWheel = false;
    options.ignoreKeyRepeat = row.tapScale != 0.0f;
    return options;
}

} // namespace

// The options are read from the table row because info belongs to the base that these arguments
// construct. The class declares box before dragLength, so the length can use it: a box of 60 by 20
// gets 124, one 200 wide gets 200.
KilnNumberControl::KilnNumberControl (KilnAudioParameter* parameterToEdit, unsigned index,
                                      const KilnParameterTable::Records& table)
    : KilnControl (parameterToEdit, index, numberOptions (rowOrNeutral (table, index)),
                   tapOptionsFor (rowOrNeutral (table, index)), table),
      box (info.activeArea),
      dragLength (std::max ({ box.width, box.height, shortestDragLength }))
{
    numberPainter = std::make_shared<ControlPainter> (info, displayedValue.load());
    installPainter (numberPainter);
    placeFocusRing();

    finishConstruction();
}

void KilnNumberControl::placeFocusRing()
{
    // Works on a copy and publishes it whole at the end, so fields not touched here keep their
    // values.
    auto ring = *getRingData()->load();
    const bool separateBar = info.drawStyle == separateBarStyle;
    if (info.drawStyle == textOnlyStyle)
        ring.outset = 2.0f;
    // With a separate bar the ring is 2 pixels wider at each side and 2 pixels shorter at top and
    // bottom: a box of 100 by 40 gives 104 by 36.
    ring.x = separateBar ? box.x - 2.0f : box.x;
    ring.y = separateBar ? box.y + 2.0f : box.y;
    ring.width = separateBar ? box.width + 4.0f : box.width;
    ring.height = separateBar ? box.height - 4.0f : box.height;
    if (ring.shape != KilnFocusRing::Data::roundedRectangle && ring.shape != KilnFocusRing::Data::bracket)
        ring.y -= 1.0f;
    ring.cornerRadius = info.cornerRadius;
    const uint32_t colour = painter->parameterColour (painter->data.staged().colourScheme);
    ring.colour = { static_cast<float> ((colour >> 16) & 0xff) / 255.0f, static_cast<float> ((colour >> 8) & 0xff) / 255.0f,
                    static_cast<float> (colour & 0xff) / 255.0f, 1.0f };
    getRingData()->publish (ring);
}

//==============================================================================
void KilnNumberControl::mouseDown (const juce::MouseEvent& event)
{
    if (handleMouseDown (event))
        return;
    // Stored before the modifier click gets its turn; the anchor follows only if that click
    // declines the press, and mouseDrag does nothing without a valid anchor.
    mouse.dragStartValue.set (displayedValue.load());
    if (handleModifierClick (event.mods))
        return;
    mouse.dragAnchor.set (event.getPosition());
}

void KilnNumberControl::mouseDrag (const juce::MouseEvent& event)
{
    const bool moved = event.getOffsetFromDragStart() != juce::Point<int>();
    if (trackDragModifiers (event.mods, moved, event.position) || ! mouse.dragAnchor.isValid())
        return; // a press taken by a modifier click anchors no drag

    const auto offset = (event.getPosition() - mouse.dragAnchor.get()).toFloat();
    const auto mode = stepModeFor (event.mods, granularity.load());
    if (mode == KilnGranularity::fine)
        fineDrag (offset, event.getPosition());
    else
        applyDragDelta (mode, mouse.dragStartValue.get(), offset);
}

void KilnNumberControl::fineDrag (juce::Point<float> offset, juce::Point<int> pointer)
{
    // Screen y grows downwards, so it is negated to make an upward drag count as positive.
    const float along = info.dragHorizontal ? offset.x : -offset.y;
    if (std::abs (along) <= fineDeadZone)
        return;

    const auto fine = fineDragStepFrom (mouse.dragStartValue.get(), along);
    const float span = dragLength * fine.normalisedLength;
    // With a span of 2 pixels one step takes 6: a drag of 2 rounds 0.33 to no step, 3 rounds 0.5
    // up to one, and 9 gives two. Spans of 1 pixel or less use a flat 3 pixels per step.
    takeFineSteps (fine, std::round (along / (span > 1.0f ? spansPerFineStep * span : spansPerFineStep)), pointer);
}

float KilnNumberControl::applyDragDelta (KilnGranularity mode, float normalisedValue, juce::Point<float> delta)
{
    // The offset is added to the value at the press, not to the last snapped one, so rounding does
    // not build up over a drag. With a length of 124, moving 31 pixels right from 0.5 gives 0.75;
    // 93 pixels gives 1.25, which is clamped to 1.
    const float moved = info.dragHorizontal ? normalisedValue + delta.x / dragLength : normalisedValue - delta.y / dragLength;
    const auto snapped = snapNormalisedValue (parameterIndex, info, mode, std::clamp (moved, 0.0f, 1.0f));
    parameter->setValue (snapped.normalised);
    parameter->sendValueChangedMessageToListeners (snapped.normalised);
    return snapped.normalised;
}

//==============================================================================
void KilnNumberControl::updateMouseCursor()
{
    if (midiLearnActive)
        setMouseCursor (juce::MouseCursor::ParentCursor);
    else
        setMouseCursor (info.dragHorizontal ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::UpDownResizeCursor);
}

void KilnNumberControl::updateValueDisplay()
{
    painter->animations.at (Painter::valueChange).setDuration (valueChangeMs);
    // The exchange clears the request before the rebuild, so one raised during the rebuild is kept
    // for the next call.
    if (redrawRequested.exchange (false))
        updateValueText();
}

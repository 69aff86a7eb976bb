/*
 * Keeps one label per state and shows the current one through a shared painter, which also holds
 * the drawing record and the change and flash animations. Setters of text and state store the new
 * value, publish what the current state shows and raise `redrawPending`. needsRedraw() consumes
 * that flag, writes the flash's brightness into the record and marks the scaffold dirty. A state
 * change also decides whether the button takes mouse clicks.
 */
#include "gui/controls/button/KilnTextButton.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float changeDurationMs = 125.0f;
constexpr float flashDurationMs = 500.0f;
constexpr float pi = 3.14159265358979f;

/** The label's brightness at position p (0 to 1) of the flash: 35 % in the
    middle, full at both ends. */
float flashBrightnessAt (float p)
{
    // The squared cosine is 1 at both ends and 0 in the middle; at p 0.25 it is 0.5, which gives a
    // brightness of 0.675.
    const float c = std::cos (pi * p);
    return 0.35f + 0.65f * c * c;
}
} // namespace

// At least one state is kept, so labels[0] exists even for a count of 0. The vectors are sized
// from `numStates`, which must therefore be declared before them in the class.
KilnTextButton::KilnTextButton (unsigned kind, unsigned states)
    : kindWord (kind),
      numStates (std::max (states, 1u)),
      painter (std::make_shared<Painter>()),
      labels (numStates),
      stateOpacities (numStates, 1.0f)
{
    setMouseClickGrabsKeyboardFocus (false);

    const bool multiState = numStates >= 2;
    setSlotColour (fillOff, 0x00000000);
    setSlotColour (outlineOff, 0x00000000);
    // Only a button with two or more states gets a visible "on" look: black at 40 % for the fill
    // and about 25 % for the outline.
    setSlotColour (fillOn, multiState ? 0x66000000 : 0x00000000);
    setSlotColour (outlineOn, multiState ? 0x40000000 : 0x00000000);
    setSlotColour (hoverFill, 0x1a000000);
    setSlotColour (hoverOutline, 0x00000000);

    setPainter (painter);
    painter->label.store (labels[0]);
    painter->data.publish();

    auto& change = painter->animations[Painter::changeAnimation];
    change.setDuration (changeDurationMs);
    change.restart();
    auto& flashing = painter->animations[Painter::flashAnimation];
    flashing.setDuration (flashDurationMs);
    flashing.snapNext = false;
    flashing.finishedSignal.connect (this, &KilnTextButton::onFlashFinished);

    redrawPending = true;
}

KilnTextButton::~KilnTextButton() = default;

//==============================================================================
void KilnTextButton::setText (const std::string& text, const KilnTextStyle& style, bool animate)
{
    auto label = std::make_shared<ButtonData>();
    label->textLine = makeShapedTextLine (text, style);
    // All states share this one label. The fill comes before the move below, which would leave
    // `label` null.
    std::fill (labels.begin(), labels.end(), label);
    setButtonData (currentState, std::move (label), animate);
}

void KilnTextButton::setStateText (unsigned state, const std::string& text, const KilnTextStyle& style, bool animate)
{
    if (state >= numStates)
        return;
    auto label = std::make_shared<ButtonData>();
    label->textLine = makeShapedTextLine (text, style);
    setButtonData (state, std::move (label), animate);
}

void KilnTextButton::setButtonData (unsigned state, std::shared_ptr<ButtonData> buttonData, bool animate)
{
    if (state >= numStates)
        return;
    labels[state] = std::move (buttonData);
    // A label for another state is only stored here; setState() publishes it when that state
    // becomes current.
    if (state == currentState)
        publishLabel();
    if (animate)
        painter->animations[Painter::changeAnimation].restart();
    redrawPending = true;
}

void KilnTextButton::setState (unsigned state, Animation animation)
{
    if (state >= numStates)
        return;
    // This stands before the check for an unchanged state, so a replay of the current state still
    // restarts the animation.
    if (animation == Animation::replay)
        painter->animations[Painter::changeAnimation].restart();
    if (state == currentState)
        return;

    currentState = state;
    publishLabel();
    {
        auto record = painter->data.write();
        record->on = state != 0;
        record->opacity = stateOpacities[state];
    }
    applyMouseInterception();
    redrawPending = true;
}

void KilnTextButton::ignoreClicksInStateZero()
{
    // Repeated calls keep a single entry for state 0.
    if (std::find (statesIgnoringClicks.begin(), statesIgnoringClicks.end(), 0u) == statesIgnoringClicks.end())
        statesIgnoringClicks.push_back (0);
    applyMouseInterception();
}

void KilnTextButton::applyMouseInterception()
{
    const bool ignores = std::find (statesIgnoringClicks.begin(), statesIgnoringClicks.end(), currentState) != statesIgnoringClicks.end();
    // Both arguments follow the same rule, so child components let clicks through together with
    // the button.
    setInterceptsMouseClicks (! ignores, ! ignores);
}

void KilnTextButton::enablementChanged()
{
    KilnComponent::enablementChanged();
    // Applied after the base class handler, so that on an enabled button the current state's click
    // rule has the last word.
    if (isEnabled())
        applyMouseInterception();
}

void KilnTextButton::publishLabel()
{
    painter->label.store (labels[currentState]);
}

//==============================================================================
void KilnTextButton::setShape (int shape)
{
    painter->data.write()->shape = shape;
}

void KilnTextButton::setOutlined (bool outlined)
{
    painter->data.write()->outlined = outlined;
}

void KilnTextButton::setShadowed (bool shadowed)
{
    painter->data.write()->shadowed = shadowed;
}

void KilnTextButton::setLabelOffset (float x, float y)
{
    auto record = painter->data.write();
    record->labelOffsetX = x;
    record->labelOffsetY = y;
}

void KilnTextButton::setSlotColour (ColourSlot slot, uint32_t argb)
{
    getScaffold()->setColour (slot, argb);
}

//==============================================================================
void KilnTextButton::flash (int repeats)
{
    auto& flashing = painter->animations[Painter::flashAnimation];
    // Clears a stop request left by an earlier stopFlash(), which would otherwise carry over into
    // the new flash.
    flashing.stopRequested = false;
    // A flash until stopped pairs a count of 1 with an increment of 0, so counting makes no
    // progress; flash (3) uses 3 and 1. Other negative counts become 0.
    flashing.repeatCount = repeats == untilStopped ? 1 : std::max (repeats, 0);
    flashing.repeatIncrement = repeats == untilStopped ? 0 : 1;
    flashing.restart();
    redrawPending = true;
}

void KilnTextButton::stopFlash()
{
    auto& flashing = painter->animations[Painter::flashAnimation];
    // The brightness is not touched here: needsRedraw() restores it once the animation is no
    // longer active.
    if (flashing.active.load())
        flashing.requestStop();
}

void KilnTextButton::onFlashFinished()
{
    flashFinished (kindWord);
}

bool KilnTextButton::needsRedraw (bool force)
{
    // The exchange comes first in the chain, so short-circuiting cannot skip it and the flag is
    // cleared on every call, forced or not.
    bool result = std::exchange (redrawPending, false) || painter->isAnimating() || force;

    const auto& flashing = painter->animations[Painter::flashAnimation];
    if (flashing.active.load())
    {
        painter->data.write()->brightness = flashBrightnessAt (flashing.progress.load());
        flashBrightnessShown = true;
        result = true;
    }
    else if (flashBrightnessShown)
    {
        // Runs once after a flash, because the last sampled brightness may be below full and would
        // otherwise stay on the label.
        painter->data.write()->brightness = 1.0f;
        flashBrightnessShown = false;
        result = true;
    }

    // The painter gets its tick on every call, even when nothing needs drawing.
    painter->onEditorTick();
    if (result)
        getScaffold()->markDirty();
    return result;
}

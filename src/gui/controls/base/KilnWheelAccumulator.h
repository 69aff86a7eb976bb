#pragma once

#include "gui/controls/stepping/KilnNextValue.h"
#include "product/KilnParameterRange.h"

#include <cstdint>
#include <functional>
#include <optional>

/** One wheel or trackpad event as a control's wheel handling reads it. */
struct KilnWheelEvent
{
    int64_t timeMs = 0; ///< the event's time, whole ms
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    bool reversed = false; ///< the system reverses the direction
    bool smooth = false;   ///< a trackpad's continuous deltas rather than notches
    bool inertial = false; ///< momentum after the fingers left the trackpad
    /** The step mode of the event's modifier keys. */
    KilnGranularity mode = KilnGranularity::standard;
};

/** What the wheel moves: the parameter's current normalised value, a drag
    of the control by a distance in pixels from that value (returning the
    normalised value set) and one step up or down. */
struct KilnWheelTarget
{
    std::function<float()> currentValue;
    std::function<float (float pixels)> drag;
    std::function<void (KilnStepDirection)> step;
};

/** The wheel handling of a control, apart from the control itself: which
    events move the value, by how much, and whether by a drag or by a step.

    take() reads an event: it drops an event with the previous event's time
    and any event while a mouse button is held, forgets the distance
    gathered so far after a pause of 151 ms or more, and turns the deltas
    into a distance v in drag pixels (vertical up is positive; reversed by
    the system and again by `invertWheel`; halved for inertial events and
    quartered in the fine mode). A notch moves at once (x 25.6: one notch of
    JUCE's X11 wheel is 5 pixels; horizontal notches count negatively); a
    trackpad's deltas (x 128) gather until the larger axis reaches 0.5 pixels,
    3 on a stepped control (class selector 13).

    apply() moves the target by v inside the caller's change gesture: a drag
    by (v, -v), and when that does not change the snapped value, one step in
    v's direction instead. A stepped control only steps, at most once per
    151 ms, and stops at a value that is not a number. A trackpad's distance
    is also forgotten at the end of the range it moves towards.

    @code
    KilnWheelAccumulator wheel (false, false);
    if (const auto motion = wheel.take ({ timeMs, 0.0f, 50.0f / 256.0f }, buttonDown))
        wheel.apply (*motion, target); // one notch: a drag by 5 pixels
    @endcode

    Threads: message thread (plain C++, no JUCE).
*/
class KilnWheelAccumulator
{
public:
    /** A distance that moves the value. */
    struct Motion
    {
        float pixels = 0.0f; ///< v: positive moves up
        bool smooth = false;
        int64_t timeMs = 0;
    };

    /** A wheel for a control whose vertical direction is `invertWheel`ed,
        stepping only when `steppedControl`. */
    explicit KilnWheelAccumulator (bool invertWheel = false, bool steppedControl = false);

    /** The distance an event moves the value, or nothing when the event is
        dropped or its distance is still gathering. */
    std::optional<Motion> take (const KilnWheelEvent& event, bool buttonDown);

    /** Moves the target by a distance that take() returned. */
    void apply (const Motion& motion, const KilnWheelTarget& target);

    /** Forgets the distance gathered (the times are kept). */
    void clear() noexcept;

    float gatheredX() const noexcept { return gathered[0]; }
    float gatheredY() const noexcept { return gathered[1]; }
    int64_t getLastEventMs() const noexcept { return lastEventMs; }
    int64_t getLastStepMs() const noexcept { return lastStepMs; }

private:
    float threshold() const noexcept;
    void stepTowards (const Motion& motion, const KilnWheelTarget& target) const;

    bool invert = false;
    bool stepped = false;
    float gathered[2] { 0.0f, 0.0f };
    int64_t lastEventMs = 0;
    int64_t lastStepMs = 0;
};

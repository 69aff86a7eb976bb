/*
 * Turns wheel events into signed pixel distances and spends them on a target. take() filters and
 * scales an event, and the caller hands the motion it returns to apply(). Smooth deltas add up in
 * `gathered` across calls, while notches bypass it. apply() decides when that sum is spent, so a
 * motion that is not applied stays in the sum and grows with the next event.
 */
#include "gui/controls/base/KilnWheelAccumulator.h"

#include <cmath>

namespace
{
constexpr int64_t wheelPauseMs = 151;     // a longer pause starts a new movement
constexpr int64_t wheelStepPauseMs = 151; // stepped controls step at most this often
constexpr float smoothWheelPixels = 512.0f * 0.25f;
constexpr float notchedWheelPixels = 25.6f;
constexpr float smoothThreshold = 0.5f;
constexpr float steppedSmoothThreshold = 3.0f;
constexpr float inertialWheelFactor = 0.5f;
constexpr float fineWheelFactor = 0.25f;
} // namespace

KilnWheelAccumulator::KilnWheelAccumulator (bool invertWheel, bool steppedControl)
    : invert (invertWheel), stepped (steppedControl)
{
}

std::optional<KilnWheelAccumulator::Motion> KilnWheelAccumulator::take (const KilnWheelEvent& event, bool buttonDown)
{
    const int64_t sinceLast = event.timeMs - lastEventMs;
    if (sinceLast == 0 || buttonDown)
        return std::nullopt;
    if (sinceLast >= wheelPauseMs)
        clear();
    // Dropped events do not get here, so the next pause is measured from the last accepted event.
    lastEventMs = event.timeMs;

    float x = event.deltaX, y = event.deltaY;
    if (event.reversed)
        y = -y;
    if (invert)
        y = -y;
    const float factor = (event.inertial ? inertialWheelFactor : 1.0f) * (event.mode == KilnGranularity::fine ? fineWheelFactor : 1.0f);
    x *= factor;
    y *= factor;

    if (event.smooth)
    {
        // On a stepped control a vertical delta of 0.02 adds 2.56 pixels, below its threshold of
        // 3; a second one makes 5.12 and passes.
        gathered[0] += x * smoothWheelPixels;
        gathered[1] += y * smoothWheelPixels;
        const float v = std::abs (gathered[1]) < std::abs (gathered[0]) ? gathered[0] : gathered[1];
        if (std::abs (v) < threshold())
            return std::nullopt;
        return Motion { v, true, event.timeMs };
    }

    x *= notchedWheelPixels;
    y *= notchedWheelPixels;
    const float v = std::abs (y) < std::abs (x) ? -x : y;
    if (v == 0.0f)
    {
        clear();
        return std::nullopt;
    }
    return Motion { v, false, event.timeMs };
}

void KilnWheelAccumulator::apply (const Motion& motion, const KilnWheelTarget& target)
{
    const float current = target.currentValue();
    if (! stepped)
    {
        // Snapping can absorb a short drag completely; the step then makes sure that the value
        // still moves.
        if (target.drag (motion.pixels) == current)
        {
            stepTowards (motion, target);
            lastStepMs = motion.timeMs;
        }
        clear();
    }
    else
    {
        if (std::isnan (current))
        {
            clear();
            return;
        }
        // Within the pause a smooth distance is kept, so a later event can still turn it into a
        // step; a notch is dropped.
        if (motion.timeMs - lastStepMs >= wheelStepPauseMs)
        {
            stepTowards (motion, target);
            clear();
            lastStepMs = motion.timeMs;
        }
        else if (! motion.smooth)
        {
            clear();
        }
    }

    if (motion.smooth)
    {
        // Read again after the move, so that distance gathered against the end of the range does
        // not pile up.
        const float after = target.currentValue();
        if ((motion.pixels > 0.0f && after >= 1.0f) || (motion.pixels < 0.0f && after <= 0.0f))
            clear();
    }
}

void KilnWheelAccumulator::clear() noexcept
{
    gathered[0] = gathered[1] = 0.0f;
}

float KilnWheelAccumulator::threshold() const noexcept
{
    return stepped ? steppedSmoothThreshold : smoothThreshold;
}

void KilnWheelAccumulator::stepTowards (const Motion& motion, const KilnWheelTarget& target) const
{
    if (motion.smooth)
    {
        if (motion.pixels >= threshold())
            target.step (KilnStepDirection::up);
        else if (motion.pixels <= -threshold())
            target.step (KilnStepDirection::down);
        return;
    }
    target.step (motion.pixels > 0.0f ? KilnStepDirection::up : KilnStepDirection::down);
}

/*
 * Steps a progress value on the render thread and reports its end on the message thread. The two
 * sides meet only in atomics: advance() leaves a flag when a run ends, and onEditorTick() turns it
 * into the signal.
 */
#include "gui/foundation/animation/AnimatedValue.h"

#include "gui/foundation/animation/KilnExpSeries.h"

#include <algorithm>
#include <cmath>

AnimatedValue::AnimatedValue() : ratio (expSeries (-5.0f))
{
    recompute();
}

void AnimatedValue::restart() noexcept
{
    active = true;
    retrigger = true;
    // Starting at 1 makes the next advance() skip the stepping and go straight to the
    // end-or-repeat branch.
    progress = (snapNext.load() || ! animated.load()) ? 1.0f : 0.0f;
}

void AnimatedValue::advance() noexcept
{
    if (! active.load())
        return;

    if (const float now = progress.load(); now < 1.0f)
    {
        progress = stopRequested.load() ? 1.0f : std::min (now + step.load(), 1.0f);
        return;
    }

    if (repeatCounter.load() >= repeatCount.load() || stopRequested.load())
    {
        active = retrigger.exchange (false);
        repeatCounter = 0;
        notify = true;
        stopRequested = false;
    }
    else
    {
        repeatCounter += repeatIncrement.load();
        progress = 0.0f;
    }
}

float AnimatedValue::smooth (float current, float target) const noexcept
{
    if (active.load() && progress.load() < 1.0f)
        return target + coefficient.load() * (current - target);
    return target;
}

void AnimatedValue::onEditorTick()
{
    // The flag is cleared before the signal goes out, so an end reached while handlers run is kept
    // for the next tick.
    if (notify.exchange (false))
        finishedSignal();
    snapNext = false;
    retrigger = false;
}

void AnimatedValue::setDuration (float milliseconds) noexcept
{
    if (durationMs.exchange (milliseconds) != milliseconds)
        recompute();
}

void AnimatedValue::setRatio (float newRatio) noexcept
{
    if (ratio.exchange (newRatio) != newRatio)
        recompute();
}

void AnimatedValue::setFramesPerSecond (float fps) noexcept
{
    if (framesPerSecond.exchange (fps) != fps)
        recompute();
}

void AnimatedValue::recompute() noexcept
{
    // At 60 frames per second and 150 ms a run takes 9 frames: step is 1/9, and e^-5 to that power
    // gives about 0.574.
    const float newStep = 1.0f / (framesPerSecond.load() * durationMs.load() / 1000.0f);
    step = newStep;
    coefficient = std::pow (ratio.load(), newStep);
}

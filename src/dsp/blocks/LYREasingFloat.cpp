/*
 * Turns target changes into cubic curves and renders them block by block. setTarget either snaps
 * to the value or has startGlide lay out the coefficients and the step count. advance then
 * evaluates the curve through fillGlide, keeps current and previous untransformed, and lets
 * applyTransforms produce what callers read. The easing flag decides what the buffer means:
 * per-sample values while set, a constant fill tracked by the cache fields while clear, so it must
 * be settled before applyTransforms runs. A glide ends in two stages: one advance reaches the last
 * step, and the next one clears easing.
 */
#include "dsp/blocks/LYREasingFloat.h"

#include "vector/LYRTierChoice.h"

#include <algorithm>
#include <cmath>

namespace
{
// ln(10) / 20: x dB becomes e^(x · this) = 10^(x / 20).
template <typename T> constexpr T decibelFactor();
template <> constexpr float decibelFactor<float>() { return 0.115129255f; }
template <> constexpr double decibelFactor<double>() { return 0.11512925464970228; }

constexpr double defaultFullRangeStepsPerSecond = 10.0; // 100 ms over the full range
}

// The buffer gets at least one element even at block size 0, because the constructor and the
// one-sample refreshes write buffer[0]. At 48000 Hz maximumStep is 10 / 48000, so a move over a
// range of 1 takes 4800 samples.
template <typename T>
LYREasingFloat<T>::LYREasingFloat (const Config& config)
    : LYRAudioBase (config),
      maximumStep (T (defaultFullRangeStepsPerSecond / config.sampleRate)),
      buffer (std::max (getBlockSize(), 1u), true)
{
    // Agrees with the initial cache fields, which claim one element already holding 0.
    buffer[0] = scalarOutput;
}

template <typename T>
void LYREasingFloat<T>::clearGlideLimits()
{
    glideLowerLimit.enabled = false;
    glideUpperLimit.enabled = false;
}

template <typename T>
void LYREasingFloat<T>::setTarget (T value, T minimumFraction)
{
    if (! std::isfinite (value))
        return; // nothing sensible to glide to; keep the value

    // snapNext stays armed here, so further targets set before the next advance are taken at once
    // too.
    if (snapNext || maximumStep >= std::numeric_limits<T>::infinity())
    {
        if (current != value)
            changed = true;
        previous = current = target = value;
        // Must be cleared before applyTransforms, which would otherwise transform the old glide's
        // buffer instead of the new value.
        easing = false;
        scalarOutput = value;
        applyTransforms (1);
        clearGlideLimits();
        return;
    }

    clearGlideLimits();
    // After a reversal the curve can keep its old direction for a while. Falling from 0.6 towards
    // 0.2 with a new target of 0.9, it is held at min(0.2, 0.9) = 0.2; a new target of 0.1 moves
    // the bound to 0.1, so the target stays reachable.
    if (easing)
    {
        if (current > target)
            glideLowerLimit = { std::min (target, value), true };
        else if (target > current)
            glideUpperLimit = { std::max (target, value), true };
    }

    // A zero distance would make startGlide divide 0 by 0, so the glide simply stops.
    if (value == current)
    {
        easing = false;
        return;
    }

    // With range 1, maximumStep 1/4096 and minimumFraction 0.25 this is 4096 · 0.25 = 1024 steps.
    const T minimumSteps = std::ceil (range / maximumStep * minimumFraction);
    // The comparison also fails for NaN, so neither a negative number nor NaN reaches the cast,
    // where the result would be undefined.
    startGlide (value, minimumSteps > T (0) ? static_cast<unsigned int> (minimumSteps) : 0u);
}

template <typename T>
void LYREasingFloat<T>::startGlide (T value, unsigned int minimumSteps)
{
    changed = true;
    target = value;

    // The progress must be read before step and stepCount are overwritten below.
    const bool running = easing && stepCount != 0 && step < stepCount;
    const double progress = running ? double (step) / double (stepCount) : 1.0;

    const T distance = value - current;
    // Dividing by the distance held within ±maximumStep gives a positive count in both directions:
    // −0.5 at a step of 0.125 gives −0.5 / −0.125 = 4. A distance shorter than one step gives 1.
    const T stepsAtFullSpeed = std::ceil (distance / std::clamp (distance, -maximumStep, maximumStep));
    stepCount = std::max (minimumSteps, static_cast<unsigned int> (stepsAtFullSpeed));
    step = 0;

    // The derivative of the old cubic at the point reached, so it has to be taken before the
    // coefficients change. From rest, or from a finished glide, the slope is 0.
    const double slope = (easing && progress != 1.0)
                             ? (3.0 * double (a3) * progress + 2.0 * double (a2)) * progress + double (a1)
                             : 0.0;

    // The cubic equals c0 at u = 0 and value at u = 1, leaves with the given slope and arrives
    // with slope 0. From 0 to 1 with slope 0 it is 3u² − 2u³, which passes 0.5 halfway.
    const T c0 = current;
    a0 = c0;
    a1 = T (slope);
    a3 = T (2) * (c0 - value) + T (slope);
    a2 = T (3) * (value - c0) - T (2) * T (slope);
    easing = true;
}

template <typename T>
unsigned int LYREasingFloat<T>::fillRamp (unsigned int n, T lo, T hi)
{
    // The first sample lies one step into the curve, as u = 0 is the value already reached: 4
    // steps give 0.25, 0.5, 0.75 and 1. step is only read here; fillPastRamp moves it on.
    const T start = T (step + 1) / T (stepCount);
    const T increment = T (1) / T (stepCount);
    const unsigned int remaining = stepCount - step;
    const unsigned int rampLength = std::min (n, remaining);
    const T coefficients[4] = { a0, a1, a2, a3 };

    // The cubic at ramp position u as a sum of powers, c0 + c1 u + c2 u^2 +
    // c3 u^3 added in that order, each product rounded before it is added;
    // then held within lo and hi by clampValue's rule.
    vLYR_tier().vRampCubic (start, increment, coefficients, lo, hi, buffer.data(), rampLength);
    return rampLength;
}

template <typename T>
template <typename Clamp>
void LYREasingFloat<T>::fillPastRamp (unsigned int n, unsigned int rampLength, Clamp clamp)
{
    // Past the glide's end the ramp stands at 1.
    const T end = clamp (((a1 + a0) + a2) + a3); // the cubic at u = 1
    std::fill (buffer.data() + rampLength, buffer.data() + n, end);

    // Capped at stepCount, so advance can detect the end by equality.
    step = std::min (stepCount, step + n);
}

template <typename T>
void LYREasingFloat<T>::fillGlide (unsigned int n)
{
    constexpr T infinity = std::numeric_limits<T>::infinity();
    // With both fixed limits on, the glide limits have no effect. This rule turns a NaN into lo,
    // while the comparisons used further down let it through.
    if (lowerLimit.enabled && upperLimit.enabled)
    {
        // the vector library's clip
        const T lo = lowerLimit.value, hi = upperLimit.value;
        const unsigned int rampLength = fillRamp (n, -infinity, infinity);
        vLYR_tier().vClip (buffer.data(), lo, hi, buffer.data(), rampLength);
        fillPastRamp (n, rampLength, [lo, hi] (T x) {
            x = x > lo ? x : lo;
            return x < hi ? x : hi;
        });
        return;
    }
    // clampValue's rule; a missing bound never applies
    const Limit* lower = activeLowerBound();
    const Limit* upper = activeUpperBound();
    const T lo = lower != nullptr ? lower->value : -infinity;
    const T hi = upper != nullptr ? upper->value : infinity;
    const unsigned int rampLength = fillRamp (n, lo, hi);
    fillPastRamp (n, rampLength, [lo, hi] (T x) {
        x = x < lo ? lo : x;
        return x > hi ? hi : x;
    });
}

// A fixed limit replaces the glide limit on its side; the two are not combined.
template <typename T>
const typename LYREasingFloat<T>::Limit* LYREasingFloat<T>::activeLowerBound() const
{
    if (lowerLimit.enabled) return &lowerLimit;
    if (glideLowerLimit.enabled) return &glideLowerLimit;
    return nullptr;
}

template <typename T>
const typename LYREasingFloat<T>::Limit* LYREasingFloat<T>::activeUpperBound() const
{
    if (upperLimit.enabled) return &upperLimit;
    if (glideUpperLimit.enabled) return &glideUpperLimit;
    return nullptr;
}

// The upper bound is applied last, so it wins if the bounds cross.
template <typename T>
T LYREasingFloat<T>::clampValue (T x) const
{
    if (const Limit* lower = activeLowerBound(); lower != nullptr && x < lower->value)
        x = lower->value;
    if (const Limit* upper = activeUpperBound(); upper != nullptr && x > upper->value)
        x = upper->value;
    return x;
}

template <typename T>
T LYREasingFloat<T>::advance (unsigned int n)
{
    n = std::min (n, buffer.size()); // callers split longer blocks; never write past the buffer
    if (n == 0)
        return scalarOutput;

    if (easing && step < stepCount)
    {
        // The buffer is about to hold a curve, which a later resting block must not mistake for a
        // constant fill.
        cacheValid = false;
        // Counted before fillGlide moves step on. With 10 steps left and n = 32 it is 10, so
        // samples 9 to 31 become the target.
        const unsigned int glideSamples = std::min (n, stepCount - step);
        fillGlide (n);

        previous = current;
        if (step == stepCount)
        {
            // The cubic at its end lands within rounding of the target: from
            // the glide's last sample on, the value is the target itself.
            current = clampValue (target);
            std::fill (buffer.data() + (glideSamples - 1), buffer.data() + n, current);
        }
        else
        {
            current = buffer[n - 1];
        }
        // A one-sample block keeps the value from before the block as previous. The buffer is read
        // before applyTransforms overwrites it.
        if (n > 1)
            previous = clampValue (buffer[n - 2]);
    }
    else
    {
        easing = false;
        previous = current;
    }

    scalarOutput = current;
    applyTransforms (n);
    snapNext = false;
    return scalarOutput;
}

// Comparing bits tells 0 from −0, so a match means identical inputs to the curve. A finished glide
// does not qualify, even if easing is still set.
template <typename T>
bool LYREasingFloat<T>::glidesAs (const LYREasingFloat& other) const
{
    if (! easing || ! other.easing || step >= stepCount || step != other.step || stepCount != other.stepCount)
        return false;
    const T state[] = { a0, a1, a2, a3, current, target };
    const T otherState[] = { other.a0, other.a1, other.a2, other.a3, other.current, other.target };
    for (size_t k = 0; k < std::size (state); ++k)
        if (! sameBits (state[k], otherState[k]))
            return false;
    return sameLimit (lowerLimit, other.lowerLimit) && sameLimit (upperLimit, other.upperLimit)
           && sameLimit (glideLowerLimit, other.glideLowerLimit) && sameLimit (glideUpperLimit, other.glideUpperLimit)
           && transforms == other.transforms && buffer.size() == other.buffer.size();
}

template <typename T>
void LYREasingFloat<T>::advanceAs (const LYREasingFloat& leader, unsigned int n)
{
    n = std::min (n, buffer.size());
    if (n == 0)
        return; // advance leaves everything as it is
    // These samples already carry the transforms, so they are not applied again.
    std::copy (leader.buffer.data(), leader.buffer.data() + n, buffer.data());
    current = leader.current;
    previous = leader.previous;
    step = leader.step;
    easing = leader.easing;
    scalarOutput = leader.scalarOutput;
    // The leader's glide has cleared this flag, so the next resting block refills the buffer.
    cacheValid = leader.cacheValid;
    snapNext = leader.snapNext;
}

// −20 dB gives e^(−2.302585) = 0.1. Codes other than decibelsToGain leave x unchanged.
template <typename T>
T LYREasingFloat<T>::transformed (T x, int code)
{
    return code == decibelsToGain ? std::exp (x * decibelFactor<T>()) : x;
}

template <typename T>
void LYREasingFloat<T>::transformResting()
{
    // A resting value is transformed once, not in every block it rests.
    if (transforms.empty())
        return;
    if (restingTransformValid && sameBits (scalarOutput, restingTransformInput))
    {
        scalarOutput = restingTransformOutput;
        return;
    }

    // The input is saved first because the loop overwrites scalarOutput in place.
    restingTransformInput = scalarOutput;
    for (int code : transforms)
        scalarOutput = transformed (scalarOutput, code);
    restingTransformOutput = scalarOutput;
    restingTransformValid = true;
}

// n must be at least 1, since the gliding branch reads buffer[n - 1].
template <typename T>
void LYREasingFloat<T>::applyTransforms (unsigned int n)
{
    if (easing)
    {
        for (int code : transforms)
            for (unsigned int k = 0; k < n; ++k)
                buffer[k] = transformed (buffer[k], code);
        if (! transforms.empty())
            scalarOutput = buffer[n - 1];
        return;
    }

    transformResting();

    // After a fill of 64 samples, a block of 32 at the same value needs no work, while one of 128
    // is filled again from the start.
    const bool bufferHoldsOutput = cacheValid && cachedFillValue == scalarOutput && cachedFillCount >= int (n);
    if (! bufferHoldsOutput)
    {
        vLYR_tier().vFill (buffer.data(), scalarOutput, n);
        cachedFillValue = scalarOutput;
        cachedFillCount = int (n);
        cacheValid = true;
    }
}

template <typename T>
void LYREasingFloat<T>::reset()
{
    endGlideAtTarget();
    changed = true;
    snapNext = true;
    LYRAudioBase::reset();
}

template <typename T>
void LYREasingFloat<T>::endGlideAtTarget()
{
    if (! easing)
        return;

    previous = current = clampValue (target);
    step = stepCount;
    easing = false;
    clearGlideLimits();
    scalarOutput = current;
    applyTransforms (1);
}

// The output holds v untransformed and the buffer is untouched until the next advance or
// refreshOutput.
template <typename T>
void LYREasingFloat<T>::jumpTo (T v)
{
    current = target = previous = scalarOutput = v;
    easing = false;
    clearGlideLimits();
}

// At rest scalarOutput already holds the transformed value, so it goes back to current first;
// otherwise the transforms would be applied twice.
template <typename T>
void LYREasingFloat<T>::refreshOutput()
{
    scalarOutput = current;
    applyTransforms (1);
    snapNext = false;
}

template <typename T>
void LYREasingFloat<T>::dipCrossfade (T* scratch, T* a, const T* b, T* out, unsigned int n) const
{
    // w = 0.25 gives s = 0 and weights 0 for a and 0.5 for b; w = 0.75 gives s = 0.5 and weights
    // 0.5 and 0.
    auto mix = [] (T w, T av, T bv) {
        const T s = std::max (T (2) * w - T (1), T (0));
        return av * s + bv * (T (1) + s - T (2) * w);
    };

    if (easing)
    {
        for (unsigned int k = 0; k < n; ++k)
            scratch[k] = mix (buffer[k], a[k], b[k]);
        std::copy (scratch, scratch + n, out);
        return;
    }

    // At exactly 0 or 1 the mix reduces to b or a alone, so a copy suffices.
    const T w = scalarOutput;
    if (w == T (0))
        std::copy (b, b + n, out);
    else if (w == T (1))
        std::copy (a, a + n, out);
    else
        for (unsigned int k = 0; k < n; ++k)
            out[k] = mix (w, a[k], b[k]);
}

template class LYREasingFloat<float>;
template class LYREasingFloat<double>;

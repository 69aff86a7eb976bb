#pragma once

#include "dsp/framework/LYRAudioBase.h"
#include "vector/LYRArray.h"

#include <cstring>
#include <limits>
#include <vector>

/** A smoothed value: glides to each new target along a cubic curve and
    produces, per block, either a per-sample buffer of the gliding value or a
    constant.

    A glide never moves faster than maximumStep per sample and never lasts less
    than a given fraction of a full-range move at that speed. A new target that
    arrives during a glide bends the running curve into the new one, starting
    with the running curve's slope, instead of restarting from rest; the running
    glide's old target then bounds the new glide on the side it came from, so
    a reversal never overshoots it.

    Typical settings: range 1 with maximumStep = 1 / (t · fs) glides over the
    full range in t seconds; maximumStep = +infinity takes every target at once.

    After advance(n): while isEasing(), getBuffer()[0 .. n-1] holds the
    per-sample values; otherwise the first n samples hold the constant output,
    also available as getOutput().

    Thread: setTarget and advance on the audio thread (no allocation); built on
    the thread that builds the DSP. */
template <typename T>
class LYREasingFloat : public LYRAudioBase
{
public:
    /** Output transform codes. */
    enum Transform : int
    {
        decibelsToGain = 0 ///< x becomes 10^(x / 20)
    };

    /** A bound that may be switched off. */
    struct Limit
    {
        T value = T (0);
        bool enabled = false;
    };

    explicit LYREasingFloat (const Config& config);

    /** Glides to value; minimumFraction is the shortest glide as a fraction of
        a full-range glide at maximumStep (every caller here passes 0.25). */
    void setTarget (T value, T minimumFraction);

    /** Produces the next n samples (n at most the block size; a longer n
        produces only a block's worth) and returns the last one's output. */
    T advance (unsigned int n);

    /** True while a glide runs; still true after the advance in which it ends. */
    bool isEasing() const { return easing; }

    /** True when both glide and an advance of this one would give the values
        and leave the state an advance of other gives: the same curve at the
        same step, within the same bounds, with the same transforms. */
    bool glidesAs (const LYREasingFloat& other) const;

    /** Advances over n samples as leader has just done from the state this
        one was in (glidesAs held then): takes over its values and its state
        instead of computing them again. */
    void advanceAs (const LYREasingFloat& leader, unsigned int n);

    /** Appends an output transform, applied after the clamps. */
    void addTransform (Transform code)
    {
        transforms.push_back (code);
        restingTransformValid = false;
    }

    /** Puts the value where a newly built one stands, at the value it was
        heading for: a running glide ends at once at its target (within the
        fixed limits; the output holds it until the next advance), `changed`
        is raised and snapNext armed, so the next target is taken at once. */
    void reset() override;

    /** Puts the value at v at once without raising `changed`: current, target,
        previous and output become v, the glide stops and the glide limits go. */
    void jumpTo (T v);

    /** Refreshes the output from the current value for a block in which the
        value is not advanced (one sample's worth of transforms), and disarms
        snapNext as advance does. */
    void refreshOutput();

    /** Mixes a and b with this easing's output w as weight: b fades out to
        silence at w = 0.5, then a fades in (out = a·s + b·(1 + s − 2w) with
        s = max(2w − 1, 0)). a may be overwritten; scratch holds n values. */
    void dipCrossfade (T* scratch, T* a, const T* b, T* out, unsigned int n) const;

    //==============================================================================
    const T* getBuffer() const { return buffer.data(); }
    T getCurrent() const { return current; }
    T getTarget() const { return target; }
    T getPrevious() const { return previous; }
    T getOutput() const { return scalarOutput; }

    //==============================================================================
    // Settings and flags owners read and write directly.

    T range = T (1);
    T maximumStep;
    bool snapNext = false;
    bool changed = true;
    Limit lowerLimit, upperLimit;
    Limit glideLowerLimit, glideUpperLimit;

private:
    void endGlideAtTarget();
    void startGlide (T value, unsigned int minimumSteps);
    void fillGlide (unsigned int n);
    unsigned int fillRamp (unsigned int n, T lo, T hi);
    template <typename Clamp>
    void fillPastRamp (unsigned int n, unsigned int rampLength, Clamp clamp);
    T clampValue (T x) const;
    const Limit* activeLowerBound() const;
    const Limit* activeUpperBound() const;
    void applyTransforms (unsigned int n);
    void transformResting();
    static T transformed (T x, int code);
    static bool sameBits (T a, T b) { return std::memcmp (&a, &b, sizeof (T)) == 0; }
    static bool sameLimit (const Limit& a, const Limit& b)
    {
        return a.enabled == b.enabled && (! a.enabled || sameBits (a.value, b.value));
    }
    void clearGlideLimits();

    LYRArray<T> buffer;
    T cachedFillValue = T (0);
    int cachedFillCount = 1;
    bool cacheValid = true;
    // The transforms of the last resting value: input and output bits.
    T restingTransformInput = T (0);
    T restingTransformOutput = T (0);
    bool restingTransformValid = false;

    T current = T (0);
    T target = T (0);
    bool easing = false;
    T previous = T (0);
    unsigned int stepCount = 0;
    unsigned int step = 0;
    T a3 = T (0), a2 = T (0), a1 = T (0), a0 = T (0);
    T scalarOutput = T (0);
    std::vector<int> transforms;
};

extern template class LYREasingFloat<float>;
extern template class LYREasingFloat<double>;

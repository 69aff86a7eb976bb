/*
 * Keeps two values for each parameter: a current one that takes a change at once and a shown one
 * that glides towards it exponentially. Each update clears the change flags, takes new values from
 * the atomic slots and moves the shown values on. advanceTransition has to run between updates,
 * since only at a progress of 1 do the shown values become exactly the current ones.
 */
#include "gui/sketch/KilnSketchParameterValues.h"

#include "gui/foundation/animation/KilnExpSeries.h"
#include "gui/sketch/SnappedPlainValue.h"
#include "product/KilnParameterConversions.h"
#include "vector/LYRTierChoice.h"

#include <algorithm>
#include <cmath>

KilnSketchParameterValues::KilnSketchParameterValues()
{
    currentView.reserve (count);
    shownView.reserve (count);
    for (unsigned i = 0; i < count; ++i)
    {
        // The views point into this object's own arrays, so they hold only as long as the object
        // stays where it is.
        currentView.push_back ({ &plainCurrent[i], &changed[i], &rose[i], &fell[i] });
        shownView.push_back ({ &plainShown[i], &shownChanged[i], &shownRose[i], &shownFell[i] });
    }
    ratio = expSeries (-5.0f);
    setTransitionTime (time);
}

void KilnSketchParameterValues::setTransitionTime (float milliseconds)
{
    // In double: the float product 60 x 100 x 0.001 lies above 6, and six
    // float steps would then stop just short of 1 and glide a seventh frame.
    time = milliseconds;
    step = float (1.0 / (double (frameRate) * double (time) * 0.001));
    // The share of the remaining distance kept per frame. At 60 frames a second and 100 ms, step
    // is 1/6 and the coefficient about 0.435, so a glide from 0 to 1 shows about 0.565, then
    // 0.811.
    coefficient = float (std::pow (double (ratio), double (step)));
}

bool KilnSketchParameterValues::update (bool valuesChanged, Slots& slots)
{
    clearFlags();
    if (firstUpdate)
    {
        takeFirstValues (slots);
        firstUpdate = false;
    }
    else if (valuesChanged)
    {
        for (unsigned i = 0; i < count; ++i)
            takeSlot (i, slots[i]);
        active.store (true);
        progress.store (0.0f);
    }

    const bool transitionFinished = finished.exchange (false);
    if (active.load())
        glide();
    return transitionFinished;
}

void KilnSketchParameterValues::advanceTransition()
{
    if (! active.load())
        return;
    const float now = progress.load();
    // Reaching 1 does not end the transition yet: the next update must still see it active to set
    // the exact values. Only the call after that raises finished.
    if (now < 1.0f)
    {
        progress.store (std::min (1.0f, now + step));
        return;
    }
    active.store (false);
    finished.store (true);
}

void KilnSketchParameterValues::clearFlags() noexcept
{
    for (auto* flags : { &changed, &shownChanged, &rose, &shownRose, &fell, &shownFell })
        flags->fill (false);
}

void KilnSketchParameterValues::takeFirstValues (Slots& slots)
{
    for (unsigned i = 0; i < count; ++i)
    {
        const float value = slots[i].load().first;
        normalisedCurrent[i] = normalisedShown[i] = value;
        plainCurrent[i] = plainShown[i] = snappedPlainValue (i, value);
        changed[i] = shownChanged[i] = true;
    }
}

void KilnSketchParameterValues::takeSlot (unsigned index, KilnAtomicFloatPair& slot)
{
    auto pair = slot.load();
    if (! KilnAtomicFloatPair::sameBits (pair.first, pair.second))
    {
        // The second value is applied before the first, so a brief swing is not lost: with a
        // current value of 0.2, the pair (0.2, 0.8) sets both rose and fell and ends at 0.2. The
        // exchange succeeds only if the slot is unchanged, so a newer pair stays for the next
        // update.
        applyValue (index, pair.second);
        auto expected = pair;
        slot.compareExchange (expected, { pair.first, pair.first });
    }
    applyValue (index, pair.first);
}

void KilnSketchParameterValues::applyValue (unsigned index, float value)
{
    const float current = normalisedCurrent[index];
    if (value == current)
        return;
    rose[index] = rose[index] || value > current;
    fell[index] = fell[index] || value < current;
    shownRose[index] = rose[index];
    shownFell[index] = fell[index];
    normalisedCurrent[index] = value;
    plainCurrent[index] = snappedPlainValue (index, value);
    changed[index] = true;
}

void KilnSketchParameterValues::glide()
{
    for (unsigned i = 0; i < count; ++i)
        if (normalisedCurrent[i] != normalisedShown[i])
            shownChanged[i] = true;
    if (progress.load() != 1.0f)
        vLYR_tier().vsMulsMulAdd (normalisedCurrent.data(), 1.0f - coefficient, normalisedShown.data(), coefficient,
                                  normalisedShown.data(), count);
    else
        normalisedShown = normalisedCurrent;
    updateShownPlainValues();
}

void KilnSketchParameterValues::updateShownPlainValues()
{
    for (unsigned i = 0; i < count; ++i)
    {
        if (! shownChanged[i])
            continue;
        const float shown = normalisedShown[i];
        // In mid-glide the plain value is left unsnapped to move smoothly; on arrival it is
        // snapped and equals the current plain value.
        plainShown[i] = shown != normalisedCurrent[i] ? parameterFromNormalisedLinear (i, shown)
                                                      : snappedPlainValue (i, shown);
    }
}

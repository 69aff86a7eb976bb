#pragma once

#include "core/concurrency/KilnAtomicFloatPair.h"

#include <array>
#include <atomic>
#include <vector>

/** A sketch's own copy of the 28 parameter values, in two views: the
    current values as the host last gave them, and the shown values, which
    glide towards the current ones over six composited frames.

    Each view entry points at the parameter's plain value and at its changed,
    rose and fell flags for the current frame; the pointers stay valid for the
    object's life. Plain values are snapped onto the parameter's step grid,
    except a shown value in mid-glide, which takes the unrounded linear map.

    The glide: every value update of an active transition moves each shown
    value by shown = (1 - c) x current + c x shown, c = r^step, with
    r = e^-5 and step = 1 / (frame rate x time): at 60 frames per second and
    100 ms, c = e^(-5/6) and the transition spans six frames. The step after
    each composited frame (advanceTransition()) moves the progress by `step`;
    one frame after it reached 1 the transition ends and the next update
    reports it finished.

    @code
    KilnSketchParameterValues values;
    values.update (true, slots);               // the first update: no glide
    float pan = *values.shownView[0].plain;
    values.advanceTransition();
    @endcode

    Threads: the render thread; the slots are written by the message thread
    and read here with atomic loads and one compare-and-swap. No allocation
    after construction.
*/
class KilnSketchParameterValues
{
public:
    static constexpr unsigned count = 28;

    /** One parameter as a view shows it. */
    struct ParameterView
    {
        float* plain = nullptr;
        bool* changed = nullptr;
        bool* rose = nullptr;
        bool* fell = nullptr;
    };

    /** The host's value slots: {value shown in the interface, parameter value}. */
    using Slots = std::array<KilnAtomicFloatPair, count>;

    KilnSketchParameterValues();

    KilnSketchParameterValues (const KilnSketchParameterValues&) = delete;
    KilnSketchParameterValues& operator= (const KilnSketchParameterValues&) = delete;

    /** Once per rendered frame: clears the flags, takes the slots (all of them
        at once on the first call; otherwise, when `valuesChanged`, a slot's
        second value and then its first, the slot collapsed to its first value
        by compare-and-swap) and glides the shown values. Returns true when a
        transition finished since the previous update. */
    bool update (bool valuesChanged, Slots& slots);

    /** Once per composited frame: moves the progress of an active transition,
        or ends it when it is complete. */
    void advanceTransition();

    /** Sets the transition's duration in milliseconds (and the step and
        coefficient derived from it). */
    void setTransitionTime (float milliseconds);

    bool isTransitionActive() const noexcept { return active.load(); }
    float getProgress() const noexcept { return progress.load(); }
    float getStep() const noexcept { return step; }
    float getCoefficient() const noexcept { return coefficient; }

    std::vector<ParameterView> currentView;
    std::vector<ParameterView> shownView;

    std::array<float, count> normalisedCurrent {};
    std::array<float, count> normalisedShown {};
    std::array<float, count> plainCurrent {};
    std::array<float, count> plainShown {};

    std::array<bool, count> changed {};
    std::array<bool, count> shownChanged {};
    std::array<bool, count> rose {};
    std::array<bool, count> shownRose {};
    std::array<bool, count> fell {};
    std::array<bool, count> shownFell {};

private:
    void clearFlags() noexcept;
    void takeFirstValues (Slots& slots);
    void takeSlot (unsigned index, KilnAtomicFloatPair& slot);
    void applyValue (unsigned index, float value);
    void glide();
    void updateShownPlainValues();

    bool firstUpdate = true;
    std::atomic<bool> active { false };
    std::atomic<float> progress { 1.0f };
    float time = 100.0f; ///< milliseconds
    float step = 0.0f;
    float ratio = 0.0f;
    float frameRate = 60.0f;
    float coefficient = 0.0f;
    std::atomic<bool> finished { false };
};

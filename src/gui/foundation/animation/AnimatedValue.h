#pragma once

#include "core/signals/KilnSignals.h"

#include <atomic>

/** One animation of a painter: a progress from 0 to 1 over a duration at the
    editor's frame rate, run once or repeated, that the painter reads while it
    paints and advances after each painted frame.

    Life of a run:
    - restart() (message thread) makes it active. Its progress starts at 0, or
      at 1 when the value is not animated or while the first-frame
      suppression (`snapNext`) is set, so that a freshly built painter shows
      its final state at once.
    - advance() (render thread, once per painted frame, after drawing) moves
      the progress on by `step`, or to 1 at once when a stop was requested. A
      frame that finds it at 1 either starts the next repeat (progress back to
      0) or ends the run: `active` becomes the restart mark (a restart during
      the run keeps it going), the repeat counter returns to 0, `notify` is
      set and the stop request is cleared.
    - onEditorTick() (message thread, once per editor tick, from the owner's
      needsRedraw) emits `finishedSignal` for a run that ended and clears the
      first-frame suppression and the restart mark.

    While a run is under way a painter eases a shown value towards its target
    with smooth(); `coefficient` = `ratio` ^ `step`, where `step` =
    1 / (frames per second x duration / 1000) and `ratio` defaults to e^-5.

    Every field that both threads touch is atomic. Not copyable: a painter
    builds its values in place, all at once.
*/
class AnimatedValue
{
public:
    AnimatedValue();
    AnimatedValue (const AnimatedValue&) = delete;
    AnimatedValue& operator= (const AnimatedValue&) = delete;

    //==============================================================================
    /** Message thread: starts a run (see the class description). */
    void restart() noexcept;

    /** Message thread: asks the render thread to end the run at its next frame
        (repeats included). */
    void requestStop() noexcept { stopRequested = true; }

    /** Render thread: one frame's progress (see the class description). */
    void advance() noexcept;

    /** Render thread: `current` eased one frame towards `target` while a run
        is under way (progress below 1); `target` itself otherwise. */
    float smooth (float current, float target) const noexcept;

    /** Message thread, once per editor tick: emits `finishedSignal` when a run
        ended since the last tick, and clears `snapNext` and `retrigger`. */
    void onEditorTick();

    //==============================================================================
    /** The run's length in milliseconds; `step` and `coefficient` are
        recomputed when it changes. */
    void setDuration (float milliseconds) noexcept;
    float getDuration() const noexcept { return durationMs.load(); }

    /** The easing ratio over one run (e^-5 by default); `coefficient` is
        recomputed when it changes. */
    void setRatio (float newRatio) noexcept;
    float getRatio() const noexcept { return ratio.load(); }

    /** The frame rate the step is computed for (60 by default). */
    void setFramesPerSecond (float fps) noexcept;
    float getFramesPerSecond() const noexcept { return framesPerSecond.load(); }

    //==============================================================================
    /** Emitted (message thread) once per run that ended. */
    KilnSignals::Signal<void()> finishedSignal;

    std::atomic<bool> active { false };
    std::atomic<float> progress { 1.0f };
    std::atomic<float> step { 0.0f };
    std::atomic<bool> snapNext { true }; ///< first-frame suppression
    std::atomic<bool> animated { true }; ///< false: every run jumps to its end
    std::atomic<float> coefficient { 0.0f };
    std::atomic<int> repeatCount { 0 }; ///< further runs after the first
    std::atomic<int> repeatIncrement { 1 };
    std::atomic<bool> stopRequested { false };
    std::atomic<int> repeatCounter { 0 };
    std::atomic<bool> retrigger { false }; ///< the restart mark
    std::atomic<bool> notify { false };    ///< a run ended; the tick emits the signal

private:
    void recompute() noexcept;

    std::atomic<float> durationMs { 150.0f };
    std::atomic<float> ratio;
    std::atomic<float> framesPerSecond { 60.0f };
};

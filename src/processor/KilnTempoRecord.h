#pragma once

/** The editor's record of the host's tempo, with its edges: the current and
    the previous tempo, whether it changed, and in which direction.

    The editor holds one and updates it from the tempo the audio thread posts
    each block (on its timer); it starts with `changed` and `jump` set, so the
    first tempo is taken as is.

    @code
    KilnTempoRecord tempo;
    tempo.update (120.0);   // jump: value = previous = 120, changed
    tempo.changed = false;  // the reader took the change
    tempo.update (90.0);    // previous 120, value 90, fell, changed
    @endcode

    Threads: the editor's timer (message thread) only. */
struct KilnTempoRecord
{
    double value = 0.0;
    double previous = 0.0;
    bool changed = true;
    bool jump = true;  ///< the next update is taken without an edge
    bool rose = false; ///< accumulates: some update went up
    bool fell = false; ///< accumulates: some update went down

    /** Takes a new tempo in beats per minute: while `jump` is set, value and
        previous both take it, `changed` is set and `jump` cleared; otherwise,
        when it differs from `value`, previous = value, value = tempo, `rose`
        or `fell` is or-ed in and `changed` set. */
    void update (double tempo) noexcept
    {
        if (jump)
        {
            value = previous = tempo;
            changed = true;
            jump = false;
            return;
        }
        if (tempo == value)
            return;

        rose = rose || tempo > value;
        fell = fell || tempo < value;
        previous = value;
        value = tempo;
        changed = true;
    }
};

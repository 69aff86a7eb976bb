#pragma once

#include "dsp/blocks/LYREasingFloat.h"
#include "dsp/framework/LYRAudioBase.h"

#include <cstdint>
#include <vector>

/** A fade to silence and back, used to switch settings that must not change
    while the signal sounds (the level pan's mode, law and compensation).

    The owner drives it: it asks for a switch (state fadingOut, gain target
    0), waits for silence, switches while silent, marks its request done and
    fades back in. The fade itself is `gain`, a smoothed value limited to 0..1
    that takes 100 ms over the full range.

    States: fadingOut (0) -> silent (2) when the gain reaches 0; silent ->
    fadingIn (1) once every request is done; fadingIn -> idle (3) when the gain
    reaches 1. A new fade starts silent with one request pending, so its first
    switch happens at once.

    reset() puts the fade back where a new one starts: silent with every
    request pending, and the gain armed to take its next target at once. The
    owner's next block then switches at once and plays at full level, as a
    new fade's first block does, whatever fade was running or requested.
    Thread: driven on the audio thread; built and reset outside it. */
template <typename T>
class LYRFadeInFadeOut : public LYRAudioBase
{
public:
    enum State : int32_t
    {
        fadingOut = 0,
        fadingIn = 1,
        silent = 2,
        idle = 3
    };

    /** Request codes. */
    enum Request : int32_t
    {
        switchPending = 2,
        switchDone = 3
    };

    explicit LYRFadeInFadeOut (const Config& config);

    /** Back to silent with every request pending; arms the gain's snap. */
    void reset() override;

    /** True when every request is done. */
    bool allRequestsDone() const;

    //==============================================================================
    int32_t state = silent;
    LYREasingFloat<T> gain; ///< built on this block's own registry, so reset() reaches it
    std::vector<int32_t> requests;
};

extern template class LYRFadeInFadeOut<double>;

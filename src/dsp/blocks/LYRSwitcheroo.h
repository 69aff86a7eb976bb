#pragma once

/** Base of the switches that move between the signals of two or more states
    without a jump: the state that is heard, the state last asked for, and
    whether a change is running or waiting to start.

    Subclasses decide how the change sounds (LYRCrossfaded fades from the old
    state's signal to the new one's) and what a fade time means.

    T is the sample type, State the type of the state (bool for an on/off
    switch).

    Thread: used by one thread at a time (the audio thread once built). */
template <typename T, typename State>
class LYRSwitcheroo
{
public:
    virtual ~LYRSwitcheroo() = default;

    /** Ends any change at once and makes value the heard state. */
    virtual void jumpTo (State value) = 0;

    /** Sets how long a change takes, in milliseconds (0 switches at once). */
    virtual void setFadeTime (float milliseconds) = 0;

    /** The state whose signal is heard while no change runs. */
    State getState() const { return state; }

    /** The state last asked for. */
    State getRequestedState() const { return requestedState; }

    /** True while a change runs. */
    bool isSwitching() const { return switching; }

    /** True while a change to getRequestedState() waits to start. */
    bool isPending() const { return pending; }

protected:
    LYRSwitcheroo() = default;
    LYRSwitcheroo (const LYRSwitcheroo&) = delete;
    LYRSwitcheroo& operator= (const LYRSwitcheroo&) = delete;

    State state {};
    State requestedState {};
    bool switching = false;
    bool pending = false;
};

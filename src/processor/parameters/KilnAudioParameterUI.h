#pragma once

#include <atomic>

/** What the editor sees of a parameter: whether its value changed since the
    editor last looked, with the value before the change and the current one.

    The editor's timer asks each of the 28 parameters once per tick
    (message thread); the parameter raises `uiDirty` on every value change, on
    whatever thread the change happens. Both sides only touch atomics.

    @see KilnAudioParameter
*/
class KilnAudioParameterUI
{
public:
    virtual ~KilnAudioParameterUI() = default;

    /** Takes the pending change, if any (message thread).
        @param current   receives the current normalised value
        @param previous  receives the normalised value before the latest change
        @returns true when a change was pending; false leaves both outputs untouched. */
    virtual bool takeUIUpdate (float& current, float& previous) = 0;

    /** The current normalised value. */
    virtual float getUIValue() const = 0;

protected:
    KilnAudioParameterUI() = default;

    /** Set by every value change, taken by takeUIUpdate(). */
    std::atomic<bool> uiDirty { false };
};

#pragma once

#include "gui/controls/keys/KilnInputClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <map>

/** A key listener that turns JUCE's key callbacks into key-down and key-up
    events over a table of held keys: the base of the parameter controls, the
    range control and the sketch framework.

    A key press that the handler accepts (acceptsKeysFrom) becomes a held-key
    record and goes to handleKeyDown; when that takes it, the key is held
    until JUCE reports a change of key state in which the key is no longer
    down, and then goes to handleKeyUp. A press of a key already held is a
    repeat: swallowed when `ignoreKeyRepeat` is set, otherwise handled again
    with its repeat flag set. Focus changes end every held key: releaseAllKeys
    with key-up handling, forgetAllKeys without; a key-down handler that
    caused either (`released`) leaves its key unrecorded.

    Whether a key is still down is asked of a replaceable query
    (juce::KeyPress::isKeyCurrentlyDown unless set): on a virtual display
    synthetic presses are never down, so tests answer it themselves. Times
    come from the handler's clock (KilnInputClock), which the controls read
    too.

    @code
    struct Stepper : juce::Component, KilnKeyHandler
    {
        Stepper() { addKeyListener (this); }
        ~Stepper() override { removeKeyListener (this); }
        bool handleKeyDown (const HeldKey& key) override { return key.key.getKeyCode() == juce::KeyPress::upKey; }
    };
    @endcode

    Threads: message thread.
*/
class KilnKeyHandler : public juce::KeyListener
{
public:
    /** One held key: the press, when it happened and where it came from. */
    struct HeldKey
    {
        juce::KeyPress key;
        int64_t eventTimeMs = 0; ///< wall clock: the press for key-down, the release for key-up
        int64_t pressTimeMs = 0; ///< wall clock
        bool isRepeat = false;   ///< the key was already held
        juce::Component* originator = nullptr;
    };

    /** Whether the key with a JUCE key code is down now. */
    using KeyStateQuery = std::function<bool (int keyCode)>;

    KilnKeyHandler();
    ~KilnKeyHandler() override;

    //==============================================================================
    /** A press from an accepted originator becomes a held-key record, both
        times now and not a repeat, and goes to handleKeyEvent. */
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    /** After a key went up from an accepted originator: every held key the
        key-state query no longer reports as down leaves the table, in key-code
        order, with its event time now, and goes to handleKeyUp. True when any
        handleKeyUp returned true; false when a key went down. */
    bool keyStateChanged (bool isKeyDown, juce::Component* originatingComponent) override;

    /** A key going down: true when it was handled. False here. */
    virtual bool handleKeyDown (const HeldKey& key);

    /** A held key going up: true when it was handled. False here. */
    virtual bool handleKeyUp (const HeldKey& key);

    /** Whether keys from `originatingComponent` are this handler's: true only
        when that component is this handler. */
    virtual bool acceptsKeysFrom (juce::Component* originatingComponent);

    //==============================================================================
    /** Handles a key going down: a held key is swallowed under
        `ignoreKeyRepeat` or marked as a repeat; then handleKeyDown, and when
        it took the key (and released no keys meanwhile), the record replaces
        any older one of its key code. Returns whether the key was taken. */
    bool handleKeyEvent (HeldKey key);

    /** Sets `released`, empties the table and passes every key to handleKeyUp
        in key-code order, with its event time now. */
    void releaseAllKeys();

    /** Sets `released` and empties the table without key-up handling. */
    void forgetAllKeys();

    /** The held keys by JUCE key code. */
    const std::map<int, HeldKey>& getHeldKeys() const noexcept { return heldKeys; }

    //==============================================================================
    /** Replaces the key-state query; an empty one restores JUCE's. */
    void setKeyStateQuery (KeyStateQuery query);

    /** Replaces the clock (an incomplete one restores the system's). */
    void setClock (KilnInputClock clock);
    const KilnInputClock& getClock() const noexcept { return inputClock; }

    //==============================================================================
    /** Set when all held keys were released or forgotten; cleared before each
        key-down handling. */
    bool released = false;

    /** When set, a key that is already held is swallowed instead of handled again. */
    bool ignoreKeyRepeat = false;

private:
    std::map<int, HeldKey> heldKeys;
    KeyStateQuery isKeyDown;
    KilnInputClock inputClock;
};

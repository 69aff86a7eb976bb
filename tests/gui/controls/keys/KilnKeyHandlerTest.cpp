// The held-key listener: which presses it takes, held keys released when the
// key-state query no longer reports them down, repeats, keys released all at
// once or forgotten, and a key-down handler that releases the keys itself.

#include "gui/controls/keys/KilnKeyHandler.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

namespace
{
using HeldKey = KilnKeyHandler::HeldKey;

/** A component that handles its own keys and records what it was handed. */
class Recorder : public juce::Component, public KilnKeyHandler
{
public:
    // Records the key before anything else, so the log holds the press even when the release below
    // runs handleKeyUp from inside this call.
    bool handleKeyDown (const HeldKey& key) override
    {
        downs.push_back (key);
        if (releaseOnDown)
            releaseAllKeys();
        return takeKeys;
    }

    // Takes only the up arrow, which lets the tests see both answers of keyStateChanged: true when
    // a key-up was taken and false when it was not.
    bool handleKeyUp (const HeldKey& key) override
    {
        ups.push_back (key);
        return key.key.getKeyCode() == juce::KeyPress::upKey;
    }

    std::vector<HeldKey> downs, ups;
    bool takeKeys = true;
    bool releaseOnDown = false;
};

// Runs the handler on a manual clock and a made-up keyboard, so that times and held keys are exact
// and no real key state plays a part.
class KilnKeyHandlerTest : public ::testing::Test
{
protected:
    KilnKeyHandlerTest()
    {
        handler.setClock (clock.inputClock());
        // The query looks into the set each time it is asked, so changing the set is all it takes
        // to move a key.
        handler.setKeyStateQuery ([this] (int keyCode) { return down.contains (keyCode); });
    }

    /** A press of `keyCode` that is held down from now on. */
    bool press (int keyCode, juce::Component* from = nullptr)
    {
        // The key has to be down in the set before the press is delivered, or the next key-state
        // change would release it at once.
        down.insert (keyCode);
        return keys().keyPressed (juce::KeyPress (keyCode), from != nullptr ? from : &handler);
    }

    /** `keyCode` goes up and the key state changes. */
    bool lift (int keyCode)
    {
        // The notification does not say which key moved. The key leaves the set first, because the
        // handler finds the release only by asking about the keys it holds.
        down.erase (keyCode);
        return keys().keyStateChanged (false, &handler);
    }

    /** The handler as a key listener (a component has key callbacks of the same names). */
    KilnKeyHandler& keys() { return handler; }

    // Declared first, so that JUCE is running before the component is built and is shut down only
    // after it is gone.
    juce::ScopedJuceInitialiser_GUI juceInit;
    swivel_test::ManualClock clock;
    Recorder handler;
    std::set<int> down;
};
} // namespace

TEST_F (KilnKeyHandlerTest, TakesOnlyItsOwnKeysAndHoldsThemWithTheirTimes)
{
    juce::Component other;
    // Calls that come from another component are refused, and the recorder is not even asked.
    EXPECT_FALSE (press (juce::KeyPress::upKey, &other));
    EXPECT_FALSE (keys().keyStateChanged (false, &other));
    EXPECT_TRUE (handler.downs.empty());

    const auto pressedAt = clock.wallMs;
    EXPECT_TRUE (press (juce::KeyPress::upKey));
    ASSERT_EQ (handler.downs.size(), 1u);
    EXPECT_EQ (handler.downs[0].eventTimeMs, pressedAt);
    // On a first press both times are the same; they part only when a later event arrives for the
    // same key.
    EXPECT_EQ (handler.downs[0].pressTimeMs, pressedAt);
    EXPECT_FALSE (handler.downs[0].isRepeat);
    EXPECT_EQ (handler.downs[0].originator, &handler);
    EXPECT_TRUE (handler.getHeldKeys().contains (juce::KeyPress::upKey));

    handler.takeKeys = false;
    EXPECT_FALSE (press (juce::KeyPress::downKey)) << "a key the handler refuses";
    EXPECT_FALSE (handler.getHeldKeys().contains (juce::KeyPress::downKey)) << "is not held";
}

TEST_F (KilnKeyHandlerTest, AKeyGoesUpWhenTheQueryNoLongerReportsItDown)
{
    press (juce::KeyPress::upKey);
    press (juce::KeyPress::leftKey);
    const auto pressedAt = clock.wallMs;

    clock.advance (std::chrono::milliseconds (300));
    // Both keys are still in the set here, so this call has nothing to release either way.
    EXPECT_FALSE (keys().keyStateChanged (true, &handler)) << "a key going down releases nothing";
    EXPECT_FALSE (lift (juce::KeyPress::leftKey)) << "a key-up the handler does not take";
    ASSERT_EQ (handler.ups.size(), 1u);
    EXPECT_EQ (handler.ups[0].key.getKeyCode(), juce::KeyPress::leftKey);
    EXPECT_EQ (handler.ups[0].eventTimeMs, clock.wallMs) << "the release time";
    // The press time is carried through to the key-up, so a handler can work out how long the key
    // was held: 300 ms here.
    EXPECT_EQ (handler.ups[0].pressTimeMs, pressedAt);
    EXPECT_TRUE (handler.getHeldKeys().contains (juce::KeyPress::upKey)) << "still down";

    EXPECT_TRUE (lift (juce::KeyPress::upKey)) << "a key-up the handler takes";
    EXPECT_TRUE (handler.getHeldKeys().empty());
}

TEST_F (KilnKeyHandlerTest, TwoKeysReleasedTogetherEachGoUpInKeyCodeOrder)
{
    press (juce::KeyPress::upKey);
    press (juce::KeyPress::leftKey);
    down.clear();
    // The left arrow is refused and the up arrow taken, yet the answer is true: one taken key-up
    // is enough, and it does not keep the other key from going up.
    EXPECT_TRUE (keys().keyStateChanged (false, &handler));

    ASSERT_EQ (handler.ups.size(), 2u);
    // Compares the codes with each other instead of naming the keys, since JUCE's arrow key codes
    // differ between platforms.
    EXPECT_LT (handler.ups[0].key.getKeyCode(), handler.ups[1].key.getKeyCode());
    EXPECT_TRUE (handler.getHeldKeys().empty());
}

TEST_F (KilnKeyHandlerTest, ARepeatIsHandledAgainUnlessRepeatsAreIgnored)
{
    press (juce::KeyPress::rightKey);
    // A second press with no release in between is what counts as a repeat.
    press (juce::KeyPress::rightKey);
    ASSERT_EQ (handler.downs.size(), 2u);
    EXPECT_TRUE (handler.downs[1].isRepeat);

    handler.ignoreKeyRepeat = true;
    // An ignored repeat still reports true, so the key is not passed on to someone else although
    // the handler never saw it.
    EXPECT_TRUE (press (juce::KeyPress::rightKey)) << "swallowed";
    EXPECT_EQ (handler.downs.size(), 2u);
}

TEST_F (KilnKeyHandlerTest, ReleasingAllKeysGoesUpForEachForgettingThemDoesNot)
{
    press (juce::KeyPress::upKey);
    press (juce::KeyPress::downKey);
    clock.advance (std::chrono::milliseconds (40));
    // Works without the query: both keys are still down in the set and go up all the same.
    handler.releaseAllKeys();
    EXPECT_TRUE (handler.released);
    EXPECT_TRUE (handler.getHeldKeys().empty());
    ASSERT_EQ (handler.ups.size(), 2u);
    EXPECT_LT (handler.ups[0].key.getKeyCode(), handler.ups[1].key.getKeyCode());
    EXPECT_EQ (handler.ups[1].eventTimeMs, clock.wallMs);

    press (juce::KeyPress::upKey);
    EXPECT_FALSE (handler.released) << "cleared by the next key-down";
    handler.forgetAllKeys();
    EXPECT_TRUE (handler.released);
    EXPECT_TRUE (handler.getHeldKeys().empty());
    EXPECT_EQ (handler.ups.size(), 2u) << "no key-up";
    // The release finds no held key, so there is no key-up and the change is reported as not
    // taken.
    EXPECT_FALSE (lift (juce::KeyPress::upKey)) << "a forgotten key does not go up later";
}

TEST_F (KilnKeyHandlerTest, AKeyDownThatReleasedTheKeysIsNotHeld)
{
    press (juce::KeyPress::upKey);
    handler.releaseOnDown = true;
    // The Tab press calls releaseAllKeys from inside its own key-down. The up arrow goes up, but
    // Tab is not yet held and gets no key-up. Holding it after the callback returned would undo
    // the release, so the press is taken and still not held.
    EXPECT_TRUE (press (juce::KeyPress::tabKey));
    EXPECT_TRUE (handler.getHeldKeys().empty());
    ASSERT_EQ (handler.ups.size(), 1u);
    EXPECT_EQ (handler.ups[0].key.getKeyCode(), juce::KeyPress::upKey);
}

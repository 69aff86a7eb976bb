/*
 * Exercises signals whose slots are methods, free callables or callables tied to a Trackable, and
 * checks who is called, in what order and until when. Slots append to a local Log that is compared
 * as a whole, so an extra, missing or misplaced call fails the test. A link ends through its
 * Connection handle, with its Trackable or with the signal itself. Later tests make such changes
 * from inside a running slot, where the emission has to go on from a link that may just have been
 * cut.
 */
#include "core/signals/KilnSignals.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

/** A slot owner that logs each call with its name. */
struct Listener : KilnSignals::Trackable
{
    Listener (Log& logToUse, std::string nameToUse) : log (logToUse), name (std::move (nameToUse)) {}

    void onEvent() { log.push_back (name); }
    void onValue (int value) { log.push_back (name + ":" + std::to_string (value)); }
    // Being const, this also checks that connect accepts a const method. Text "x" with a true flag
    // logs "b:x+" for a listener named b.
    void onText (const std::string& text, bool flag) const { log.push_back (name + ":" + text + (flag ? "+" : "-")); }

    // Refers to the test's own Log, which must outlive this object; the tests declare it first, so
    // it is destroyed last.
    Log& log;
    std::string name;
};

TEST (KilnSignals, EmittingWithoutConnectionsDoesNothing)
{
    KilnSignals::Signal<void (int)> signal;
    signal (1);

    Log log;
    {
        Listener listener (log, "a");
        signal.connect (&listener, &Listener::onValue);
    }
    signal (2); // ring exists but is empty
    EXPECT_TRUE (log.empty());
}

TEST (KilnSignals, SlotsRunInConnectionOrderWithArguments)
{
    Log log;
    Listener a (log, "a"), b (log, "b");
    KilnSignals::Signal<void (std::string, bool)> signal;

    // b is connected before a although a was constructed first, so the expected log can only come
    // from connection order.
    signal.connect (&b, &Listener::onText);
    signal.connect (&a, &Listener::onText);
    signal.connect ([&log] (const std::string& text, bool) { log.push_back ("lambda:" + text); });
    signal.connect (&b, &Listener::onText); // the same method twice is called twice

    signal ("x", true);
    EXPECT_EQ (log, (Log { "b:x+", "a:x+", "lambda:x", "b:x+" }));
}

TEST (KilnSignals, DestroyedTrackableCutsExactlyItsOwnLinks)
{
    Log log;
    Listener a (log, "a"), c (log, "c");
    auto b = std::make_unique<Listener> (log, "b");
    KilnSignals::Signal<void()> first;
    KilnSignals::Signal<void (int)> second;

    first.connect (&a, &Listener::onEvent);
    first.connect (b.get(), &Listener::onEvent);
    first.connect (&c, &Listener::onEvent);
    // b is in the middle of the first signal's links but at the head of the second's, so its
    // destruction is checked in both positions.
    second.connect (b.get(), &Listener::onValue);
    second.connect (&c, &Listener::onValue);
    second.connect (&a, &Listener::onValue);

    b.reset();
    first();
    second (7);
    EXPECT_EQ (log, (Log { "a", "c", "c:7", "a:7" }));
}

TEST (KilnSignals, SignalDestroyedFirstLeavesNothingForTheTrackable)
{
    Log log;
    auto listener = std::make_unique<Listener> (log, "a");
    KilnSignals::Connection handle;
    {
        KilnSignals::Signal<void()> signal;
        handle = signal.connect (listener.get(), &Listener::onEvent);
        EXPECT_TRUE (handle.isConnected());
    }
    EXPECT_FALSE (handle.isConnected());
    // The handle has outlived its signal, so disconnecting through it must be accepted and change
    // nothing.
    handle.disconnect();
    listener.reset(); // its weak pointers have expired: nothing more happens
    EXPECT_TRUE (log.empty());
}

TEST (KilnSignals, ExplicitDisconnectThenTrackableDestructionIsANoOp)
{
    Log log;
    auto listener = std::make_unique<Listener> (log, "a");
    Listener other (log, "b");
    KilnSignals::Signal<void()> signal;

    auto handle = signal.connect (listener.get(), &Listener::onEvent);
    signal.connect (&other, &Listener::onEvent);
    handle.disconnect();
    EXPECT_FALSE (handle.isConnected());
    // The link is already gone, so neither this call nor the listener's destruction may cut
    // anything more; the remaining "b" shows that the neighbouring link was left alone.
    handle.disconnect();
    listener.reset();

    signal();
    EXPECT_EQ (log, (Log { "b" }));
}

TEST (KilnSignals, TrackedLambdaIsCutWithItsTracker)
{
    Log log;
    auto tracker = std::make_unique<Listener> (log, "t");
    KilnSignals::Signal<void (int)> signal;
    // The lambda never uses the tracker, which is passed only to limit how long the link lives.
    signal.connect (tracker.get(), [&log] (int value) { log.push_back ("tracked:" + std::to_string (value)); });

    signal (1);
    tracker.reset();
    signal (2);
    EXPECT_EQ (log, (Log { "tracked:1" }));
}

TEST (KilnSignals, CallableCapturesAreReleasedWhenDisconnected)
{
    auto captured = std::make_shared<int> (0);
    std::weak_ptr<int> watch = captured;
    KilnSignals::Signal<void()> signal;

    auto handle = signal.connect ([captured] { ++*captured; });
    // From here on the copy inside the slot is the only owner, so watch tells whether the slot's
    // captures still exist.
    captured.reset();
    signal();
    EXPECT_FALSE (watch.expired());

    handle.disconnect();
    EXPECT_TRUE (watch.expired());
}

//==============================================================================
// Changes made by a slot while the signal is being emitted.

TEST (KilnSignals, SlotConnectedDuringEmissionRunsInThatEmissionAfterTheOthers)
{
    Log log;
    Listener late (log, "late");
    KilnSignals::Signal<void()> signal;
    bool connectedOnce = false;

    signal.connect ([&] {
        log.push_back ("first");
        // exchange returns the old value, false on the first call only, so a later emission would
        // not connect the listener again.
        if (! std::exchange (connectedOnce, true))
            signal.connect (&late, &Listener::onEvent);
    });
    signal.connect ([&] { log.push_back ("second"); });

    signal();
    EXPECT_EQ (log, (Log { "first", "second", "late" }));
}

TEST (KilnSignals, TrackableDestroyedByAnEarlierSlotIsNotCalled)
{
    Log log;
    auto victim = std::make_unique<Listener> (log, "victim");
    Listener after (log, "after");
    KilnSignals::Signal<void()> signal;

    // On the second emission victim is already empty and the reset does nothing.
    signal.connect ([&] { log.push_back ("killer"); victim.reset(); });
    signal.connect (victim.get(), &Listener::onEvent);
    signal.connect (&after, &Listener::onEvent);

    signal();
    signal();
    EXPECT_EQ (log, (Log { "killer", "after", "killer", "after" }));
}

/** Destroys itself from its own slot; records that the slot went on safely. */
struct SelfDestroyer : KilnSignals::Trackable
{
    SelfDestroyer (std::unique_ptr<SelfDestroyer>& ownerToUse, Log& logToUse) : owner (ownerToUse), log (logToUse) {}

    void onEvent()
    {
        // Taken before the reset, because the member log dies with this object while the Log it
        // refers to belongs to the test and lives on.
        auto& logAfter = log;
        owner.reset(); // cuts this object's links while its own link is being called
        logAfter.push_back ("self destroyed");
    }

    // The test's pointer that owns this very object; resetting it runs this object's destructor.
    std::unique_ptr<SelfDestroyer>& owner;
    Log& log;
};

TEST (KilnSignals, SlotMayDestroyItsOwnTrackableAndFollowingLinksWhileCalled)
{
    Log log;
    std::unique_ptr<SelfDestroyer> self;
    // The constructor only binds a reference to self, which is still empty; the assignment then
    // makes self the owner, so the object can reach the pointer that holds it.
    self = std::make_unique<SelfDestroyer> (self, log);
    auto next = std::make_unique<Listener> (log, "next");
    Listener last (log, "last");
    KilnSignals::Signal<void()> signal;

    signal.connect (self.get(), &SelfDestroyer::onEvent);
    signal.connect ([&] { next.reset(); }); // cuts the following link too
    signal.connect (next.get(), &Listener::onEvent);
    signal.connect (&last, &Listener::onEvent);

    signal();
    EXPECT_EQ (log, (Log { "self destroyed", "last" }));
}

TEST (KilnSignals, CuttingManyFollowingLinksDuringAnEmission)
{
    Log log;
    KilnSignals::Signal<void()> signal;
    std::vector<std::unique_ptr<Listener>> doomed;
    Listener survivor (log, "survivor");
    std::vector<KilnSignals::Connection> handles;
    KilnSignals::Connection cutter;

    // The cutter cuts its own link first, then every following one but the
    // last: the emission stands on a cut link whose successors are all cut.
    cutter = signal.connect ([&] {
        log.push_back ("cutter");
        // The slot goes on to read its captures after this, so the callable has to stay alive
        // until its call returns, even though its link is cut.
        cutter.disconnect();
        for (auto& handle : handles)
            handle.disconnect();
    });
    // The cutter captured handles by reference, so it sees the links added here although it was
    // connected before them.
    for (int i = 0; i < 50; ++i)
    {
        doomed.push_back (std::make_unique<Listener> (log, "doomed"));
        handles.push_back (signal.connect (doomed.back().get(), &Listener::onEvent));
    }
    signal.connect (&survivor, &Listener::onEvent);

    signal();
    signal();
    EXPECT_EQ (log, (Log { "cutter", "survivor", "survivor" }));
}

TEST (KilnSignals, SignalDestroyedByItsOwnSlotEndsTheEmission)
{
    Log log;
    auto signal = std::make_unique<KilnSignals::Signal<void()>>();
    // Destroys the signal while its call operator is still on the stack, so the emission must stop
    // without looking for a next link.
    signal->connect ([&] { log.push_back ("destroyer"); signal.reset(); });
    signal->connect ([&] { log.push_back ("never"); });

    (*signal)();
    EXPECT_EQ (log, (Log { "destroyer" }));
}

TEST (KilnSignals, ThrowingSlotStopsTheEmissionAndLeavesTheSignalUsable)
{
    Log log;
    KilnSignals::Signal<void (int)> signal;
    signal.connect ([&] (int value) {
        log.push_back ("thrower");
        if (value == 1)
            throw std::runtime_error ("slot failed");
    });
    signal.connect ([&] (int) { log.push_back ("after"); });

    // The value 1 makes the first slot throw after it has logged, so the exception reaches the
    // caller and "after" is skipped; the value 2 then runs both slots.
    EXPECT_THROW (signal (1), std::runtime_error);
    signal (2);
    EXPECT_EQ (log, (Log { "thrower", "thrower", "after" }));
}

TEST (KilnSignals, NestedEmissionOfTheSameSignal)
{
    Log log;
    KilnSignals::Signal<void (int)> signal;
    // The depth ends the recursion. signal (0) logs outer0 and emits 1 from within the slot, which
    // logs outer1 and inner1 in full; only then does the outer emission go on to inner0.
    signal.connect ([&] (int depth) {
        log.push_back ("outer" + std::to_string (depth));
        if (depth == 0)
            signal (1);
    });
    signal.connect ([&] (int depth) { log.push_back ("inner" + std::to_string (depth)); });

    signal (0);
    EXPECT_EQ (log, (Log { "outer0", "outer1", "inner1", "inner0" }));
}

TEST (KilnSignals, NullTargetsConnectNothing)
{
    KilnSignals::Signal<void()> signal;
    Listener* none = nullptr;
    EXPECT_FALSE (signal.connect (none, &Listener::onEvent).isConnected());
    // The cast gives the null a Trackable type, so this goes through the form of connect that
    // takes a tracker and a callable.
    EXPECT_FALSE (signal.connect (static_cast<KilnSignals::Trackable*> (nullptr), [] {}).isConnected());
    signal();
}
} // namespace

/*
 * Checks an undo history: how recorded actions are grouped into steps, which steps survive an
 * undo, a redo or a new record, what is announced, how steps are stamped and who owns the actions.
 * Most of it is a table of scenarios, each played by one parameterised test against a fresh
 * manager and compared with the expected steps, done count, replay log and emissions. Recording
 * does not run an action: the manager's perform() only stores it, and the action's own perform()
 * is first called by a redo.
 */
#include "core/undo/KilnUndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/** Logs each replay ("undo A", "perform A"); can be told to fail. */
class LoggingAction : public KilnUndoableAction
{
public:
    LoggingAction (std::string nameToUse, std::vector<std::string>& logToUse, bool undoFails, bool performFails)
        : name (std::move (nameToUse)), log (logToUse), failUndo (undoFails), failPerform (performFails)
    {
    }

    bool perform() override
    {
        // Logged before the result is returned, so a replay that fails still appears in the log.
        log.push_back ("perform " + name);
        return ! failPerform;
    }

    bool undo() override
    {
        log.push_back ("undo " + name);
        return ! failUndo;
    }

    // Public because describeSteps reads it to name the actions of a step.
    const std::string name;

private:
    std::vector<std::string>& log;
    bool failUndo, failPerform;
};

//==============================================================================
/** One operation of a scenario. */
struct Op
{
    enum class Kind
    {
        recordInNewStep, // start a new transaction, then record
        record,          // record; joins the newest step unless a new one is due
        undo,
        redo
    };

    Kind kind;
    std::string name {};
    bool expectedResult = true; // of undo / redo
    bool undoFails = false;
    bool performFails = false;
};

Op recordNew (std::string name) { return { Op::Kind::recordInNewStep, std::move (name) }; }
Op record (std::string name) { return { Op::Kind::record, std::move (name) }; }
// The flags follow the field order expectedResult, undoFails, performFails; the first has no
// effect on a record. The failure shows only when the action is replayed, as recording it
// succeeds.
Op recordFailingUndo (std::string name) { return { Op::Kind::record, std::move (name), true, true, false }; }
Op recordFailingPerform (std::string name) { return { Op::Kind::record, std::move (name), true, false, true }; }
// The expected value tells whether there was a step to undo, not whether its actions succeeded:
// the scenario with a failing undo still expects true.
Op undo (bool expected = true) { return { Op::Kind::undo, {}, expected }; }
Op redo (bool expected = true) { return { Op::Kind::redo, {}, expected }; }

struct Scenario
{
    const char* title;
    std::vector<Op> ops;
    std::vector<std::string> expectedSteps; // actions of each step, "A,B"
    // Number of done steps, counted from the oldest; the ones after them can be redone. With steps
    // A, B, D and a count of 1, B and D are waiting for a redo.
    uint32_t expectedDone;
    std::vector<std::string> expectedReplays; // undo/perform calls in order
    std::string expectedEmits;                // "TF FT": (canUndo, canRedo) per emission
};

std::vector<std::string> describeSteps (const KilnUndoManager& manager)
{
    std::vector<std::string> steps;
    // The count includes undone steps, so those that can still be redone are listed too.
    for (std::size_t i = 0; i < manager.getNumSteps(); ++i)
    {
        std::string names;
        // The cast is unchecked and relies on the scenarios recording nothing but LoggingAction
        // objects.
        for (const auto& action : manager.getStep (i)->actions)
            names += (names.empty() ? "" : ",") + static_cast<const LoggingAction&> (*action).name;
        steps.push_back (names);
    }
    return steps;
}

class UndoScenario : public ::testing::TestWithParam<Scenario>
{
};

TEST_P (UndoScenario, ReplaysAndKeepsTheHistory)
{
    const auto& scenario = GetParam();
    std::vector<std::string> replays;
    std::string emits;
    KilnUndoManager manager;
    // Declared after the manager and therefore destroyed before it, which cuts this link before
    // the manager's own destruction can emit.
    KilnSignals::Trackable toolbar;
    manager.undoStateChanged.connect (&toolbar, [&emits] (bool canUndo, bool canRedo) {
        if (! emits.empty())
            emits += ' ';
        emits += canUndo ? 'T' : 'F';
        emits += canRedo ? 'T' : 'F';
    });

    for (const auto& op : scenario.ops)
        switch (op.kind)
        {
            case Op::Kind::recordInNewStep:
                // Adds no emission of its own: recordNew contributes a single pair to the expected
                // string, the one from the record below.
                manager.startNewTransaction();
                [[fallthrough]];
            case Op::Kind::record:
                // Ownership of the raw pointer passes to the manager. The action keeps a reference
                // to replays, so replays is declared before the manager and outlives it.
                EXPECT_TRUE (manager.perform (new LoggingAction (op.name, replays, op.undoFails, op.performFails)));
                break;
            case Op::Kind::undo:
                EXPECT_EQ (manager.undo(), op.expectedResult);
                break;
            case Op::Kind::redo:
                EXPECT_EQ (manager.redo(), op.expectedResult);
                break;
        }

    const auto steps = describeSteps (manager);
    EXPECT_EQ (steps, scenario.expectedSteps);
    EXPECT_EQ (manager.getDoneCount(), scenario.expectedDone);
    // Both answers follow from the done count: something can be undone when it is not 0, and
    // redone when it is below the number of steps.
    EXPECT_EQ (manager.canUndo(), scenario.expectedDone != 0);
    EXPECT_EQ (manager.canRedo(), scenario.expectedDone < steps.size());
    EXPECT_EQ (replays, scenario.expectedReplays);
    EXPECT_EQ (emits, scenario.expectedEmits);
}

using Steps = std::vector<std::string>;
using Replays = std::vector<std::string>;

// How to read a row, using the one that ends in steps A, B, D: three records give TF three times,
// undoing C leaves 2 of 3 done (TT), recording D drops C (TF), and undoing D and then B leaves 1
// of 3 done (TT, TT). An undo or redo that finds no step emits nothing, while one stopped by a
// failing action still emits, with an unchanged state. Tests are named by row index, starting at
// Scenario0, because the titles contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P (
    KilnUndoManager,
    UndoScenario,
    // clang-format off
    ::testing::Values (
        Scenario { "a fresh manager neither undoes nor redoes, nor emits",
                   { undo (false), redo (false) }, {}, 0, {}, "" },
        Scenario { "the first record opens a step even without a new transaction",
                   { record ("A") }, { "A" }, 1, {}, "TF" },
        Scenario { "records join the newest step until a new one is started",
                   { recordNew ("A"), record ("B"), record ("C"), recordNew ("D") },
                   { "A,B,C", "D" }, 2, {}, "TF TF TF TF" },
        Scenario { "record, undo, record: only the second remains and nothing is redoable",
                   { recordNew ("A"), undo(), recordNew ("B"), redo (false) },
                   { "B" }, 1, { "undo A" }, "TF FT TF" },
        Scenario { "two undone steps are dropped by the next record",
                   { recordNew ("A"), recordNew ("B"), undo(), undo(), recordNew ("C") },
                   { "C" }, 1, { "undo B", "undo A" }, "TF TF TT FT TF" },
        Scenario { "a record after one undo keeps the older steps; undo then reverts D, then B",
                   { recordNew ("A"), recordNew ("B"), recordNew ("C"), undo(), recordNew ("D"), undo(), undo() },
                   { "A", "B", "D" }, 1, { "undo C", "undo D", "undo B" }, "TF TF TF TT TF TT TT" },
        Scenario { "after an undo, a record that would join opens a step of its own",
                   { recordNew ("A"), recordNew ("B"), undo(), record ("C") },
                   { "A", "C" }, 2, { "undo B" }, "TF TF TT TF" },
        Scenario { "after a redo, a record that would join opens a step of its own",
                   { recordNew ("A"), undo(), redo(), record ("B") },
                   { "A", "B" }, 2, { "undo A", "perform A" }, "TF FT TF TF" },
        Scenario { "a step's actions are undone newest first and redone oldest first",
                   { recordNew ("A"), record ("B"), undo(), redo() },
                   { "A,B" }, 1, { "undo B", "undo A", "perform A", "perform B" }, "TF TF FT TF" },
        Scenario { "undo and redo walk the history one step at a time",
                   { recordNew ("A"), recordNew ("B"), undo(), undo(), undo (false), redo(), redo(), redo (false) },
                   { "A", "B" }, 2, { "undo B", "undo A", "perform A", "perform B" }, "TF TF TT FT TT TF" },
        Scenario { "a failing undo stops the step where it is and the step stays done",
                   { recordNew ("A"), record ("B"), recordFailingUndo ("C"), undo(), undo() },
                   { "A,B,C" }, 1, { "undo C", "undo C" }, "TF TF TF TF TF" },
        Scenario { "a failing redo stops the step where it is and the step stays undone",
                   { recordNew ("A"), recordFailingPerform ("B"), record ("C"), undo(), redo() },
                   { "A,B,C" }, 0, { "undo C", "undo B", "undo A", "perform A", "perform B" },
                   "TF TF TF FT FT" }),
    // clang-format on
    [] (const ::testing::TestParamInfo<Scenario>& info) { return "Scenario" + std::to_string (info.index); });

//==============================================================================
TEST (KilnUndoManager, StepsAreStampedWhenOpenedNotWhenJoined)
{
    int64_t now = 1000;
    // The clock reads now through a reference, so assigning to now moves the manager's time
    // without any waiting.
    KilnUndoManager manager ([&now] { return now; });
    std::vector<std::string> replays;
    EXPECT_EQ (manager.getNewestDoneStepCreationTimeMs(), 0);
    EXPECT_EQ (manager.now(), 1000) << "the clock it stamps with";

    manager.perform (new LoggingAction ("A", replays, false, false));
    now = 1300;
    // Recorded at 1300, but it joins the step opened at 1000, whose stamp must stay as it was.
    manager.perform (new LoggingAction ("B", replays, false, false)); // joins
    now = 2000;
    manager.startNewTransaction();
    manager.perform (new LoggingAction ("C", replays, false, false));

    ASSERT_EQ (manager.getNumSteps(), 2u);
    EXPECT_EQ (manager.getStep (0)->creationTimeMs, 1000);
    EXPECT_EQ (manager.getStep (1)->creationTimeMs, 2000);
    EXPECT_EQ (manager.getNewestDoneStepCreationTimeMs(), 2000);

    // Undoing C leaves the step stamped 1000 as the newest done one. After the second undo no step
    // is done and the result is 0, although both steps are still in the history.
    manager.undo();
    EXPECT_EQ (manager.getNewestDoneStepCreationTimeMs(), 1000);
    manager.undo();
    EXPECT_EQ (manager.getNewestDoneStepCreationTimeMs(), 0);
    // Valid indexes are 0 and 1, undone steps included; one past the end gives null.
    EXPECT_EQ (manager.getStep (2), nullptr);
}

TEST (KilnUndoManager, WallClockStampsAreMillisecondsSinceTheEpoch)
{
    // Read before the record, with a second reading after it, so the stamp has to lie between the
    // two.
    const auto before = KilnUndoManager::wallClockMs();
    KilnUndoManager manager;
    std::vector<std::string> replays;
    manager.perform (std::make_unique<LoggingAction> ("A", replays, false, false));
    const auto stamp = manager.getStep (0)->creationTimeMs;

    EXPECT_GE (stamp, before);
    EXPECT_LE (stamp, KilnUndoManager::wallClockMs());
    EXPECT_GT (stamp, 1'600'000'000'000) << "milliseconds, not seconds";
}

TEST (KilnUndoManager, NullActionIsIgnored)
{
    KilnUndoManager manager;
    int emits = 0;
    KilnSignals::Trackable toolbar;
    manager.undoStateChanged.connect (&toolbar, [&emits] (bool, bool) { ++emits; });

    // The cast selects the raw pointer form of perform; the next line checks the unique_ptr form.
    EXPECT_FALSE (manager.perform (static_cast<KilnUndoableAction*> (nullptr)));
    EXPECT_FALSE (manager.perform (std::unique_ptr<KilnUndoableAction>()));
    EXPECT_EQ (manager.getNumSteps(), 0u);
    // A refused null must not use up the pending transaction, so the next real action would still
    // open a step.
    EXPECT_TRUE (manager.isNewTransaction());
    EXPECT_EQ (emits, 0);
}

TEST (KilnUndoManager, OwnsItsActionsAndAnnouncesAnEmptyHistoryWhenDestroyed)
{
    std::vector<std::string> replays;
    std::string lastEmit;
    // Declared outside the block, so it outlives the manager and its slot can still hear what the
    // destructor emits.
    KilnSignals::Trackable toolbar;
    // Weak pointers watch the steps without keeping them alive, so expiry shows when the manager
    // lets go of them.
    std::weak_ptr<const KilnActionSet> dropped, kept;
    {
        KilnUndoManager manager;
        manager.undoStateChanged.connect (&toolbar, [&lastEmit] (bool canUndo, bool canRedo) {
            lastEmit = std::string (canUndo ? "T" : "F") + (canRedo ? "T" : "F");
        });

        manager.perform (new LoggingAction ("A", replays, false, false));
        manager.startNewTransaction();
        manager.perform (new LoggingAction ("B", replays, false, false));
        kept = manager.getStep (0);
        dropped = manager.getStep (1);

        // Makes B the undone step, which recording C then drops; step A stays because it is still
        // done.
        manager.undo();
        manager.startNewTransaction();
        manager.perform (new LoggingAction ("C", replays, false, false));
        EXPECT_TRUE (dropped.expired()) << "the undone step is released by the next record";
        EXPECT_FALSE (kept.expired());
        EXPECT_EQ (lastEmit, "TF");
    }
    EXPECT_TRUE (kept.expired());
    // The last emission inside the block was "TF", so "FF" can only have come from the manager's
    // destruction.
    EXPECT_EQ (lastEmit, "FF");
}
} // namespace

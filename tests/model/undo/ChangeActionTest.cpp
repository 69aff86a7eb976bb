/*
 * Exercises state snapshots and the undo action built from two of them, using in-memory fakes
 * instead of a processor and a preset controller. A snapshot copies values and the preset
 * selection in capture and writes them back in apply, values before selection. The fakes keep
 * logs, so the tests can check the order of the calls as well as the final state. The last steps
 * cover what happens when the selection or the parameters are absent.
 */
#include "model/undo/ChangeAction.h"
#include "core/undo/KilnUndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/** Stands in for the processor's parameters: values and a log of sets. */
class FakeParameters : public KilnSnapshotParameters
{
public:
    explicit FakeParameters (int count) : values (static_cast<std::size_t> (count), 0.0f) {}

    int getNumParameters() const override { return static_cast<int> (values.size()); }
    float getNormalisedValue (int index) const override { return values.at (static_cast<std::size_t> (index)); }

    void setNormalisedValueNotifying (int index, float value) override
    {
        // at() throws for an index out of range, and -1 becomes a huge size_t, so a bad index that
        // a snapshot lets through fails the test instead of corrupting memory.
        values.at (static_cast<std::size_t> (index)) = value;
        // Calls are logged in order with repeats. Tests that write to values directly bypass this
        // log.
        sets.emplace_back (index, value);
    }

    std::vector<float> values;
    std::vector<std::pair<int, float>> sets;
};

/** Stands in for the preset controller's selection. */
class FakeSelection : public KilnSnapshotPresetSelection
{
public:
    bool isModified() const override { return modified; }

    void restoreSelection (const std::string& uuid, bool isModifiedNow) override
    {
        selectedUuid = uuid;
        modified = isModifiedNow;
        log.push_back ("restore " + uuid + (isModifiedNow ? " modified" : ""));
    }

    void setModified (bool isModifiedNow) override
    {
        modified = isModifiedNow;
        log.push_back (isModifiedNow ? "modified" : "unmodified");
    }

    std::string selectedUuid;
    bool modified = false;
    std::vector<std::string> log;
};

// Valid indices run from 0 to 27, which makes 28 the first one out of range.
constexpr int numParameters = 28;

struct StateSnapshotTest : ::testing::Test
{
    FakeParameters parameters { numParameters };
    // The fixture owns the selection, and a test can reset this pointer to play a controller that
    // has gone away.
    std::shared_ptr<FakeSelection> selection = std::make_shared<FakeSelection>();
};

TEST_F (StateSnapshotTest, CaptureAppendsEveryValueWithTheSelection)
{
    parameters.values[3] = 0.25f;
    selection->modified = true;
    StateSnapshot snapshot (&parameters, selection);
    snapshot.values.emplace_back (5, 0.5f); // from an earlier gesture

    snapshot.capture ("uuid-1");

    // Capture appends rather than replaces: the earlier pair stays in front, so parameter i lands
    // at position i + 1 and the total is 29.
    ASSERT_EQ (snapshot.values.size(), 1u + numParameters);
    EXPECT_EQ (snapshot.values.front(), (std::pair<int32_t, float> { 5, 0.5f }));
    EXPECT_EQ (snapshot.values[1], (std::pair<int32_t, float> { 0, 0.0f }));
    EXPECT_EQ (snapshot.values[4], (std::pair<int32_t, float> { 3, 0.25f }));
    EXPECT_EQ (snapshot.values.back().first, numParameters - 1);
    EXPECT_EQ (snapshot.presetUuid, "uuid-1");
    EXPECT_TRUE (snapshot.presetModified);
}

TEST_F (StateSnapshotTest, GoneSelectionCountsAsModifiedAndIsLeftAlone)
{
    StateSnapshot snapshot (&parameters, selection);
    selection.reset();

    snapshot.capture ("");
    // The fake's own flag was false, so true here can come only from the selection being gone.
    EXPECT_TRUE (snapshot.presetModified);

    parameters.values[0] = 0.9f;
    snapshot.apply(); // values only
    EXPECT_EQ (parameters.values[0], 0.0f);
}

TEST_F (StateSnapshotTest, ApplySetsValuesInOrderThenRestoresThePreset)
{
    StateSnapshot snapshot (&parameters, selection);
    // Index 2 appears twice to show that both sets are made in order and the later 0.4 wins. 28
    // and -1 lie just outside the range on either side.
    snapshot.values = { { 2, 0.2f }, { 7, 0.7f }, { 2, 0.4f }, { 28, 1.0f }, { -1, 1.0f } };
    snapshot.presetUuid = "uuid-2";
    snapshot.presetModified = true;

    snapshot.apply();

    using Sets = std::vector<std::pair<int, float>>;
    EXPECT_EQ (parameters.sets, (Sets { { 2, 0.2f }, { 7, 0.7f }, { 2, 0.4f } })) << "out-of-range pairs are skipped";
    EXPECT_EQ (selection->log, (std::vector<std::string> { "restore uuid-2 modified" }));
}

TEST_F (StateSnapshotTest, ApplyWithoutPresetRestoresOnlyTheModifiedFlag)
{
    StateSnapshot snapshot (&parameters, selection);
    // No preset uuid is given, so apply must call setModified and not restoreSelection.
    snapshot.values = { { 1, 0.5f } };
    snapshot.presetModified = false;
    selection->selectedUuid = "kept";

    snapshot.apply();
    EXPECT_EQ (selection->log, (std::vector<std::string> { "unmodified" }));
    EXPECT_EQ (selection->selectedUuid, "kept");
}

TEST_F (StateSnapshotTest, ChangeActionRevertsAndReappliesAWholeStateChangeThroughUndo)
{
    KilnUndoManager undoManager;
    auto action = std::make_unique<ChangeAction> (&parameters, selection);

    // A preset switch: capture, change everything, capture again, record.
    selection->selectedUuid = "old";
    action->before.capture ("old");
    // Writing to the vector directly leaves the log of sets empty, so any entry found after
    // perform would come from the undo manager.
    for (auto& value : parameters.values)
        value = 1.0f;
    selection->selectedUuid = "new";
    action->after.capture ("new");
    undoManager.startNewTransaction();
    // The undo manager takes ownership, so the action must be filled in completely before this
    // call.
    undoManager.perform (std::move (action));
    EXPECT_TRUE (parameters.sets.empty()) << "recording does not perform the action";

    ASSERT_TRUE (undoManager.undo());
    EXPECT_EQ (parameters.values, std::vector<float> (numParameters, 0.0f));
    EXPECT_EQ (selection->selectedUuid, "old");

    ASSERT_TRUE (undoManager.redo());
    EXPECT_EQ (parameters.values, std::vector<float> (numParameters, 1.0f));
    EXPECT_EQ (selection->selectedUuid, "new");
}

TEST_F (StateSnapshotTest, SnapshotWithoutParametersCapturesNothing)
{
    StateSnapshot snapshot (nullptr, selection);
    snapshot.capture ("x");
    EXPECT_TRUE (snapshot.values.empty());
    EXPECT_FALSE (snapshot.isValidIndex (0));
    EXPECT_EQ (snapshot.currentValue (0), 0.0f);
    snapshot.values = { { 0, 1.0f } };
    // Passing means returning without touching the null parameters, even though a pair is waiting
    // to be applied.
    snapshot.apply();
}
} // namespace

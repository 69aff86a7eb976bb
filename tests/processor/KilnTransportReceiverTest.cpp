// The editor's tempo record and the transport jobs' way to the editor.

#include "processor/KilnTempoRecord.h"
#include "processor/KilnTransportReceiver.h"

#include "support/FakeEditor.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using Clock = KilnTransportReceiver::Clock;
} // namespace

//==============================================================================
TEST (KilnTempoRecord, TakesTheFirstTempoAsItIsThenRecordsEdges)
{
    KilnTempoRecord tempo;
    // A new record starts with `jump` set, which makes the next update take its tempo as a
    // starting point: `previous` equals `value` and no edge is recorded.
    EXPECT_TRUE (tempo.changed);
    EXPECT_TRUE (tempo.jump);

    tempo.update (120.0);
    EXPECT_EQ (tempo.value, 120.0);
    EXPECT_EQ (tempo.previous, 120.0);
    EXPECT_FALSE (tempo.jump);
    EXPECT_FALSE (tempo.rose || tempo.fell);

    // The reader clears `changed`; an update with an equal tempo neither sets nor clears it.
    tempo.changed = false;
    tempo.update (120.0);
    EXPECT_FALSE (tempo.changed) << "the same tempo is no change";

    // The edge flags accumulate between reads: 120 to 90 sets `fell`, 90 to 100 sets `rose`, and
    // both remain. `previous` holds just the last step's start, 90.
    tempo.update (90.0);
    tempo.update (100.0);
    EXPECT_TRUE (tempo.changed);
    EXPECT_EQ (tempo.previous, 90.0);
    EXPECT_EQ (tempo.value, 100.0);
    EXPECT_TRUE (tempo.fell);
    EXPECT_TRUE (tempo.rose);
}

//==============================================================================
using swivel_test::FakeEditor;

TEST (KilnTransportReceiver, JobsReachTheEditorThroughItsLookupAndDoNothingWithout)
{
    FakeEditor editor;

    KilnTransportReceiver::setLookup (nullptr);
    // Each factory call returns a job, which is then run at once with the editor pointer. The job
    // finds its receiver through the static lookup, so `jump` still being set proves that no tempo
    // got through.
    KilnTransportReceiver::tempoJob (100.0) (editor.asEditor());
    KilnTransportReceiver::playStateJob (true) (editor.asEditor());
    EXPECT_TRUE (editor.tempo.jump) << "no lookup: nothing happens";
    EXPECT_EQ (editor.restarts, 0);

    KilnTransportReceiver::setLookup (&FakeEditor::lookup);
    KilnTransportReceiver::tempoJob (100.0) (editor.asEditor());
    KilnTransportReceiver::sketchHostDataJob (8.5, 100.0) (editor.asEditor());
    KilnTransportReceiver::playStateJob (false) (editor.asEditor());
    EXPECT_EQ (editor.restarts, 0) << "a stop does not restart the sketch";
    KilnTransportReceiver::playStateJob (true) (editor.asEditor());
    // Jobs may run when no editor is open, so a null pointer must be harmless even with a lookup
    // installed. The counts of 1 below show that these calls added nothing.
    KilnTransportReceiver::playStateJob (true) (nullptr);
    KilnTransportReceiver::resetJob() (editor.asEditor());
    KilnTransportReceiver::resetJob() (nullptr);

    EXPECT_EQ (editor.tempo.value, 100.0);
    EXPECT_EQ (editor.resets, 1);
    EXPECT_EQ (editor.sketchData, (std::vector<std::pair<double, double>> { { 8.5, 100.0 } }));
    EXPECT_EQ (editor.restarts, 1);
    // The lookup is static and outlives this test, so it is cleared to keep later tests from
    // reaching the fake editor.
    KilnTransportReceiver::setLookup (nullptr);
}

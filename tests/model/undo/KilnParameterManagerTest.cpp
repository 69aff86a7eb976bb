// The parameter manager over a processor's parameters: gesture scripts on a
// fake clock (one row each, undone and redone), whole-state brackets, the
// indices it ignores and the signal it re-broadcasts.

#include "model/undo/KilnParameterManager.h"
#include "model/undo/KilnParameterLinks.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnParameterTable.h"

#include <gtest/gtest.h>

#include <sstream>

using juce::KilnAudioProcessor;

namespace
{
enum class Op
{
    begin,
    set,
    end,
    undo,
    redo,
    beginState,
    endState
};

// One timed operation of a script. Undo, redo and the whole-state brackets leave index and value
// at their defaults.
struct Step
{
    int64_t atMs;
    Op op;
    int index = 0;
    float value = 0.0f;
};

constexpr int pan = KilnParam::MasterPan, width = KilnParam::StereoWidth;

struct Script
{
    const char* name;
    std::vector<Step> steps;
    // The number of steps expected on the undo stack once the script has run, before the test
    // starts undoing.
    size_t undoSteps;
    std::vector<std::string> afterEachUndo; ///< "pan width" after undoing one step at a time
    std::vector<std::string> afterEachRedo; ///< then after redoing one step at a time
};

// GoogleTest finds this by argument-dependent lookup and prints the script's name in failures
// instead of the raw bytes of the struct.
void PrintTo (const Script& s, std::ostream* out)
{
    *out << s.name;
}

/** A bare processor, an undo manager on a fake clock and a manager over both. */
struct Rig
{
    // Members are built in this order and destroyed in reverse, so JUCE is running before the
    // processor exists and until after it is gone. The manager comes last because it refers to
    // both the processor and the undo manager.
    juce::ScopedJuceInitialiser_GUI juceInit;
    KilnAudioProcessor processor;
    int64_t nowMs = 1'000'000;
    // The clock reads nowMs through this, so moving nowMs moves the undo manager's time. A Rig
    // must therefore stay where it was built, as a copy's clock would still read the first one.
    KilnUndoManager undoManager { [this] { return nowMs; } };
    KilnParameterManager manager { processor, undoManager };

    KilnAudioParameter& parameter (int index) { return processor.getKilnParameter (index); }

    void run (const Step& step)
    {
        // A step at 400 puts the clock at 1'000'400. That is how the scripts place a drag's end
        // 0.3 s or 0.6 s after the newest step was opened, without sleeping.
        nowMs = 1'000'000 + step.atMs;
        // This is looked up for every operation. The default index 0 keeps it valid for those that
        // don't use a parameter.
        auto& p = parameter (step.index);
        switch (step.op)
        {
            case Op::begin: p.beginGesture (KilnAudioParameter::mouseSource); break;
            case Op::set:
                // Setting the value and telling the listeners are separate calls. The value is
                // read back for the second one, so listeners hear what the parameter now holds.
                p.setValue (step.value);
                p.sendValueChangedMessageToListeners (p.getValue());
                break;
            case Op::end: p.endGesture (KilnAudioParameter::mouseSource); break;
            case Op::undo: undoManager.undo(); break;
            case Op::redo: undoManager.redo(); break;
            case Op::beginState: manager.beginStateChange (""); break;
            case Op::endState: manager.endStateChange (""); break;
        }
    }

    // Default stream formatting gives six significant digits, so 0.8f prints as 0.8 and matches
    // the text in the scripts.
    std::string state()
    {
        std::ostringstream text;
        text << parameter (pan).getValue() << ' ' << parameter (width).getValue();
        return text.str();
    }
};

class GestureScript : public ::testing::TestWithParam<Script>
{
};

// Both parameters start at 0.5 (centre, 100 %).
const Script scripts[] = {
    { "a drag is one step", { { 0, Op::begin, pan }, { 50, Op::set, pan, 0.8f }, { 100, Op::end, pan } }, 1, { "0.5 0.5" }, { "0.8 0.5" } },
    { "a drag released on its start value makes no step",
      { { 0, Op::begin, pan }, { 50, Op::set, pan, 0.8f }, { 80, Op::set, pan, 0.5f }, { 100, Op::end, pan } },
      0,
      {},
      {} },
    { "overlapping drags are one step",
      { { 0, Op::begin, pan }, { 10, Op::begin, width }, { 20, Op::set, pan, 0.7f }, { 30, Op::set, width, 0.75f }, { 40, Op::end, pan }, { 50, Op::end, width } },
      1,
      { "0.5 0.5" },
      { "0.7 0.75" } },
    { "overlapping drags that end in another order are one step",
      { { 0, Op::begin, pan }, { 10, Op::begin, width }, { 20, Op::set, pan, 0.7f }, { 30, Op::set, width, 0.75f }, { 40, Op::end, width }, { 50, Op::end, pan } },
      1,
      { "0.5 0.5" },
      { "0.7 0.75" } },
    { "a drag ending 0.3 s after the newest step was opened joins it",
      { { 0, Op::begin, pan }, { 50, Op::set, pan, 0.8f }, { 100, Op::end, pan }, { 200, Op::begin, width }, { 300, Op::set, width, 0.25f }, { 400, Op::end, width } },
      1,
      { "0.5 0.5" },
      { "0.8 0.25" } },
    { "a drag ending 0.6 s after it opens a step of its own",
      { { 0, Op::begin, pan }, { 50, Op::set, pan, 0.8f }, { 100, Op::end, pan }, { 200, Op::begin, width }, { 300, Op::set, width, 0.25f }, { 700, Op::end, width } },
      2,
      { "0.8 0.5", "0.5 0.5" },
      { "0.8 0.5", "0.8 0.25" } },
    { "a drag right after an undo and a redo opens a step of its own",
      { { 0, Op::begin, pan }, { 50, Op::set, pan, 0.8f }, { 100, Op::end, pan }, { 110, Op::undo }, { 120, Op::redo }, { 130, Op::begin, width }, { 140, Op::set, width, 0.25f }, { 150, Op::end, width } },
      2,
      { "0.8 0.5", "0.5 0.5" },
      { "0.8 0.5", "0.8 0.25" } },
    { "a drag right after an undo replaces the undone step",
      { { 0, Op::begin, pan }, { 50, Op::set, pan, 0.8f }, { 100, Op::end, pan }, { 110, Op::undo }, { 130, Op::begin, width }, { 140, Op::set, width, 0.25f }, { 150, Op::end, width } },
      1,
      { "0.5 0.5" },
      { "0.5 0.25" } },
    { "a drag inside a whole-state change belongs to it",
      { { 0, Op::beginState }, { 10, Op::begin, pan }, { 20, Op::set, pan, 0.8f }, { 30, Op::end, pan }, { 40, Op::endState } },
      1,
      { "0.5 0.5" },
      { "0.8 0.5" } },
    { "a whole-state change drops the action of an open drag",
      { { 0, Op::begin, pan }, { 10, Op::set, pan, 0.8f }, { 20, Op::beginState }, { 30, Op::set, width, 0.25f }, { 40, Op::endState }, { 50, Op::end, pan } },
      1,
      { "0.8 0.5" },
      { "0.8 0.25" } },
    { "a whole-state change is a step even when nothing changed", { { 0, Op::beginState }, { 10, Op::endState } }, 1, { "0.5 0.5" }, { "0.5 0.5" } },
    { "closing a whole-state change that was never opened does nothing", { { 0, Op::endState } }, 0, {}, {} },
};
} // namespace

// Runs a script, then undoes until nothing is left and redoes until nothing is left, noting the
// state after each move. For the two-step script whose second drag ends at 700 ms, the undos give
// "0.8 0.5" and "0.5 0.5", and the redos give "0.8 0.5" and "0.8 0.25".
TEST_P (GestureScript, MakesItsStepsAndReplaysThem)
{
    const auto& script = GetParam();
    Rig rig;
    for (const auto& step : script.steps)
        rig.run (step);

    EXPECT_FALSE (rig.manager.isActionPending());
    // Counted before the loops below, because undoing moves steps off the done side.
    ASSERT_EQ (rig.undoManager.getDoneCount(), script.undoSteps);

    std::vector<std::string> afterUndos, afterRedos;
    while (rig.undoManager.undo())
        afterUndos.push_back (rig.state());
    while (rig.undoManager.redo())
        afterRedos.push_back (rig.state());
    EXPECT_EQ (afterUndos, script.afterEachUndo);
    EXPECT_EQ (afterRedos, script.afterEachRedo);
}

INSTANTIATE_TEST_SUITE_P (Scripts, GestureScript, ::testing::ValuesIn (scripts));

//==============================================================================
TEST (KilnParameterManager, ReBroadcastsEveryChangeOnTheMessageThread)
{
    Rig rig;
    std::vector<std::pair<int, float>> heard;
    rig.manager.parameterValueChanged.connect ([&] (int index, float value) { heard.emplace_back (index, value); });

    // One change goes through the interface that snapshots use and the other through the host's
    // notifying setter, so both routes must reach the signal.
    rig.processor.getSnapshotParameters().setNormalisedValueNotifying (pan, 0.25f);
    rig.parameter (width).setValueNotifyingHost (0.75f);
    // No message loop runs in between, so the slots must have been called before each setter
    // returned.
    EXPECT_EQ (heard, (std::vector<std::pair<int, float>> { { pan, 0.25f }, { width, 0.75f } }));
    EXPECT_EQ (rig.undoManager.getNumSteps(), 0u) << "changes without a gesture make no step";
}

TEST (KilnParameterManager, IgnoresIndicesOfParametersThatAreNotTheProducts)
{
    // A wrapper's own parameter (VST3's bypass) comes after the product's 28.
    Rig rig;
    // The processor takes ownership of the raw pointer in addParameter, so the test must not
    // delete it.
    auto* extra = new juce::AudioParameterFloat ({ "extra", 1 }, "Extra", 0.0f, 1.0f, 0.5f);
    rig.processor.addParameter (extra);
    ASSERT_EQ (extra->getParameterIndex(), 28);
    int heard = 0;
    rig.manager.parameterValueChanged.connect ([&] (int, float) { ++heard; });

    // A full gesture with a change inside it would make an undo step for one of the product's
    // parameters, so silence here shows that index 28 was filtered out.
    extra->beginChangeGesture();
    extra->setValueNotifyingHost (0.9f);
    extra->endChangeGesture();

    EXPECT_EQ (heard, 0);
    EXPECT_FALSE (rig.manager.isActionPending());
    EXPECT_EQ (rig.undoManager.getNumSteps(), 0u);
}

// The table itself has no links, so the link rules are tried on records made up here. Otherwise
// they would have no case to act on.
TEST (KilnParameterManager, TheProductsTableDefinesNoLinksAndTheRulesActOnARecordThatDoes)
{
    for (unsigned int i = 0; i < KilnParam::count; ++i)
        EXPECT_TRUE (KilnParameterLinks::linkedParameters (i).empty()) << i;
    // 28 is the first index past the table, and the lookup must answer it with an empty result.
    EXPECT_TRUE (KilnParameterLinks::linkedParameters (28).empty());

    KilnParameterInfo upper;
    upper.rangeLeader = 4;
    upper.linkFactor = 0.5f;
    // With a range leader, the second argument times the factor is an upper limit: 10 x 0.5 is 5,
    // so 7 comes down to 5, while 3 in the next check is already below and stays.
    EXPECT_EQ (KilnParameterLinks::linkTarget (upper, 10.0f, 7.0f), 5.0f);
    EXPECT_EQ (KilnParameterLinks::linkTarget (upper, 10.0f, 3.0f), 3.0f);

    KilnParameterInfo lower;
    lower.rangePartner = 4;
    lower.linkFactor = 1.0f;
    // With a range partner the limit works from below: 10 x 1.0 is 10, so 3 is raised to 10.
    EXPECT_EQ (KilnParameterLinks::linkTarget (lower, 10.0f, 3.0f), 10.0f);

    KilnParameterInfo exclusive;
    exclusive.linkedParameters = { 2, 3 };
    // For an exclusive group, switching one on gives 0 for the other, while switching it off
    // leaves the other's 1 as it was.
    EXPECT_EQ (KilnParameterLinks::linkTarget (exclusive, 1.0f, 1.0f), 0.0f);
    EXPECT_EQ (KilnParameterLinks::linkTarget (exclusive, 0.0f, 1.0f), 1.0f);
    // A record without any link gives 0, not the current value that was passed in.
    EXPECT_EQ (KilnParameterLinks::linkTarget (KilnParameterInfo {}, 5.0f, 1.0f), 0.0f);
}

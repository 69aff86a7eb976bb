// Selecting and applying presets: a table of selections (selected or not,
// modified or not, notify, apply, locks) with the signals they emit, the
// values they leave, the modified flag and the undo steps; then the
// modified rule, restoring a selection and selecting by uuid.

#include "product/KilnParameterConversions.h"
#include "support/WiredPresetInstance.h"

#include <gtest/gtest.h>

using namespace swivel_test;
using juce::KilnAudioProcessor;

namespace
{
constexpr int pan = KilnParam::MasterPan, width = KilnParam::StereoWidth, power = KilnParam::MasterOnOff;

/** Three user presets: "A" (favourite), "B" and "B2" (B's values under another uuid). */
struct Wired : WiredPresetInstance
{
    // Indexes run on across sections: A is 0, B is 1 and B2 is 2. A stores no power value, so
    // applying it leaves the power switch as it is. The last argument makes A the default, which
    // loading selects without applying, so a new instance starts modified at "1 0 100".
    Wired()
        : WiredPresetInstance (presetDocument (
            { sectionObject ("First", { presetObject ("A", "a", { { pan, -50.0 }, { width, 150.0 } }) }),
              sectionObject ("Second", { presetObject ("B", "b", { { pan, 30.0 }, { width, 50.0 }, { power, 0.0 } }),
                                         presetObject ("B2", "b2", { { pan, 30.0 }, { width, 50.0 }, { power, 0.0 } }) }) },
            "a"))
    {
    }

    std::string values() { return WiredPresetInstance::values ({ power, pan, width }); }
};

using Strings = std::vector<std::string>;

struct SelectionCase
{
    const char* name;
    bool startApplied; ///< A applied first (selected and unmodified); else A selected but not applied (modified)
    // Set after the start state, so pan already holds what that state gave it.
    bool lockPan;
    unsigned int index; ///< 0 A, 1 B, 2 B2
    // 0 leaves out "aboutToChange" and "changed" and records no undo step; the rows that select
    // with 1 get both signals and one step.
    int notify;
    bool apply;
    // What selectPreset returns: false when there was nothing to do or no such index.
    bool result;
    Strings signals;
    const char* values; ///< "power pan width" in plain units
    bool modified;
    size_t undoSteps;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo (const SelectionCase& c, std::ostream* out)
{
    *out << c.name;
}

// The first row, traced: B is in the other section, hence "opened 1"; its three values arrive as
// "value 0" (power), "value 1" (pan) and "value 25" (width) and leave "0 30 50". With pan locked,
// "value 1" is missing and pan stays at -50, yet the result counts as unmodified. Selecting
// without applying leaves the modified flag as it was: false after A was applied, true when A was
// only loaded.
const SelectionCase selections[] = {
    { "another preset, announced and applied", true, false, 1, 1, true, true, { "opened 1", "aboutToChange a", "value 0", "value 1", "value 25", "unmodified", "name B", "recorded b", "index 1", "changed b" }, "0 30 50", false, 1 },
    { "another preset, not announced", true, false, 1, 0, true, true, { "opened 1", "value 0", "value 1", "value 25", "unmodified", "name B", "recorded b", "index 1" }, "0 30 50", false, 0 },
    { "another preset, announced but not applied", true, false, 1, 1, false, true, { "opened 1", "aboutToChange a", "name B", "recorded b", "index 1", "changed b" }, "1 -50 150", false, 1 },
    { "the selected, unmodified preset: nothing", true, false, 0, 1, true, false, {}, "1 -50 150", false, 0 },
    { "the selected, modified preset is applied again as a step", false, false, 0, 1, true, true, { "aboutToChange a", "value 1", "value 25", "unmodified", "name A", "recorded a", "index 0", "changed a" }, "1 -50 150", false, 1 },
    { "the selected, modified preset without applying stays modified", false, false, 0, 1, false, true, { "aboutToChange a", "name A", "recorded a", "index 0", "changed a" }, "1 0 100", true, 1 },
    { "a locked parameter keeps its value and the preset is unmodified", true, true, 1, 1, true, true, { "opened 1", "aboutToChange a", "value 0", "value 25", "unmodified", "name B", "recorded b", "index 1", "changed b" }, "0 -50 50", false, 1 },
    { "an index outside the list", true, false, 3, 1, true, false, {}, "1 -50 150", false, 0 },
};

class Selection : public ::testing::TestWithParam<SelectionCase>
{
};
} // namespace

// Runs one row: brings A to the start state, sets the lock, then measures a single selectPreset
// call by its result, signals, values, flag and undo steps.
TEST_P (Selection, EmitsAppliesAndRecordsAsItShould)
{
    const auto& c = GetParam();
    Wired wired;
    auto& controller = *wired.controller;
    if (c.startApplied)
    {
        // Notify 0 keeps this set-up out of the undo history. The second half of the condition
        // accepts a false result when A is already selected and unmodified.
        ASSERT_TRUE (controller.selectPreset (0, 0, true) || ! controller.isModified());
        ASSERT_FALSE (controller.isModified());
    }
    else
        ASSERT_TRUE (controller.isModified()) << "the load selected A without applying it";
    if (c.lockPan)
    {
        KilnPluginStateFormat::LockStates locks {};
        locks[pan] = true;
        wired.processor.getPluginState().setParameterLockStates (locks);
    }
    // Signals and steps of the set-up are put aside here, so that the row is compared with what
    // its own call causes.
    wired.heard.clear();
    const auto stepsBefore = wired.processor.getUndoManager().getNumSteps();

    EXPECT_EQ (controller.selectPreset (c.index, c.notify, c.apply), c.result);
    EXPECT_EQ (wired.heard, c.signals);
    EXPECT_EQ (wired.values(), c.values);
    EXPECT_EQ (controller.isModified(), c.modified);
    EXPECT_EQ (wired.processor.getUndoManager().getNumSteps() - stepsBefore, c.undoSteps);
}

INSTANTIATE_TEST_SUITE_P (Cases, Selection, ::testing::ValuesIn (selections));

//==============================================================================
TEST (PresetSelection, ModifiedComparesSnappedPlainValuesAndIgnoresMasterOnOff)
{
    // A is applied first, so pan -50 and width 150 are the values compared against.
    Wired wired;
    auto& controller = *wired.controller;
    controller.selectPreset (0, 0, true);
    auto& panParameter = wired.processor.getKilnParameter (pan);

    // -50 % is 0.25; anything that rounds to -50 % is no difference.
    controller.updateModified (unsigned (pan), 0.25f + 1e-4f);
    // Pan runs from -100 to 100, so 0.2501 is -49.98 %, which rounds to the preset's -50 %.
    EXPECT_FALSE (controller.isModified());

    // setValue does not tell the parameter's listeners, so the test hands the new value to the
    // controller itself.
    wired.processor.getKilnParameter (power).setValue (0.0f);
    controller.updateModified (unsigned (power), 0.0f);
    EXPECT_FALSE (controller.isModified()) << "Master On/Off never makes a preset modified";
    // Without an index and a value the check is not tied to one parameter; the switched-off power
    // still does not count.
    controller.updateModified ({}, {});
    EXPECT_FALSE (controller.isModified());

    wired.heard.clear();
    // 0.3 is -40 %, a real difference after rounding.
    panParameter.setValue (0.3f);
    controller.updateModified (unsigned (pan), 0.3f);
    EXPECT_TRUE (controller.isModified());
    controller.updateModified (unsigned (pan), 0.3f);
    EXPECT_EQ (wired.heard, (Strings { "modified" })) << "announced when it changes only";

    panParameter.setValue (0.25f);
    controller.updateModified (unsigned (pan), 0.25f);
    EXPECT_FALSE (controller.isModified()) << "back on the preset's value";
    // The answer is for the value passed in; the width parameter itself still holds the preset's
    // 150. A was built with values for pan and width, and index 40 reports no difference.
    EXPECT_TRUE (controller.parameterDiffersFromPreset (unsigned (width), 0.5f));
    EXPECT_FALSE (controller.parameterDiffersFromPreset (40u, 0.5f));
}

// Restoring puts back which preset was selected and whether it was modified, while the parameter
// values stay as they are.
TEST (PresetSelection, RestoringASelectionSelectsWithoutApplyingOrAStep)
{
    Wired wired;
    auto& controller = *wired.controller;
    controller.selectPreset (0, 0, true);
    wired.heard.clear();

    controller.restoreSelection ("b", true);
    // The first four signals are those of a selection made without notifying or applying. Then the
    // flag passed in is set, and the name is announced again as restored and the uuid recorded
    // once more.
    EXPECT_EQ (wired.heard, (Strings { "opened 1", "name B", "recorded b", "index 1", "modified", "name B restored", "recorded b" }));
    EXPECT_EQ (controller.getCurrentIndex(), 1u);
    EXPECT_TRUE (controller.isModified());
    EXPECT_EQ (wired.values(), "1 -50 150");
    EXPECT_EQ (wired.processor.getUndoManager().getNumSteps(), 0u);

    wired.heard.clear();
    // An unknown uuid leaves the flag alone as well: it was passed false, but the setModified
    // (true) below is silent because the flag is still true.
    controller.restoreSelection ("unknown", false);
    EXPECT_TRUE (wired.heard.empty());
    EXPECT_EQ (controller.getCurrentIndex(), 1u);

    controller.setModified (true);
    EXPECT_TRUE (wired.heard.empty()) << "unchanged: not announced";
    controller.setModified (false);
    EXPECT_EQ (wired.heard, (Strings { "unmodified" }));
}

TEST (PresetSelection, SelectingByUuidAppliesAsOneStepAndAnUnknownUuidChangesNothing)
{
    Wired wired;
    auto& controller = *wired.controller;
    // B and B2 hold the same values, so only the index can show that the uuid was followed and not
    // the values.
    EXPECT_TRUE (controller.selectPresetByUuid ("b2"));
    EXPECT_EQ (controller.getCurrentIndex(), 2u);
    EXPECT_EQ (wired.values(), "0 30 50");
    // Counted from zero: the instance is new and loading left no step.
    EXPECT_EQ (wired.processor.getUndoManager().getNumSteps(), 1u);

    wired.heard.clear();
    EXPECT_FALSE (controller.selectPresetByUuid ("deleted-since"));
    // An empty uuid names no preset and is refused like an unknown one.
    EXPECT_FALSE (controller.selectPresetByUuid (""));
    EXPECT_TRUE (wired.heard.empty());
    EXPECT_EQ (controller.getCurrentIndex(), 2u);
    EXPECT_EQ (wired.processor.getUndoManager().getNumSteps(), 1u);
}

TEST (PresetSelection, StoredValuesAreClampedWhenApplied)
{
    Wired wired;
    // Pan 150 is limited to 100, width -20 to 0, and 1e300, far beyond what a float can hold, to
    // the trim's upper end of 12.
    wired.files.writeUser (R"({"RQ4M": {"sections": [{"section": "S", "presets": [)"
                           R"({"name": "Far", "uuid": "far", "values": {"1": 150, "25": -20, "17": 1e300}}]}]}})");
    // The instance read its files before this one was written, so the list has to be loaded again
    // before "far" can be found.
    wired.controller->loadPresets();
    ASSERT_TRUE (wired.controller->selectPresetByUuid ("far"));
    EXPECT_EQ (wired.values(), "1 100 0");
    EXPECT_EQ (wired.processor.getKilnParameter (KilnParam::LeftTrim).getPlainValue(), 12.0f);
}

// One instance goes through three states in turn, each building on the last: B recorded, B with
// pan locked, and a record that names no preset. The order matters because power stays off from B
// to the end.
TEST (PresetSelection, ReapplyingTheRecordedPresetRestoresItsValuesAndFallsBackToTheDefault)
{
    Wired wired;
    auto& controller = *wired.controller;
    auto& undo = wired.processor.getUndoManager();
    ASSERT_TRUE (controller.selectPresetByUuid ("b"));
    auto& panParameter = wired.processor.getKilnParameter (pan);
    auto& widthParameter = wired.processor.getKilnParameter (width);
    // Moves both parameters off the preset's values and then refreshes the flag. Without a
    // modified preset, reapplying does nothing and returns false.
    const auto moveBoth = [&] {
        panParameter.setValueNotifyingHost (parameterToNormalised (pan, 10.0f));
        widthParameter.setValueNotifyingHost (parameterToNormalised (width, 70.0f));
        controller.updateModified ({}, {});
    };
    moveBoth();
    // Taken after the moves, so that steps they may have recorded are not counted as the preset's.
    const auto stepsBefore = undo.getNumSteps();
    EXPECT_TRUE (controller.reapplyCurrentPreset());
    EXPECT_EQ (wired.values(), "0 30 50");
    EXPECT_FALSE (controller.isModified());
    EXPECT_EQ (undo.getNumSteps(), stepsBefore + 1);
    EXPECT_FALSE (controller.reapplyCurrentPreset()) << "the selected, unmodified preset";

    // Reads the present locks and changes one, so the others are kept.
    auto locks = wired.processor.getPluginState().readParameterLockStates();
    locks.at (size_t (pan)) = true;
    wired.processor.getPluginState().setParameterLockStates (locks);
    moveBoth();
    EXPECT_TRUE (controller.reselectLastRecordedPreset());
    // Pan stays at the 10 from moveBoth while width goes from 70 back to B's 50.
    EXPECT_EQ (wired.values(), "0 10 50") << "the locked pan keeps its value";

    // Overwrites the recorded uuid only; B is still the selected preset, so landing on the default
    // shows that the record decides.
    wired.processor.getPluginState().setLastPresetRecorded ("deleted-since");
    moveBoth();
    EXPECT_TRUE (controller.reapplyCurrentPreset());
    EXPECT_EQ (controller.getCurrentIndex(), controller.getDefaultIndex());
    EXPECT_EQ (wired.values(), "0 10 150") << "the default preset A (no power value), pan locked";
}

// L1 and L2 share the empty uuid and differ in pan, 30 and 70. A search by the recorded uuid could
// stop at L1; the expected 70 shows that L2, the selected one, was applied.
TEST (PresetSelection, ReapplyingAPresetWithoutUuidAppliesTheSelectedOne)
{
    // The record cannot tell presets without a uuid apart: the selected one is meant.
    WiredPresetInstance wired (presetDocument ({ sectionObject ("First", { presetObject ("A", "a", { { pan, -50.0 } }) }),
                                                 sectionObject ("Loose", { presetObject ("L1", "", { { pan, 30.0 } }),
                                                                           presetObject ("L2", "", { { pan, 70.0 } }) }) },
                                               "a"));
    auto& controller = *wired.controller;
    // Both operations must behave alike here, so they are called through member pointers in one
    // loop.
    const struct
    {
        const char* name;
        bool (KilnPresetController::*call)();
    } operations[] = {
        { "reapplying", &KilnPresetController::reapplyCurrentPreset },
        { "reselecting", &KilnPresetController::reselectLastRecordedPreset },
    };
    for (const auto& operation : operations)
    {
        SCOPED_TRACE (operation.name);
        ASSERT_TRUE (controller.selectPreset (2, 1, true)) << "L2, as its row selects it";
        wired.processor.getKilnParameter (pan).setValueNotifyingHost (parameterToNormalised (pan, 10.0f));
        controller.updateModified ({}, {});
        ASSERT_TRUE (controller.isModified());
        const auto stepsBefore = wired.processor.getUndoManager().getNumSteps();

        EXPECT_TRUE ((controller.*operation.call)());
        EXPECT_EQ (controller.getCurrentIndex(), 2u);
        EXPECT_EQ (wired.values ({ pan }), "70");
        EXPECT_FALSE (controller.isModified());
        EXPECT_EQ (wired.processor.getUndoManager().getNumSteps(), stepsBefore + 1);
        // Leaves L2 before the next round. It is unmodified now, so selecting it again would
        // return false and fail the assertion at the top of the loop.
        controller.selectPreset (0, 1, true);
    }
}

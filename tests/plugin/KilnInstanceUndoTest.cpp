// Undo, redo and the compare slots of a whole instance, built as the entry
// point builds it: preset switches, a pasted settings text, A/B scripts, and
// state loaded on a host's thread.

#include "model/presets/KilnPresetController.h"
#include "model/undo/KilnParameterManager.h"
#include "plugin/KilnPluginServicesFactory.h"
#include "processor/KilnAudioProcessor.h"

#include "support/PresetFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

using namespace swivel_test;
using juce::KilnAudioProcessor;

namespace
{
constexpr int pan = KilnParam::MasterPan, width = KilnParam::StereoWidth;
using Strings = std::vector<std::string>;

/** An instance over a factory file of three presets: "Left" (the default),
    "Right", and "Right Again" with Right's values under another uuid. */
struct Instance : ::testing::Test
{
    // The factory file is written before the processor is built, so the presets exist when its
    // services are made from these locations. The name listener is connected last and therefore
    // hears only changes after construction.
    Instance()
    {
        files.writeFactoryDocument (presetDocument (
            { sectionObject ("Factory", { presetObject ("Left", "left", { { pan, -60.0 }, { width, 100.0 } }),
                                          presetObject ("Right", "right", { { pan, 40.0 }, { width, 150.0 } }),
                                          presetObject ("Right Again", "again", { { pan, 40.0 }, { width, 150.0 } }) }) },
            "left"));
        KilnPluginServicesFactory services (files.locations());
        processor = std::make_unique<KilnAudioProcessor> (&services);
        controller = processor->getPresetController();
        manager = processor->getParameterManager();
        controller->presetNameChanged.connect ([this] (const juce::String& n, bool fresh) {
            names.push_back (n.toStdString() + (fresh ? "" : " restored"));
        });
    }

    KilnUndoManager& undo() { return processor->getUndoManager(); }
    float plain (int index) { return processor->getKilnParameter (index).getPlainValue(); }

    // Pan, width, preset name and modified flag in one string, so one comparison catches a
    // mismatch in any of them. The stream prints six significant digits, which hides tiny float
    // errors from converting normalised values: a pan of -19.999999 reads "-20".
    std::string state()
    {
        std::ostringstream text;
        text << plain (pan) << ' ' << plain (width) << ' ' << controller->getEntries()[controller->getCurrentIndex()].name
             << (controller->isModified() ? " modified" : "");
        return text.str();
    }

    /** The user drags a parameter to a normalised value, as a control does. */
    void drag (int index, float value)
    {
        // The gesture stays open until the function returns, so setting the value, notifying the
        // listeners and updating the modified flag all fall inside one drag, which the tests count
        // as one undo step.
        KilnAudioParameter::ScopedGesture gesture (processor->getKilnParameter (index), KilnAudioParameter::mouseSource);
        processor->getKilnParameter (index).setValue (value);
        processor->getKilnParameter (index).sendValueChangedMessageToListeners (value);
        controller->updateModified (unsigned (index), value);
    }

    // Members are destroyed in reverse order, so the processor goes while JUCE is still
    // initialised and the preset files still exist. The manager is a plain pointer obtained from
    // the processor and must not be used after it.
    PresetFiles files;
    juce::ScopedJuceInitialiser_GUI juceInit;
    std::unique_ptr<KilnAudioProcessor> processor;
    std::shared_ptr<KilnPresetController> controller;
    KilnParameterManager* manager = nullptr;
    Strings names;
};
} // namespace

TEST_F (Instance, APresetSwitchIsOneStepThatUndoAndRedoReplayWithTheSelection)
{
    EXPECT_EQ (state(), "-60 100 Left");
    drag (pan, 0.4f); // -20 %: Left is modified
    EXPECT_EQ (state(), "-20 100 Left modified");
    ASSERT_EQ (undo().getNumSteps(), 1u);

    names.clear();
    // In these tests a selection with 1 as the second argument adds an undo step, and one with 0
    // adds none.
    ASSERT_TRUE (controller->selectPreset (1, 1, true));
    EXPECT_EQ (state(), "40 150 Right");
    EXPECT_EQ (undo().getNumSteps(), 2u) << "the switch is a step of its own, even right after the drag";

    // Cleared again so that the list holds only what the undo announces: the name once as a fresh
    // selection and once as restored with its modified flag.
    names.clear();
    ASSERT_TRUE (undo().undo());
    EXPECT_EQ (state(), "-20 100 Left modified") << "the previous values, preset and modified flag";
    EXPECT_EQ (names, (Strings { "Left", "Left restored" }));
    EXPECT_EQ (processor->getPluginState().getLastPresetRecorded(), "left");

    ASSERT_TRUE (undo().redo());
    EXPECT_EQ (state(), "40 150 Right");
    EXPECT_EQ (processor->getPluginState().getLastPresetRecorded(), "right");

    // The first undo takes back the switch and returns to the dragged -20, the second takes back
    // the drag itself.
    ASSERT_TRUE (undo().undo());
    ASSERT_TRUE (undo().undo());
    EXPECT_EQ (state(), "-60 100 Left") << "the drag undone as well";
}

// Right and Right Again differ in uuid and name only, so a step judged by parameter values alone
// would be thrown away as empty.
TEST_F (Instance, SwitchingBetweenPresetsWithTheSameValuesIsStillAStep)
{
    ASSERT_TRUE (controller->selectPreset (1, 1, true));
    ASSERT_TRUE (controller->selectPreset (2, 1, true));
    EXPECT_EQ (undo().getNumSteps(), 2u);
    EXPECT_EQ (state(), "40 150 Right Again");

    undo().undo();
    EXPECT_EQ (state(), "40 150 Right");
    undo().redo();
    EXPECT_EQ (state(), "40 150 Right Again");
}

TEST_F (Instance, APastedSettingsTextIsOneStepThatUndoesToThePassedPreset)
{
    // The editor's paste: the bracket opens with the last recorded preset and
    // closes with no uuid.
    manager->beginStateChange (controller->getLastPresetUuid());
    // Normalised 1 is pan 100 and normalised 0 is width 0. Both changes lie between
    // beginStateChange and endStateChange and so make a single step.
    processor->getSnapshotParameters().setNormalisedValueNotifying (pan, 1.0f);
    processor->getSnapshotParameters().setNormalisedValueNotifying (width, 0.0f);
    controller->updateModified ({}, {});
    // With no uuid at the close, redo has no preset to select: it puts the values back and leaves
    // the name as it is.
    manager->endStateChange ("");
    EXPECT_EQ (state(), "100 0 Left modified");
    ASSERT_EQ (undo().getNumSteps(), 1u);

    ASSERT_TRUE (controller->selectPreset (1, 0, false)); // another selection meanwhile, no step
    names.clear();
    // Right is selected at this point, so getting Left back shows that the step uses the uuid
    // given when the bracket opened, not the current selection.
    undo().undo();
    EXPECT_EQ (state(), "-60 100 Left") << "the passed preset is selected again";
    EXPECT_EQ (names, (Strings { "Left", "Left restored" }));

    undo().redo();
    EXPECT_EQ (state(), "100 0 Left modified") << "the pasted values, and only the modified flag";
}

TEST_F (Instance, CompareSlotsSwapWholeStatesWithoutTouchingTheUndoHistory)
{
    drag (width, 0.25f); // one step in the history
    // Both counts are kept, because an undo or redo would move the done count while leaving the
    // number of steps as it was.
    const auto steps = undo().getNumSteps();
    const auto done = undo().getDoneCount();
    EXPECT_EQ (manager->getABSlot(), 0);

    // First toggle: A stored, nothing changes, B in use.
    EXPECT_EQ (manager->toggleAB (controller->getLastPresetUuid(), false), 1);
    EXPECT_EQ (state(), "-60 50 Left modified");

    // Change B: another preset and a value.
    controller->selectPreset (1, 0, true);
    processor->getSnapshotParameters().setNormalisedValueNotifying (pan, 1.0f);
    controller->updateModified (unsigned (pan), 1.0f);
    EXPECT_EQ (state(), "100 150 Right modified");

    // toggleAB stores the current state in the slot being left, then applies the other one and
    // returns its number, 0 for A and 1 for B.
    EXPECT_EQ (manager->toggleAB (controller->getLastPresetUuid(), false), 0);
    EXPECT_EQ (state(), "-60 50 Left modified") << "A's values, preset and flag";
    EXPECT_EQ (manager->toggleAB (controller->getLastPresetUuid(), false), 1);
    EXPECT_EQ (state(), "100 150 Right modified") << "B's";

    // Copy B to A: both hold the current state, nothing is applied.
    processor->getSnapshotParameters().setNormalisedValueNotifying (width, 1.0f);
    // With true the current state goes into both slots and the slot in use still changes, here
    // from B to A, while width stays at 200.
    EXPECT_EQ (manager->toggleAB (controller->getLastPresetUuid(), true), 0);
    EXPECT_EQ (plain (width), 200.0f);
    // Changes A alone after the copy. The next toggle goes to B, where width must still be 200; a
    // slot that shared its state with A would give 0.
    processor->getSnapshotParameters().setNormalisedValueNotifying (width, 0.0f);
    manager->toggleAB (controller->getLastPresetUuid(), false);
    EXPECT_EQ (plain (width), 200.0f) << "B held the copied state";

    EXPECT_EQ (undo().getNumSteps(), steps);
    EXPECT_EQ (undo().getDoneCount(), done);
}

TEST_F (Instance, StateLoadedOnAHostThreadTouchesNoSignalOfTheModel)
{
    juce::MemoryBlock saved;
    // Saved before the drag, with pan at -60. The drag moves pan to 80, so the load has a visible
    // change to make.
    processor->getStateInformation (saved);
    drag (pan, 0.9f);

    // Connected after the drag, so anything heard must come from the load. The list needs no lock,
    // because the test thread only waits in join while the host thread runs.
    Strings heard;
    manager->parameterValueChanged.connect ([&] (int, float) { heard.push_back ("value"); });
    controller->modifiedChanged.connect ([&] (bool) { heard.push_back ("modified"); });
    controller->presetRecorded.connect ([&] (const juce::String&) { heard.push_back ("recorded"); });
    const auto steps = undo().getNumSteps();

    std::thread host ([&] { processor->setStateInformation (saved.getData(), int (saved.getSize())); });
    host.join();

    EXPECT_EQ (plain (pan), -60.0f) << "the state was loaded";
    EXPECT_TRUE (heard.empty());
    EXPECT_EQ (undo().getNumSteps(), steps);
    // A state change opened during the load and left open would show here, even though the number
    // of steps is unchanged.
    EXPECT_FALSE (manager->isActionPending());
}

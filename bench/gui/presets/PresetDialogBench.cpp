// Entering a preset dialog: buildPresetModal and the first layout of the
// dialog in the modal viewer's area, for each kind (argument: the kind),
// over a user file of two presets; and, for comparison, the wrapped
// paragraphs alone that the dialog of the kind lays out (its title, and the
// update dialog's explanation). Milliseconds per operation.
//
// Saving from the new-preset dialog into a user file of 1,000 presets (four
// sections) beside 100 factory presets, with the preset browser open: Return
// to the dialog's close request (counter submit_ms: the locked write, the
// reload and the selection) and on to the browser's list rebuilt
// (rebuild_ms). For the shares: the model's locked write alone and the
// reload alone over the same files; and Return on a name only the file
// holds, to the replace question, with the reload that finding it takes.
//
//   taskset -c 2 xvfb-run -a bench_preset_dialogs

#include "gui/controls/textblock/KilnTextBlock.h"
#include "gui/presets/dialogs/KilnPresetModalBuilder.h"
#include "gui/presets/dialogs/KilnPresetSaveModal.h"
#include "gui/presets/view/KilnPresetView.h"
#include "model/presets/KilnPresetEdits.h"
#include "model/presets/KilnPresetFile.h"
#include "support/GuiBenchmarkMain.h"
#include "support/ManyPresets.h"
#include "support/MessagePump.h"
#include "support/WiredPresetInstance.h"

#include <chrono>
#include <memory>
#include <string>

namespace
{
std::unique_ptr<swivel_test::WiredPresetInstance> instance;

swivel_test::WiredPresetInstance& presets()
{
    if (instance == nullptr)
    {
        auto first = swivel_test::presetObject ("Wide stage", "u-a");
        first["note"] = "A broad image for pads";
        instance = std::make_unique<swivel_test::WiredPresetInstance> (
            swivel_test::presetDocument ({ swivel_test::sectionObject ("Mine", { first, swivel_test::presetObject ("Narrow", "u-b") }) }));
    }
    return *instance;
}

void BuildAndFirstLayout (benchmark::State& state)
{
    auto& wired = presets();
    const KilnPresetModal::PlainValues values {};
    const auto request = KilnPresetDialogRequest::of (static_cast<KilnPresetDialogRequest::Kind> (state.range (0))).withPreset ("u-a");
    for (auto _ : state)
    {
        auto dialog = buildPresetModal (wired.controller, "https://swivel-audio.example/swivel/preset?v=1", request, values);
        dialog->setBounds (0, 0, 453, 402);
        benchmark::DoNotOptimize (dialog->getNumChildComponents());
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}

/** The wrapped paragraphs the dialog of the kind lays out, alone. */
void ParagraphsAlone (benchmark::State& state)
{
    const std::string titles[] = { "Create New Preset", "Update \u201cWide stage\u201d", "Edit \u201cWide stage\u201d",
                                   "Delete \u201cWide stage\u201d?", "Replace \u201cWide stage\u201d?" };
    const int kind = int (state.range (0));
    for (auto _ : state)
    {
        KilnTextBlock title;
        title.style = KilnTextStyle (2, 0xffffffff, 1, 0xff111111, 0, 17);
        title.setText (titles[kind]);
        float height = title.publish (280);
        if (kind == 1)
        {
            KilnTextBlock explanation;
            explanation.setText ("Copy and paste this URL into any\nSwivel to instantly set all controls to this preset. ");
            height += explanation.publish (256);
        }
        benchmark::DoNotOptimize (height);
    }
}
//==============================================================================
using SaveClock = std::chrono::steady_clock;

/** 1,000 user presets and 100 factory presets with the browser open over them. */
struct ManyPresetsBench
{
    ManyPresetsBench()
        : instance (swivel_test::manyPresetsDocument ({ 500, 250, 150, 100 }, "User"), swivel_test::manyPresetsDocument ({ 100 }, "Factory"))
    {
        view = std::make_shared<KilnPresetView> (instance.controller);
        view->setBounds (0, 0, 391, 350);
        view->setVisible (true);
        swivel_test::pumpPending();
    }

    std::shared_ptr<KilnPresetSaveModal> newPresetDialog (const std::string& name)
    {
        auto dialog = std::dynamic_pointer_cast<KilnPresetSaveModal> (
            buildPresetModal (instance.controller, "https://swivel-audio.example/swivel/preset?v=1", KilnPresetDialogRequest {}, values));
        dialog->setBounds (0, 0, 453, 402);
        dialog->nameField->editor->setText (name);
        return dialog;
    }

    /** Waits until the browser shows a list other than `shown`. */
    void waitForRebuild (const std::shared_ptr<KilnPresetComponent>& shown)
    {
        swivel_test::pumpUntil ([&] { return view->getContent() != shown; });
    }

    /** Removes the preset of that name from the file and the list, as before the save. */
    void removeSaved (const juce::String& uuid)
    {
        const auto shown = view->getContent();
        instance.controller->deleteUserPreset (instance.controller->findPresetIndex (uuid).get());
        waitForRebuild (shown);
    }

    swivel_test::WiredPresetInstance instance;
    std::shared_ptr<KilnPresetView> view;
    KilnPresetModal::PlainValues values {};
};

std::unique_ptr<ManyPresetsBench> manyPresets;

ManyPresetsBench& manyPresetsBench()
{
    if (manyPresets == nullptr)
        manyPresets = std::make_unique<ManyPresetsBench>();
    return *manyPresets;
}

/** Adds the preset to the user file's first section behind the controller's back, as another instance would. */
void addToFileDirectly (const ManyPresetsBench& bench, const nlohmann::json& preset)
{
    std::string problem;
    KilnPresetFile (bench.instance.files.user()).update ([&] (nlohmann::json& root) {
        return KilnPresetEdits::addPreset (root, preset, &problem) == KilnPresetEdits::Result::changed;
    },
                                                         &problem);
}

/** Removes the presets with the uuid from the user file behind the controller's back. */
void removeFromFileDirectly (const ManyPresetsBench& bench, const std::string& uuid)
{
    std::string problem;
    KilnPresetFile (bench.instance.files.user()).update ([&] (nlohmann::json& root) {
        return KilnPresetEdits::deletePreset (root, uuid) == KilnPresetEdits::Result::changed;
    },
                                                         &problem);
}

double millisecondsSinceStart (SaveClock::time_point start)
{
    return std::chrono::duration<double, std::milli> (SaveClock::now() - start).count();
}

void SaveFromTheDialog (benchmark::State& state)
{
    auto& bench = manyPresetsBench();
    double submit = 0, rebuild = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto dialog = bench.newPresetDialog ("Bench save");
        bool closed = false;
        dialog->closeRequested.connect ([&] (unsigned int) { closed = true; });
        const auto shown = bench.view->getContent();
        state.ResumeTiming();

        auto start = SaveClock::now();
        dialog->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        submit += millisecondsSinceStart (start);
        start = SaveClock::now();
        bench.waitForRebuild (shown);
        rebuild += millisecondsSinceStart (start);

        state.PauseTiming();
        if (! closed)
            state.SkipWithError ("the save did not finish");
        bench.removeSaved (bench.instance.controller->getEntries()[bench.instance.controller->getCurrentIndex()].uuid);
        state.ResumeTiming();
    }
    state.counters["submit_ms"] = submit / double (state.iterations());
    state.counters["rebuild_ms"] = rebuild / double (state.iterations());
}

void LockedWriteAlone (benchmark::State& state)
{
    auto& bench = manyPresetsBench();
    const auto preset = KilnPresetEdits::presetObject ("Bench write", "", "", "bench-write", bench.values);
    for (auto _ : state)
    {
        addToFileDirectly (bench, preset);
        state.PauseTiming();
        removeFromFileDirectly (bench, "bench-write");
        state.ResumeTiming();
    }
}

void ReloadAlone (benchmark::State& state)
{
    auto& bench = manyPresetsBench();
    for (auto _ : state)
        bench.instance.controller->loadPresets();
    swivel_test::pumpPending(); // the browser's rebuilds the reloads asked for, outside the timing
}

void ClashFoundOnlyInTheFile (benchmark::State& state)
{
    auto& bench = manyPresetsBench();
    const auto late = KilnPresetEdits::presetObject ("Bench late", "", "", "bench-late", bench.values);
    for (auto _ : state)
    {
        state.PauseTiming();
        addToFileDirectly (bench, late);
        auto dialog = bench.newPresetDialog ("Bench late");
        bool asked = false;
        dialog->openRequested.connect ([&] (KilnPresetDialogRequest) { asked = true; });
        state.ResumeTiming();

        dialog->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

        state.PauseTiming();
        if (! asked)
            state.SkipWithError ("no replace question");
        removeFromFileDirectly (bench, "bench-late");
        bench.instance.controller->loadPresets();
        swivel_test::pumpPending();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK (SaveFromTheDialog)->Unit (benchmark::kMillisecond);
BENCHMARK (LockedWriteAlone)->Unit (benchmark::kMillisecond);
BENCHMARK (ReloadAlone)->Unit (benchmark::kMillisecond);
BENCHMARK (ClashFoundOnlyInTheFile)->Unit (benchmark::kMillisecond);
BENCHMARK (BuildAndFirstLayout)->DenseRange (0, 4)->Unit (benchmark::kMillisecond);
BENCHMARK (ParagraphsAlone)->DenseRange (0, 4)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv, [] {
        instance.reset();
        manyPresets.reset();
    });
}

// Entering a preset dialog: buildPresetModal and the first layout of the
// dialog in the modal viewer's area, for each kind (argument: the kind),
// over a user file of two presets; and, for comparison, the wrapped
// paragraphs alone that the dialog of the kind lays out (its title, and the
// update dialog's explanation). Milliseconds per operation.
//
//   taskset -c 2 xvfb-run -a bench_preset_dialogs

#include "gui/controls/textblock/KilnTextBlock.h"
#include "gui/presets/dialogs/KilnPresetModalBuilder.h"
#include "support/GuiBenchmarkMain.h"
#include "support/WiredPresetInstance.h"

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
    const KilnModalViewer::ModalSettings settings { true, { { 0, int (state.range (0)) }, { 3, "u-a" } } };
    for (auto _ : state)
    {
        auto dialog = buildPresetModal (wired.controller, "https://swivel-audio.example/swivel/preset?v=1", settings, values);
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
} // namespace

BENCHMARK (BuildAndFirstLayout)->DenseRange (0, 4)->Unit (benchmark::kMillisecond);
BENCHMARK (ParagraphsAlone)->DenseRange (0, 4)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv, [] { instance.reset(); });
}

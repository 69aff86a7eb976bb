// The preset list over a user file of 1,000 presets in four sections (500,
// 250, 150 and 100 presets) and a factory file of 100: building the list
// with its first layout (every section open but the largest), opening the
// section of 500 presets in a freshly built list, and a second layout at
// the same width, which reuses every row's paragraph. Milliseconds per
// operation.
//
//   taskset -c 2 xvfb-run -a bench_preset_list

#include "gui/presets/list/KilnPresetComponent.h"
#include "support/GuiBenchmarkMain.h"
#include "support/ManyPresets.h"
#include "support/WiredPresetInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

std::unique_ptr<swivel_test::WiredPresetInstance> instance;

KilnPresetController& controller()
{
    if (instance == nullptr)
        instance = std::make_unique<swivel_test::WiredPresetInstance> (swivel_test::manyPresetsDocument ({ 500, 250, 150, 100 }, "User"),
                                                                       swivel_test::manyPresetsDocument ({ 100 }, "Factory"));
    return *instance->controller;
}

void openAllButTheLargest()
{
    auto& presets = controller();
    for (std::size_t s = 0; s < presets.getSections().size(); ++s)
        presets.setSectionExpanded (s, s != 0);
}

std::unique_ptr<KilnPresetComponent> buildList()
{
    auto list = std::make_unique<KilnPresetComponent> (instance->controller);
    list->setBounds (0, 0, 383, 0);
    list->layoutSections();
    return list;
}

void BuildAndFirstLayout (benchmark::State& state)
{
    controller();
    openAllButTheLargest();
    for (auto _ : state)
    {
        auto list = buildList();
        benchmark::DoNotOptimize (list->getHeight());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}

void OpenTheSectionOf500 (benchmark::State& state)
{
    controller();
    for (auto _ : state)
    {
        state.PauseTiming();
        openAllButTheLargest();
        auto list = buildList();
        state.ResumeTiming();
        list->getHeaders()[0]->toggleOpen();
        benchmark::DoNotOptimize (list->getHeight());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}

void SecondLayoutAtTheSameWidth (benchmark::State& state)
{
    auto& presets = controller();
    for (std::size_t s = 0; s < presets.getSections().size(); ++s)
        presets.setSectionExpanded (s, true);
    auto list = buildList();
    for (auto _ : state)
    {
        list->layoutSections();
        benchmark::DoNotOptimize (list->getHeight());
    }
}
} // namespace

BENCHMARK (BuildAndFirstLayout)->Unit (benchmark::kMillisecond);
BENCHMARK (OpenTheSectionOf500)->Unit (benchmark::kMillisecond);
BENCHMARK (SecondLayoutAtTheSameWidth)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv, [] { instance.reset(); });
}

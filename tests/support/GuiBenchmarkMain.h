#pragma once

// The main of a GUI benchmark: JUCE's GUI on the display (with the
// window-manager atoms a bare virtual display lacks, as the GUI test suites
// have it) around the benchmarks; `releaseControls` lets the benchmark's
// components go before JUCE shuts down.
//
//   int main (int argc, char** argv) { return runGuiBenchmarks (argc, argv, [] { controls.reset(); }); }
//   int main (int argc, char** argv) { return runGuiBenchmarks (argc, argv); }

#include "support/JuceGuiEnvironment.h"

#include <benchmark/benchmark.h>

#include <functional>

inline int runGuiBenchmarks (
    int argc, char** argv, const std::function<void()>& releaseControls = [] {})
{
    auto* const juceGui = swivel_test::addJuceGuiEnvironment();
    juceGui->SetUp();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseControls();
    juceGui->TearDown();
    return 0;
}

// Building and showing the editor's right-click menu, from the click to the
// menu handed to its window, over empty space (which also builds the
// submenus) and over a control, with the clipboard owned by this process, by
// another X client (xclip) and by no one. Run under xvfb-run.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "support/EditorHarness.h"
#include "support/GuiBenchmarkMain.h"
#include "support/OtherClipboardOwner.h"
#include "support/TempConfigHome.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
using Clock = std::chrono::steady_clock;

enum ClipboardOwner
{
    thisProcess = 0,
    otherClient = 1,
    nobody = 2
};

enum Place
{
    emptySpace = 0,
    overControl = 1
};

/** Takes the clipboard as the benchmark's argument says; the other client
    lives as long as the returned object. */
std::unique_ptr<swivel_test::OtherClipboardOwner> takeClipboard (int owner)
{
    const std::string text = "https://example.com/swivel/3.15.0?mp=50";
    if (owner == thisProcess)
        juce::SystemClipboard::copyTextToClipboard (text);
    if (owner == nobody)
        juce::SystemClipboard::copyTextToClipboard ("");
    if (owner != otherClient || ! swivel_test::OtherClipboardOwner::available())
        return nullptr;
    auto other = std::make_unique<swivel_test::OtherClipboardOwner> (text);
    swivel_test::pumpUntil ([&] { return juce::SystemClipboard::getTextFromClipboard() == juce::String (text); });
    return other;
}

void showContextMenu (benchmark::State& state)
{
    TempConfigHome configHome;
    swivel_test::EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    const auto other = takeClipboard (int (state.range (0)));
    auto& pan = *editor.getControls()[1];
    const auto point = state.range (1) == overControl
                           ? editor.getRootLayer().getLocalPoint (&pan, pan.getLocalBounds().getCentre())
                           : juce::Point<int> (420, 150); // the sidebar, beside the power switch
    for (auto _ : state)
    {
        const auto start = Clock::now();
        editor.buildContextMenu (point, &editor.getRootLayer());
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
        juce::PopupMenu::dismissAllActiveMenus();
        swivel_test::pumpUntil ([&] { return ! editor.isMenuShowing(); });
    }
    juce::SystemClipboard::copyTextToClipboard ("");
}
} // namespace

BENCHMARK (showContextMenu)
    ->ArgNames ({ "clipboard", "place" })
    ->ArgsProduct ({ { thisProcess, otherClient, nobody }, { emptySpace, overControl } })
    ->Iterations (30)
    ->UseManualTime()
    ->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv);
}

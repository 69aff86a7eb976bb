// Building and showing the editor's right-click menu, from the click to the
// menu handed to its window, over empty space (which also builds the
// submenus) and over a control, with the clipboard owned by this process, by
// another X client (xclip) and by no one; a window size chosen from the menu,
// from the menu's result to the first frame drawn at the new size. Run under
// xvfb-run.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "gui/editor/menus/KilnMenuItemIds.h"

#include "support/EditorHarness.h"
#include "support/GuiBenchmarkMain.h"
#include "support/OtherClipboardOwner.h"
#include "support/TempConfigHome.h"

#include <benchmark/benchmark.h>

#include <atomic>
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
std::atomic<int> lastFrameWidth { 0 };

void noteFrameWidth (juce::KilnAudioProcessorEditor&, int width, int)
{
    lastFrameWidth.store (width);
}

/** Alternates the window between the size the argument names and 100 %,
    one change per iteration. */
void chooseWindowSize (benchmark::State& state)
{
    using Action = ContextMenuAction;
    TempConfigHome configHome;
    swivel_test::EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    juce::KilnEditorSeams::frameDrawn = &noteFrameWidth;
    harness.waitForPasses (2);
    const Action sizes[] = { static_cast<Action> (state.range (0)), Action::Scale100 };
    int next = 0;
    for (auto _ : state)
    {
        const auto size = sizes[next];
        next = 1 - next;
        const int widthBefore = lastFrameWidth.load();
        const auto start = Clock::now();
        juce::KilnAudioProcessorEditor::handleContextMenuResult (KilnMenuItemIds::encode (size), &editor, {});
        const bool drawn = swivel_test::pumpUntil ([&] { return lastFrameWidth.load() != widthBefore; });
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
        if (! drawn)
            state.SkipWithError ("no frame at the new size");
    }
    juce::KilnEditorSeams::frameDrawn = nullptr;
}
} // namespace

BENCHMARK (chooseWindowSize)
    ->ArgName ("size")
    ->Arg (int (ContextMenuAction::Scale140))
    ->Arg (int (ContextMenuAction::Scale200))
    ->Iterations (10)
    ->UseManualTime()
    ->Unit (benchmark::kMillisecond);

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

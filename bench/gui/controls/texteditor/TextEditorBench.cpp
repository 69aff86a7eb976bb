// One keystroke in a text field (the character inserted or deleted, the
// line laid out again, scrolled and the caret published; typing and
// deleting alternate so the length stays put), in a field holding a
// 200-character preset name and in one holding as many characters as
// typing may insert. Run on one core under a display:
//
//   xvfb-run -a taskset -c 2 bench_text_editor

#include "gui/controls/texteditor/KilnTextEditor.h"
#include "support/GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{
void KeystrokeInAField (benchmark::State& state)
{
    const auto length = static_cast<int> (state.range (0));
    KilnTextEditor field;
    field.setBounds (0, 0, 240, 30);
    field.setText (juce::String::repeatedString ("Warm Pad ", length / 9 + 1).substring (0, length - 1));
    field.moveCaret (length - 1, false);

    const juce::KeyPress typed ('x', 0, 'x'), backspace (juce::KeyPress::backspaceKey);
    bool typing = true;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (field.keyPressed (typing ? typed : backspace));
        typing = ! typing;
    }
    state.counters["characters"] = static_cast<double> (field.getTotalNumChars());
}
BENCHMARK (KeystrokeInAField)->Arg (200)->Arg (static_cast<int64_t> (KilnTextEditorModel::maxTypedLength))->Unit (benchmark::kMicrosecond);
} // namespace

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv);
}

// A toolbar-sized row of twenty glyph buttons painted into their own raster
// surfaces at scale 2 (microseconds per button and per row): idle, and with
// one of them flashing and shadowed, ticked as the editor's timer does.
// Run on one pinned core under a display:
//
//   xvfb-run -a taskset -c 2 bench_text_button

#include "gui/controls/button/KilnTextButton.h"
#include "platform/skia/canvas/SkSurface.h"
#include "support/GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int buttonCount = 20, buttonSide = 28;
constexpr float benchScale = 2.0f;

/** Glyphs of the symbols font (cog, undo, repeat, ... star), in turn. */
const char* const toolbarGlyphs[] = { "\xee\x84\x84", "\xee\x84\x90", "\xee\x84\x91", "\xee\x84\x9b", "\xee\x84\x9c",
                                      "\xee\x84\x9d", "\xee\x84\x9e", "\xee\x84\x9f", "\xee\xa4\x86", "\xee\xa4\x87" };

/** The row of buttons, each with a surface of its size at the scale. */
struct ButtonRowBench
{
    ButtonRowBench()
    {
        const KilnTextStyle glyphStyle (3, 0xd9000000, 1, 0xff111111, 0, 16);
        for (int i = 0; i < buttonCount; ++i)
        {
            auto button = std::make_unique<KilnTextButton> (unsigned (i), 2);
            button->setBounds (i * buttonSide, 0, buttonSide, buttonSide);
            button->getScaffold()->bounds = { 0, 0, buttonSide, buttonSide };
            button->setShape (KilnTextButton::roundedRectangle);
            button->setText (toolbarGlyphs[i % 10], glyphStyle, false);
            buttons.push_back (std::move (button));
            pixels.emplace_back (std::size_t (side() * side()));
            surfaces.push_back (SkSurface::MakeRasterDirect (SkImageInfo::MakeN32Premul (side(), side()), pixels.back().data(),
                                                             std::size_t (side()) * 4));
        }
        for (int frame = 0; frame < 20; ++frame)
            tickAndPaint();
    }

    static int side() { return int (benchScale * buttonSide); }

    /** One editor tick over the row, then one frame of every button. */
    void tickAndPaint()
    {
        for (auto& button : buttons)
            button->needsRedraw (false);
        for (std::size_t i = 0; i < buttons.size(); ++i)
        {
            auto* canvas = surfaces[i]->getCanvas();
            canvas->clear (0);
            canvas->save();
            canvas->scale (benchScale, benchScale);
            buttons[i]->getPainter().paint (canvas);
            canvas->restore();
        }
    }

    std::vector<std::unique_ptr<KilnTextButton>> buttons;
    std::vector<std::vector<uint32_t>> pixels;
    std::vector<sk_sp<SkSurface>> surfaces;
};

void reportPerButton (benchmark::State& state)
{
    state.counters["us_per_button"] = benchmark::Counter (double (buttonCount), benchmark::Counter::kIsIterationInvariantRate
                                                                                    | benchmark::Counter::kInvert);
}

void PaintIdleRowOfTwentyGlyphButtons (benchmark::State& state)
{
    ButtonRowBench row;
    for (auto _ : state)
        row.tickAndPaint();
    reportPerButton (state);
}
BENCHMARK (PaintIdleRowOfTwentyGlyphButtons)->Unit (benchmark::kMicrosecond);

void PaintRowWithOneFlashingShadowedButton (benchmark::State& state)
{
    ButtonRowBench row;
    row.buttons[0]->setShadowed (true);
    row.buttons[0]->flash (KilnTextButton::untilStopped);
    for (auto _ : state)
        row.tickAndPaint();
    reportPerButton (state);
}
BENCHMARK (PaintRowWithOneFlashingShadowedButton)->Unit (benchmark::kMicrosecond);
} // namespace

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv);
}

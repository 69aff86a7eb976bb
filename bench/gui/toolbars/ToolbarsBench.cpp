// The editor's three toolbars: a theme change across them (every button
// styled anew, the preset name laid in again), one idle redraw pass over all
// their buttons, and one button's repaint at scale 2 to set the idle pass
// against. Run under xvfb-run.

#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"
#include "gui/toolbars/KilnBannerToolbar.h"
#include "gui/toolbars/KilnMainToolbar.h"
#include "gui/toolbars/KilnTaskButtons.h"

#include "support/GuiBenchmarkMain.h"
#include "support/RasterCanvas.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
struct BenchToolbars
{
    KilnTaskButtons strip;
    KilnMainToolbar main { 0 };
    KilnBannerToolbar banner;

    BenchToolbars()
    {
        // The three rectangles tile one 453 x 402 area: main ends at 350 + 30 = 380, where banner
        // starts, banner ends at 380 + 22 = 402, the strip's height, and 391 + 62 = 453.
        strip.setBounds (391, 0, 62, 402);
        main.setBounds (0, 350, 391, 30);
        banner.setBounds (0, 380, 391, 22);
        main.setPresetModified (true);
        main.setPresetName ("A long preset name for the bench, cut with an ellipsis at the end", KilnTextButton::Animation::none);
        main.setUndoRedoEnabled (true, false);
        banner.updateZoomButtons (100, 100, 2000, 453);
    }

    bool idlePass()
    {
        bool due = strip.needsRedraw (false);
        // The call stands left of the ||, so a toolbar already found due does not short-circuit it
        // away: each pass asks all three toolbars and its cost stays comparable.
        due = main.needsRedraw (false) || due;
        return banner.needsRedraw (false) || due;
    }
};

std::unique_ptr<BenchToolbars> benchToolbars;

// Built on first use, inside a benchmark, and then shared, so state left by one benchmark carries
// over to the next.
BenchToolbars& sharedToolbars()
{
    if (benchToolbars == nullptr)
        benchToolbars = std::make_unique<BenchToolbars>();
    return *benchToolbars;
}

void themeChange (benchmark::State& state)
{
    auto& toolbars = sharedToolbars();
    auto& lookAndFeel = getSharedLookAndFeel()->getLookAndFeel();
    bool dark = false;
    for (auto _ : state)
    {
        // Flipped before use: the first iteration sets dark, the second light, so no iteration
        // sets the scheme that the one before it set.
        dark = ! dark;
        lookAndFeel.setColourScheme (dark ? KilnColourSchemes::dark : KilnColourSchemes::light);
        toolbars.strip.sendLookAndFeelChange();
        toolbars.main.sendLookAndFeelChange();
        toolbars.banner.sendLookAndFeelChange();
    }
    // An odd number of iterations ends on dark; this leaves the shared look and feel light either
    // way.
    lookAndFeel.setColourScheme (KilnColourSchemes::light);
}

void idleRedrawPass (benchmark::State& state)
{
    auto& toolbars = sharedToolbars();
    // Runs up to ten untimed passes, stopping at the first that reports nothing due, so redraws
    // pending from setup or a theme change stay out of the timing.
    for (int settling = 0; settling < 10 && toolbars.idlePass(); ++settling)
    {
    }
    for (auto _ : state)
        benchmark::DoNotOptimize (toolbars.idlePass());
}

void oneButtonRepaint (benchmark::State& state)
{
    auto& undo = sharedToolbars().main.getItem (ForgeTaskButtonId::Undo);
    // Placed at the origin to match the raster, which is exactly the button's size times two.
    undo.getScaffold()->bounds = { 0, 0, undo.getWidth(), undo.getHeight() };
    swivel_test::RasterCanvas raster (2 * undo.getWidth(), 2 * undo.getHeight());
    raster.canvas()->scale (2, 2);
    for (auto _ : state)
        undo.getPainter().paint (raster.canvas());
}
} // namespace

BENCHMARK (themeChange)->Unit (benchmark::kMicrosecond);
BENCHMARK (idleRedrawPass)->Unit (benchmark::kMicrosecond);
BENCHMARK (oneButtonRepaint)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv, [] { benchToolbars.reset(); });
}

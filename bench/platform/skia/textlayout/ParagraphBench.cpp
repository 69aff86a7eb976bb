// Building and laying out paragraphs as the interface does for every text it
// draws, with the font caches warm, in microseconds per paragraph: a short
// one-line label, and a tooltip that wraps to three lines at the width the
// text cache lays tooltips out at (300). The text font is Inter from
// Debian's fonts-inter-variable at weight 600 with tabular figures, the
// system's fonts behind it.
//
//   taskset -c 2 bench_skia_paragraph

#include "platform/skia/textlayout/ParagraphBuilder.h"
#include "platform/skia/textlayout/TypefaceFontProvider.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace skia::textlayout;

sk_sp<FontCollection> interfaceFonts()
{
    auto provider = sk_make_sp<TypefaceFontProvider>();
    const auto inter = SkTypeface::MakeFromFile ("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf");
    const SkFontArguments::VariationPosition::Coordinate regular[] = { { SkSetFourByteTag ('w', 'g', 'h', 't'), 600 } };
    if (inter != nullptr)
        provider->registerTypeface (inter->makeClone (SkFontArguments().setVariationDesignPosition ({ regular, 1 })), SkString ("InterfaceText"));
    auto collection = sk_make_sp<FontCollection>();
    collection->setAssetFontManager (provider);
    collection->setDefaultFontManager (SkFontMgr::RefDefault());
    return collection;
}

void buildAndLayOut (benchmark::State& state, const char* text, SkScalar width)
{
    const auto fonts = interfaceFonts();
    TextStyle style;
    style.setFontFamilies ({ SkString ("InterfaceText") });
    style.setFontSize (14);
    style.setColor (0xD9000000);
    style.addFontFeature (SkString ("tnum"), 1);
    size_t lines = 0;
    for (auto _ : state)
    {
        auto builder = ParagraphBuilder::make (ParagraphStyle(), fonts);
        builder->pushStyle (style);
        builder->addText (text);
        builder->pop();
        auto paragraph = builder->Build();
        paragraph->layout (width);
        benchmark::DoNotOptimize (paragraph->getHeight());
        std::vector<LineMetrics> metrics;
        paragraph->getLineMetrics (metrics);
        lines = metrics.size();
    }
    state.counters["lines"] = double (lines);
}

void OneLineLabel (benchmark::State& state)
{
    buildAndLayOut (state, "Stereo Width", 300);
}

void ThreeLineTooltip (benchmark::State& state)
{
    buildAndLayOut (state, "Delay pan moves the image by delaying one channel. Higher multipliers "
                           "give wider delays; drag with Option held to adjust it.",
                    300);
}
} // namespace

BENCHMARK (OneLineLabel)->Unit (benchmark::kMicrosecond);
BENCHMARK (ThreeLineTooltip)->Unit (benchmark::kMicrosecond);
BENCHMARK_MAIN();

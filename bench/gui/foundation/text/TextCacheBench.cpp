// A tooltip is measured and then drawn, each through the text cache: the
// cost per tooltip shown, in microseconds, when both lookups hit, when the
// cache is too small for the texts in turn so that both miss (the cache of
// two entries with tooltips alternating), and when the text is laid out
// afresh each time without a cache. Also a menu of 12 items measured
// through a cache of 20 that holds them all. The fonts are the project's
// own, read from resources/fonts in place of the installed ones.
//
//   taskset -c 2 bench_text_cache

#include "gui/foundation/text/TextCache.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
const KilnTypefaces& projectTypefaces()
{
    static const KilnTypefaces typefaces ([] {
        auto sources = KilnFontSources::product();
        sources.textFont.files = { SWIVEL_RESOURCES_DIR "/fonts/InstalledTextVariable.ttf" };
        sources.variableFont.files = { SWIVEL_RESOURCES_DIR "/fonts/InstalledTextStatic.ttf" };
        return sources;
    }());
    return typefaces;
}

const std::vector<std::string> tooltips {
    "Delay pan moves the image by delaying one channel. Higher multipliers give wider delays.",
    "Spectral pan moves each band of the spectrum by its own amount.",
    "Phase pan turns the phase of one channel against the other.",
};

constexpr uint32_t textColour = 0xD9FFFFFF;

/** The height a tooltip window is sized to, then the paragraph it draws. */
float showTooltip (TextCache& cache, const std::string& text)
{
    const KilnParagraph* measured = cache.getWithColour (text, 0);
    const KilnParagraph* drawn = cache.getWithColour (text, textColour);
    return measured->getParagraph()->getHeight() + drawn->getParagraph()->getLongestLine();
}

void TooltipFromTheCacheHit (benchmark::State& state)
{
    TextCache cache (2, projectTypefaces());
    showTooltip (cache, tooltips[0]);
    for (auto _ : state)
        benchmark::DoNotOptimize (showTooltip (cache, tooltips[0]));
}

void TooltipFromTheCacheMiss (benchmark::State& state)
{
    TextCache cache (2, projectTypefaces());
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (showTooltip (cache, tooltips[next]));
        next = (next + 1) % tooltips.size();
    }
}

void TooltipLaidOutEachTime (benchmark::State& state)
{
    const KilnTextStyle measureStyle (0, 0, 0, 0xFF111111, 0, 14, {}, projectTypefaces());
    const KilnTextStyle drawStyle (0, textColour, 0, 0xFF111111, 0, 14, {}, projectTypefaces());
    for (auto _ : state)
    {
        float sum = 0;
        for (const auto* style : { &measureStyle, &drawStyle })
        {
            KilnParagraph paragraph (projectTypefaces());
            paragraph.buildParagraph (false);
            paragraph.addText (tooltips[0], *style);
            paragraph.layout (300);
            sum += paragraph.getParagraph()->getHeight();
        }
        benchmark::DoNotOptimize (sum);
    }
}

void MenuOfTwelveItemsFromTheCache (benchmark::State& state)
{
    std::vector<std::string> items;
    for (int i = 1; i <= 12; ++i)
        items.push_back ("Preset number " + std::to_string (i));
    TextCache cache (20, projectTypefaces());
    const KilnTextStyle style (0, 0xD9000000, 0, 0xFF111111, 0, 14, {}, projectTypefaces());
    for (const auto& item : items)
        cache.get (item, style);
    for (auto _ : state)
    {
        float width = 0;
        for (const auto& item : items)
            width += cache.get (item, style)->getParagraph()->getLongestLine();
        benchmark::DoNotOptimize (width);
    }
}
} // namespace

BENCHMARK (TooltipFromTheCacheHit)->Unit (benchmark::kMicrosecond);
BENCHMARK (TooltipFromTheCacheMiss)->Unit (benchmark::kMicrosecond);
BENCHMARK (TooltipLaidOutEachTime)->Unit (benchmark::kMicrosecond);
BENCHMARK (MenuOfTwelveItemsFromTheCache)->Unit (benchmark::kMicrosecond);
BENCHMARK_MAIN();

// The diagnostics report built from fixed information: both variants line
// by line, absent names, the load figures' edge values, the latency line
// and its milliseconds, the styles of the runs, and the same text under a
// comma-decimal C locale.

#include "gui/diagnostics/DiagnosticsText.h"
#include "gui/diagnostics/KilnBuildIdentifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace
{
DiagnosticsInfo diagnosticsFullReportInfo()
{
    // All values are text. The sample rate is already in kHz, and the preferences bring their own
    // line breaks, including a last one.
    return { { "architecture", "x86_64" },
             { "version", "3.15.0" },
             { "format", "VST3" },
             { "sampleRate", "48" },
             { "bufferSize", "256" },
             { "channels", "Stereo -> Stereo" },
             { "latency", "128" },
             { "scale", "2.00" },
             { "numFactoryPresets", "40" },
             { "numUserPresets", "2" },
             { "prefsTest", "Passed" },
             { "daw", "Bitwig Studio" },
             { "setting", "https://example.com/swivel?mp=50" },
             { "model", "LENOVO 20XW" },
             { "os", "Linux Debian GNU/Linux 12 (bookworm) (6.1.0)" },
             { "processor", "Some CPU @ 2.80GHz" },
             { "cores", "4" },
             { "preferences", "Advanced Pane: Closed\nDark Mode: Auto\n" } };
}

// Each call makes a separate object, so the DSP and GPU figures of one report can't share a value.
std::shared_ptr<KilnCPUUsage> diagnosticsUsageOf (float value)
{
    auto usage = std::make_shared<KilnCPUUsage>();
    usage->value = value;
    return usage;
}

// The default loads show two ways of shortening: 3.42 reads 3.4% for the DSP, while 12.7 loses its
// decimals for the GPU and reads 12%. Passing null instead stands for a figure that doesn't exist
// yet.
std::string diagnosticsReportText (const DiagnosticsInfo& info, bool forPopup, std::shared_ptr<KilnCPUUsage> dsp = diagnosticsUsageOf (3.42f),
                                   std::shared_ptr<KilnCPUUsage> gpu = diagnosticsUsageOf (12.7f))
{
    DiagnosticsRuns runs;
    buildDiagnosticsText (runs, info, dsp, gpu, forPopup);
    return joinDiagnosticsRuns (runs).toStdString();
}

// Text with n breaks gives n + 1 lines, so "a\n" becomes "a" and an empty string. Comparing the
// lists therefore also checks whether the text ends in a break.
std::vector<std::string> diagnosticsLinesOf (const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The condition finds the next break and stores it in `end`. When none is left the loop stops
    // with `start` just behind the last break.
    for (size_t end; (end = text.find ('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back (text.substr (start, end - start));
    // The remainder is added even when it is empty.
    lines.push_back (text.substr (start));
    return lines;
}

// The identifier is asked for and not written out, so the expected reports hold for whatever build
// runs the tests.
const std::string diagnosticsBuildLine = std::string ("Build: ") + kilnBuildIdentifier();
} // namespace

TEST (DiagnosticsText, TheCopyVariantReadsLineByLineAsItsTableSays)
{
    // The empty last entry means that the text ends with a break. The latency line shows 128 / 48
    // = 2.67 rounded to 3 ms.
    const std::vector<std::string> expected = {
        "# Swivel Info",
        "Architecture: x86_64",
        diagnosticsBuildLine,
        "Channels: Stereo -> Stereo",
        "DSP Usage: 3.4%",
        "GPU Usage: 12%",
        "DAW: Bitwig Studio",
        "Format: VST3",
        "HiDPI: 2.00x",
        "Latency: 128 (3 ms)",
        "Max Buffer Size: 256",
        "Presets: 40 (Factory), 2 (User)",
        "Version: 3.15.0",
        "Sample Rate: 48 kHz",
        "Settings: https://example.com/swivel?mp=50",
        "",
        "### System Info",
        "Model: LENOVO 20XW",
        "OS: Linux Debian GNU/Linux 12 (bookworm) (6.1.0)",
        "Processor: Some CPU @ 2.80GHz",
        "Processor Cores: 4",
        "",
        "### Preferences",
        "Advanced Pane: Closed",
        "Dark Mode: Auto",
        "",
        "### Tests",
        "Prefs Test: Passed",
        "",
    };
    EXPECT_EQ (diagnosticsLinesOf (diagnosticsReportText (diagnosticsFullReportInfo(), false)), expected);
}

TEST (DiagnosticsText, TheMenuVariantHasOneHeadingNoCopyOnlyLinesAndEndsWithTheCentredClickLine)
{
    DiagnosticsRuns runs;
    buildDiagnosticsText (runs, diagnosticsFullReportInfo(), diagnosticsUsageOf (3.42f), diagnosticsUsageOf (0.5f), true);
    // Compared with the copy variant, the DAW, presets, sample rate and settings lines are gone,
    // as are the three later sections and the "#" marks. No empty entry closes the list, since the
    // click line has no break.
    const std::vector<std::string> expected = {
        "Swivel Info",
        "Architecture: x86_64",
        diagnosticsBuildLine,
        "Channels: Stereo -> Stereo",
        "DSP Usage: 3.4%",
        "GPU Usage: < 1%",
        "Format: VST3",
        "HiDPI: 2.00x",
        "Latency: 128 (3 ms)",
        "Max Buffer Size: 256",
        "Version: 3.15.0",
        "Click to Copy to Clipboard",
    };
    EXPECT_EQ (diagnosticsLinesOf (joinDiagnosticsRuns (runs).toStdString()), expected);

    int headings = 0;
    // The click line shares the heading's font and justification. Only the missing break keeps it
    // out of this count, so a heading must end in one.
    for (const auto& run : runs)
        headings += run.style.fontId == 1 && run.style.justification == 1 && run.text.endsWith ("\n") ? 1 : 0;
    EXPECT_EQ (headings, 1);
    const auto& last = runs.back();
    EXPECT_EQ (last.text, "Click to Copy to Clipboard");
    EXPECT_EQ (last.style.fontId, 1);
    EXPECT_EQ (last.style.justification, 1);
}

TEST (DiagnosticsText, RunsCarryTheFourStyles)
{
    DiagnosticsRuns runs;
    buildDiagnosticsText (runs, diagnosticsFullReportInfo(), diagnosticsUsageOf (1), diagnosticsUsageOf (1), false);
    struct Expected
    {
        const char* text;
        int fontId;
        int justification;
    };
    // A field takes three runs: the label in font 0, the value in font 2, then the break in font 0
    // again. The heading is a single run that includes its break.
    const Expected expected[] = {
        { "# Swivel Info\n", 1, 1 },
        { "Architecture: ", 0, 0 },
        { "x86_64", 2, 0 },
        { "\n", 0, 0 },
    };
    for (size_t i = 0; i < std::size (expected); ++i)
    {
        // `at` throws if there are fewer runs than expected, which makes the plain indexing in the
        // following lines valid.
        EXPECT_EQ (runs.at (i).text, expected[i].text) << i;
        EXPECT_EQ (runs[i].style.fontId, expected[i].fontId) << i;
        EXPECT_EQ (runs[i].style.justification, expected[i].justification) << i;
        EXPECT_EQ (runs[i].style.colour, 0xFF000000u) << i;
        EXPECT_EQ (runs[i].style.size, 14.0f) << i;
        EXPECT_EQ (runs[i].style.outlineColour, 0xFF111111u) << i;
        EXPECT_EQ (runs[i].style.outlineWidth, 0) << i;
    }
    // The fourth style is the note after the latency. It uses the heading's font but is
    // left-justified, and its run includes the leading space.
    const auto note = std::find_if (runs.begin(), runs.end(), [] (const auto& run) { return run.text == " (3 ms)"; });
    // This has to be an ASSERT: continuing with `end()` would dereference an iterator that points
    // at nothing.
    ASSERT_NE (note, runs.end());
    EXPECT_EQ (note->style.fontId, 1);
    EXPECT_EQ (note->style.justification, 0);
}

TEST (DiagnosticsText, WithoutAHostConfigurationAbsentNamesReadAQuestionMarkAndTheLatencyLineGoes)
{
    auto info = diagnosticsFullReportInfo();
    // Fields that lose their value keep their line and unit, as in "? kHz" and "?x". Latency
    // differs: its whole line disappears.
    for (const char* name : { "sampleRate", "bufferSize", "channels", "latency", "scale" })
        info.erase (name);
    const auto text = diagnosticsReportText (info, false);
    EXPECT_NE (text.find ("Channels: ?\n"), std::string::npos);
    EXPECT_NE (text.find ("Max Buffer Size: ?\n"), std::string::npos);
    EXPECT_NE (text.find ("Sample Rate: ? kHz\n"), std::string::npos);
    EXPECT_NE (text.find ("HiDPI: ?x\n"), std::string::npos);
    EXPECT_EQ (text.find ("Latency"), std::string::npos);

    // No information and no load objects at all is valid input too. Names read "?", while the
    // loads read "Loading..." because a missing figure counts as not measured yet.
    const auto empty = diagnosticsReportText ({}, false, nullptr, nullptr);
    for (const char* line : { "Architecture: ?\n", "DAW: ?\n", "Presets: ? (Factory), ? (User)\n", "Settings: ?\n",
                              "Model: ?\n", "Prefs Test: ?", "DSP Usage: Loading...\n", "GPU Usage: Loading...\n" })
        EXPECT_NE (empty.find (line), std::string::npos) << line;

    // The first part removed rate and latency together. Here the rate stays, which shows that the
    // rate alone doesn't bring the line back.
    auto rateOnly = diagnosticsFullReportInfo();
    rateOnly.erase ("latency");
    EXPECT_EQ (diagnosticsReportText (rateOnly, true).find ("Latency"), std::string::npos) << "the line needs both";
}

TEST (DiagnosticsText, LoadFiguresShowLoadingOneDecimalOrWholePercent)
{
    struct Case
    {
        float value;
        const char* dsp;
        const char* gpu;
    };
    // The DSP figure keeps one decimal, so 12.34 reads 12.3%. The GPU figure is cut to a whole
    // number, so 1.9 reads 1%, and anything from 0 to below 1 reads "< 1%". Values over 100 are
    // not capped. Negative, NaN and infinite values all read "Loading...".
    const Case cases[] = {
        { -1.0f, "Loading...", "Loading..." },
        { 0.0f, "0.0%", "< 1%" },
        { 0.7f, "0.7%", "< 1%" },
        { 1.9f, "1.9%", "1%" },
        { 12.34f, "12.3%", "12%" },
        { 56.2f, "56.2%", "56%" },
        { 250.0f, "250.0%", "250%" },
        { std::numeric_limits<float>::quiet_NaN(), "Loading...", "Loading..." },
        { std::numeric_limits<float>::infinity(), "Loading...", "Loading..." },
    };
    for (const auto& c : cases)
    {
        // The local keeps the object alive while both functions read it through a raw pointer.
        const auto usage = diagnosticsUsageOf (c.value);
        EXPECT_EQ (diagnosticsDspUsageText (usage.get()), c.dsp) << c.value;
        EXPECT_EQ (diagnosticsGpuUsageText (usage.get()), c.gpu) << c.value;
    }
    EXPECT_EQ (diagnosticsDspUsageText (nullptr), "Loading...");
    EXPECT_EQ (diagnosticsGpuUsageText (nullptr), "Loading...");
}

TEST (DiagnosticsText, LatencyMillisecondsTakeTheDecimalsTheirSizeNeedsOrRoundToAnInteger)
{
    struct Case
    {
        const char* latency;
        const char* sampleRate;
        const char* ms;
    };
    // Samples divided by kHz give milliseconds directly. Below 1, the decimals are -log10 of the
    // figure rounded up: 1 / 192 = 0.0052 gives 2.28, so three decimals and "0.005". From 1
    // upwards the figure is rounded to an integer. A rate of 0 must give "0" and not the infinity
    // of the division.
    const Case cases[] = {
        { "128", "48", "3" },    // 2.67: rounded
        { "1", "48", "0.02" },   // 0.0208: two decimals
        { "24", "48", "0.5" },   // exactly one decimal
        { "512", "48", "11" },   // 10.67
        { "36", "48", "0.8" },   // 0.75: -log10 0.75 = 0.12, so one decimal
        { "0", "48", "0" },      // no latency
        { "72", "48", "2" },     // 1.5: half away from zero
        { "441", "44.1", "10" }, // the kHz text read as a number
        { "1", "192", "0.005" }, // 0.0052: three decimals
        { "64", "0", "0" },      // no rate: no positive figure
    };
    for (const auto& c : cases)
        EXPECT_EQ (diagnosticsLatencyMilliseconds (c.latency, c.sampleRate), c.ms) << c.latency << " at " << c.sampleRate;
}

TEST (DiagnosticsText, ACommaDecimalLocaleChangesNoNumber)
{
    const auto before = diagnosticsReportText (diagnosticsFullReportInfo(), false);
    // A null name only asks for the current locale. The returned text may be overwritten by the
    // next `setlocale`, so it is copied before the loop switches.
    const char* previous = std::setlocale (LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    bool switched = false;
    const char* fromBuild = std::getenv ("SWIVEL_TEST_LOCALE");
    // Without the environment variable the first two names are the same; trying one twice does no
    // harm, as a failed call leaves the locale unchanged. For that reason the skip below has
    // nothing to restore.
    for (const char* name : { fromBuild != nullptr ? fromBuild : "de_DE.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8" })
        if (std::setlocale (LC_NUMERIC, name) != nullptr)
        {
            switched = true;
            break;
        }
    if (! switched)
        GTEST_SKIP() << "no comma-decimal locale is installed";
    // The separator is copied while the new locale is active, because restoring the old one may
    // change what `localeconv` points to.
    const std::string decimalPoint = std::localeconv()->decimal_point;
    const auto after = diagnosticsReportText (diagnosticsFullReportInfo(), false);
    auto info = diagnosticsFullReportInfo();
    info["sampleRate"] = "44.1";
    // 1 / 44.1 = 0.0227 gives 0.02, a figure with decimals that locale-dependent formatting would
    // write as "0,02".
    info["latency"] = "1";
    const auto latency = diagnosticsReportText (info, true);
    // The locale belongs to the whole process. It is restored before the checks, so neither their
    // messages nor later tests run under the comma.
    std::setlocale (LC_NUMERIC, saved.c_str());
    // If the chosen locale used a point after all, equal reports would prove nothing.
    EXPECT_EQ (decimalPoint, ",");
    EXPECT_EQ (after, before);
    EXPECT_NE (after.find ("DSP Usage: 3.4%"), std::string::npos);
    EXPECT_NE (latency.find ("Latency: 1 (0.02 ms)"), std::string::npos);
}

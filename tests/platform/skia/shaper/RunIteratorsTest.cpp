/*
 * Walks the script, bidi and language iterators over short texts and compares the runs they
 * report, each as an end offset in bytes with its value. Two helpers beneath them are tested
 * directly: the one that puts runs into visual order from their levels, and the one that turns a
 * locale name into a language tag. An iterator stands before its first run until it is consumed,
 * so the shared walk consumes first and reads afterwards.
 */
#include "platform/skia/shaper/ShapedRun.h"
#include "platform/skia/shaper/StdLanguageRunIterator.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <utility>
#include <vector>

namespace
{
/** The runs of an iterator as (end, value) pairs. */
template <typename Iterator, typename Value>
std::vector<std::pair<size_t, Value>> runsOf (Iterator& iterator, Value (Iterator::*current)() const)
{
    std::vector<std::pair<size_t, Value>> runs;
    EXPECT_EQ (iterator.endOfCurrentRun(), 0u) << "before the first run";
    while (! iterator.atEnd())
    {
        // Has to come before both reads, since they describe the run just entered. It is also what
        // moves the loop towards its end.
        iterator.consume();
        runs.emplace_back (iterator.endOfCurrentRun(), (iterator.*current)());
    }
    return runs;
}

// The array of five takes exactly four letters and the terminator, so a tag of another length
// doesn't compile.
constexpr SkFourByteTag tag (const char (&name)[5])
{
    return SkSetFourByteTag (name[0], name[1], name[2], name[3]);
}
} // namespace

TEST (RunIteratorsTest, CommonAndInheritedCharactersJoinTheScriptRunTheyAreIn)
{
    using Runs = std::vector<std::pair<size_t, SkFourByteTag>>;
    // In the first row "abc " fills bytes 0 to 3. The two Hebrew letters take two bytes each and "
    // 12" three more, so the second run ends at 4 + 4 + 3 = 11.
    const std::pair<std::string, Runs> cases[] {
        { "abc \xD7\x90\xD7\x91 12", { { 4, tag ("Latn") }, { 11, tag ("Hebr") } } },
        { "12 abc", { { 6, tag ("Latn") } } },                                 // a run starting with digits takes the script that follows
        { "e\xCC\x81\xD7\x90", { { 3, tag ("Latn") }, { 5, tag ("Hebr") } } }, // the combining acute stays with its letter
        { "12 !?", { { 5, tag ("Zyyy") } } },
        { "", {} },
    };
    for (const auto& [text, expected] : cases)
    {
        auto scripts = SkShaper::MakeScriptRunIterator (text.data(), text.size(), tag ("Zyyy"));
        EXPECT_EQ (runsOf (*scripts, &SkShaper::ScriptRunIterator::currentScript), expected) << text;
    }
    // Digits alone have no script to join, so they get the one passed in. The table can't show
    // this, because it passes the common script itself.
    auto fallback = SkShaper::MakeScriptRunIterator ("12", 2, tag ("Latn"));
    EXPECT_EQ (runsOf (*fallback, &SkShaper::ScriptRunIterator::currentScript), (Runs { { 2, tag ("Latn") } }));
}

TEST (RunIteratorsTest, BidiLevelsComeInRunsOfBytes)
{
    using Runs = std::vector<std::pair<size_t, uint8_t>>;
    const std::string hebrew = "\xD7\x90\xD7\x91";
    // The level 0xFE lets the text choose its direction, left to right if nothing decides. In the
    // fourth row the word and space end at 4 + 1 = 5, the number at 7 and the rest at 7 + 1 + 4 =
    // 12. The literal with the bad byte is split because "b" would otherwise count as a digit of
    // the hex escape.
    const std::tuple<std::string, uint8_t, Runs> cases[] {
        { "abc", 0xFE, { { 3, 0 } } },
        { hebrew, 0xFE, { { 4, 1 } } },
        { "ab " + hebrew + " cd", 0xFE, { { 3, 0 }, { 7, 1 }, { 10, 0 } } },
        { hebrew + " 12 " + hebrew, 0xFE, { { 5, 1 }, { 7, 2 }, { 12, 1 } } },
        { "ab ", 1, { { 2, 2 }, { 3, 1 } } }, // trailing white space takes the paragraph's level
        { "a\xFF"
          "b",
          0xFE,
          { { 3, 0 } } }, // a bad byte counts as one character
        { "", 0xFE, {} },
    };
    for (const auto& [text, paragraph, expected] : cases)
    {
        auto bidi = SkShaper::MakeBiDiRunIterator (text.data(), text.size(), paragraph);
        ASSERT_NE (bidi, nullptr);
        EXPECT_EQ (runsOf (*bidi, &SkShaper::BiDiRunIterator::currentLevel), expected) << text << " at " << int (paragraph);
    }
}

TEST (RunIteratorsTest, RunsAreReorderedByTheirLevels)
{
    // Each result lists the logical indices of the runs from left to right. For 0 1 1 2 2 1 0,
    // reversing the stretch at level 2 gives 0 1 2 4 3 5 6. Reversing everything from level 1 up
    // then gives 0 5 3 4 2 1 6.
    const std::pair<std::vector<uint8_t>, std::vector<size_t>> cases[] {
        { { 0, 0, 0 }, { 0, 1, 2 } },
        { { 1, 1, 1 }, { 2, 1, 0 } },
        { { 0, 1, 1, 0 }, { 0, 2, 1, 3 } },
        { { 1, 2, 1 }, { 2, 1, 0 } },
        { { 0, 1, 1, 2, 2, 1, 0 }, { 0, 5, 3, 4, 2, 1, 6 } },
        { { 2, 2, 0 }, { 0, 1, 2 } }, // even levels above the lowest odd one stay in order
        { {}, {} },
    };
    for (const auto& [levels, order] : cases)
        EXPECT_EQ (sklayer::visualOrder (levels), order);
}

TEST (RunIteratorsTest, TheLanguageIsTheGlobalLocalesAsABcp47Tag)
{
    // The encoding and modifier are dropped and the underscore becomes a hyphen. Names that don't
    // start with a plausible language, and lists of categories, give an empty tag.
    const std::pair<const char*, const char*> cases[] {
        { "en_US.UTF-8", "en-US" },
        { "de_CH.UTF-8@euro", "de-CH" },
        { "fil_PH", "fil-PH" },
        { "he", "he" },
        { "C", "" },
        { "POSIX", "" },
        { "C.UTF-8", "" },
        { "", "" },
        { "*", "" },
        { "LC_CTYPE=en_US.UTF-8;LC_NUMERIC=C", "" },
        { "12_34", "" },
        { "x", "" },
    };
    for (const auto& [name, language] : cases)
        EXPECT_EQ (sklayer::languageTagOfLocaleName (name), language) << name;

    // The tests run in the classic locale: no language, one run over the text.
    ASSERT_EQ (std::locale().name(), "C");
    auto languages = SkShaper::MakeStdLanguageRunIterator ("abc", 3);
    EXPECT_STREQ (languages->currentLanguage(), "");
    // Only the number of runs is compared, since the values are C strings and would compare as
    // pointers.
    EXPECT_EQ (runsOf (*languages, &SkShaper::LanguageRunIterator::currentLanguage).size(), 1u);
    EXPECT_EQ (languages->endOfCurrentRun(), 3u);
}

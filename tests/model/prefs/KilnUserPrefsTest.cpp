/*
 * Builds preference registries over temporary JSON stores and checks both what they report and
 * what they leave in the files. A test may first write maker and product files, then constructs a
 * PrefRegistry, which reads them, falls back to defaults for missing or invalid values and writes
 * those back. The files are then the shared state: setters change them at once, and a second
 * registry over the same home shows what a restart would find. The home must therefore exist, and
 * its files be written, before the registry is constructed.
 */
#include "model/prefs/KilnUserPrefs.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace juce::KilnUserPrefs;
using KilnLanguage::Language;

namespace
{
// Nine of the eleven preferences are stored here and the other two in the product domain, so
// moving a key means changing both default tables below.
const std::string makerDomain = "com.lyrmont.plugins";
const std::string productDomain = "com.lyrmont.plugins.0417";

// clang-format off
const nlohmann::json makerDefaults = {
    { "DarkMode", 2 }, { "DoubleClickKeyEntry", 0 }, { "GPUAcceleration", 1 }, { "Granularity", 0 },
    { "HoverMarkers", 1 }, { "Language", "None" }, { "Metering", 1 }, { "Scrolling", 1 }, { "Tooltips", 1 },
};
// clang-format on
const nlohmann::json productDefaults = { { "AlwaysOpenAdvPane", 0 }, { "UIScale", 100 } };

// GoogleTest makes a new fixture object for each test, so no stored value passes from one test to
// the next. The table tests that need a new store for each case use plain TEST and create the home
// inside their loop.
struct PrefsFixture : public ::testing::Test
{
    TempConfigHome home;
};
} // namespace

TEST_F (PrefsFixture, AnEmptyStoreGetsEveryDefaultInItsOwnDomain)
{
    const PrefRegistry registry;

    // No setter has run and the registry is still alive, so these files are the work of its
    // constructor alone.
    EXPECT_EQ (home.readJson (makerDomain), makerDefaults);
    EXPECT_EQ (home.readJson (productDomain), productDefaults);
    EXPECT_EQ (registry.darkMode.getValue(), DarkMode::automatic);
    EXPECT_EQ (registry.language.getValue(), Language::None);
    EXPECT_EQ (registry.uiScale.getValue(), 100);
    EXPECT_FALSE (registry.alwaysOpenAdvPane.getValue());
    EXPECT_TRUE (registry.hoverMarkers.getValue());
}

TEST_F (PrefsFixture, TheMapReachesEachPreferenceByItsId)
{
    struct Row
    {
        Prefs id;
        const char* key;
        const char* name;
        // The integer form of the value, which need not be the stored form: Language counts as 12
        // here but is stored as the text "None".
        int defaultValue;
    };
    const Row rows[] = {
        { Prefs::alwaysOpenAdvPane, "AlwaysOpenAdvPane", "Advanced Pane", 0 },
        { Prefs::darkMode, "DarkMode", "Dark Mode", 2 },
        { Prefs::metering, "Metering", "Enable Metering", 1 },
        { Prefs::doubleClickKeyEntry, "DoubleClickKeyEntry", "Keyboard Focus", 0 },
        { Prefs::scrolling, "Scrolling", "Enable Scroll Input", 1 },
        { Prefs::tooltips, "Tooltips", "Enable Tooltips", 1 },
        { Prefs::uiScale, "UIScale", "Window Size", 100 },
        { Prefs::language, "Language", "Language", 12 },
        { Prefs::hoverMarkers, "HoverMarkers", "Enable Hover Markers", 1 },
        { Prefs::granularity, "Granularity", "Control Granularity", 0 },
        { Prefs::gpuAcceleration, "GPUAcceleration", "GPU Acceleration", 1 },
    };

    const PrefRegistry registry;
    // Equal sizes, together with a matching key for each row below, leave no room for an entry
    // that the table lacks. A new preference therefore needs a row here.
    ASSERT_EQ (registry.prefs.size(), std::size (rows));

    for (const auto& row : rows)
    {
        const auto* pref = registry.get (row.id);
        ASSERT_NE (pref, nullptr) << row.key;
        EXPECT_EQ (pref->getKey(), row.key);
        EXPECT_EQ (pref->getName(), row.name);
        EXPECT_EQ (pref->getIntValue(), row.defaultValue) << row.key;
    }

    // An id without an entry gives a null pointer, so a caller that can't be sure of the id has to
    // check the result.
    EXPECT_EQ (registry.get (static_cast<Prefs> (11)), nullptr);
}

// An invalid number is replaced by the default, not moved to the nearest limit: a UIScale of 201
// becomes 100, not 200, and a DarkMode of -1 becomes 2, not 0. A fraction such as 1.5 is not
// rounded either, and language names must match in case.
TEST (KilnUserPrefsTest, StoredValuesAreReadAndOutOfRangeOnesRepaired)
{
    struct Case
    {
        const std::string& domain;
        Prefs id;
        // Held as JSON so that a case can store the wrong type, such as a text for DarkMode or a
        // number for Language.
        nlohmann::json stored;
        int expectedValue;
        nlohmann::json storedAfter;
    };
    const Case cases[] = {
        { makerDomain, Prefs::darkMode, 7, 2, 2 },
        { makerDomain, Prefs::darkMode, -1, 2, 2 },
        { makerDomain, Prefs::darkMode, 0, 0, 0 },
        { makerDomain, Prefs::darkMode, "Auto", 2, 2 }, // a text where a number belongs counts as missing
        { makerDomain, Prefs::metering, 5, 1, 1 },
        { makerDomain, Prefs::metering, 0, 0, 0 },
        { makerDomain, Prefs::tooltips, -1, 1, 1 },
        { makerDomain, Prefs::hoverMarkers, 2, 1, 1 },
        { makerDomain, Prefs::scrolling, 0, 0, 0 },
        { makerDomain, Prefs::doubleClickKeyEntry, 3, 0, 0 },
        { makerDomain, Prefs::doubleClickKeyEntry, 1, 1, 1 },
        { makerDomain, Prefs::granularity, 2, 0, 0 },
        { makerDomain, Prefs::gpuAcceleration, 2, 1, 1 },
        { makerDomain, Prefs::gpuAcceleration, 0, 0, 0 },
        { makerDomain, Prefs::language, "French", 4, "French" },
        { makerDomain, Prefs::language, "french", 12, "None" },
        { makerDomain, Prefs::language, 4, 12, "None" },
        { productDomain, Prefs::uiScale, 37, 37, 37 },
        { productDomain, Prefs::uiScale, 0, 100, 100 },
        { productDomain, Prefs::uiScale, -50, 100, 100 },
        { productDomain, Prefs::uiScale, 1.5, 100, 100 },
        { productDomain, Prefs::uiScale, 200, 200, 200 }, // the largest size on offer ("XXL")
        { productDomain, Prefs::uiScale, 201, 100, 100 },
        { productDomain, Prefs::uiScale, 1000000, 100, 100 },
        { productDomain, Prefs::alwaysOpenAdvPane, 2, 0, 0 },
        { productDomain, Prefs::alwaysOpenAdvPane, 1, 1, 1 },
    };

    for (const auto& c : cases)
    {
        TempConfigHome home;
        // The temporary registry is gone after this statement, but the defaults it wrote remain.
        // The document read next is thus complete, and the case changes a single key in it.
        const auto key = PrefRegistry().get (c.id)->getKey(); // builds an empty store first
        auto document = home.readJson (c.domain);
        document[key] = c.stored;
        home.writeFile (c.domain, document.dump());

        const PrefRegistry registry;
        EXPECT_EQ (registry.get (c.id)->getIntValue(), c.expectedValue) << key << " " << c.stored;
        EXPECT_EQ (home.readJson (c.domain)[key], c.storedAfter) << key << " " << c.stored;
    }
}

TEST_F (PrefsFixture, ValidStoredValuesAreNotWrittenAgain)
{
    // Metering is the one value here that equals its default. If another were wrongly replaced by
    // its default, the text would differ.
    const std::string maker = R"({"DarkMode":0,"DoubleClickKeyEntry":1,"GPUAcceleration":0,"Granularity":1,)"
                              R"("HoverMarkers":0,"Language":"Korean","Metering":1,"Scrolling":0,"Tooltips":0})";
    const std::string product = R"({"AlwaysOpenAdvPane":1,"UIScale":140})";
    home.writeFile (makerDomain, maker);
    home.writeFile (productDomain, product);

    const PrefRegistry registry;

    EXPECT_EQ (registry.language.getValue(), Language::Korean);
    EXPECT_EQ (registry.uiScale.getCurrentValueText(), "Extra Large (1.4x)");
    // Compares the raw text, not parsed JSON, so changed spacing or key order would fail too.
    EXPECT_EQ (home.readFile (makerDomain), maker);
    EXPECT_EQ (home.readFile (productDomain), product);
}

// The product's value comes first, then a valid maker value, then the default. The maker's entry
// stays as it was in each case, even the invalid 5, because other readers of that domain may not
// share this repair.
TEST (KilnUserPrefsTest, TheAdvancedPaneChoiceIsTakenOverFromTheMakerDomain)
{
    struct Case
    {
        // An empty optional means that the key is absent, which differs from a stored 0.
        std::optional<int> maker;
        std::optional<int> product;
        bool expected;
        std::optional<int> productAfter;
        std::optional<int> makerAfter;
    };
    // clang-format off
    const Case cases[] = {
        { 1, std::nullopt, true, std::nullopt, 1 },     // adopted, not copied
        { std::nullopt, std::nullopt, false, 0, std::nullopt }, // default written to the product domain
        { 5, std::nullopt, false, 0, 5 },               // repaired value goes to the product domain
        { 1, 0, false, 0, 1 },                          // the product's own value wins
    };
    // clang-format on

    const auto valueIn = [] (const nlohmann::json& document) -> std::optional<int> {
        // The check must come first, because operator[] on a const JSON object requires the key to
        // exist.
        if (! document.contains ("AlwaysOpenAdvPane"))
            return std::nullopt;
        return document["AlwaysOpenAdvPane"].get<int>();
    };

    for (const auto& c : cases)
    {
        TempConfigHome home;

        // Without a value no file is written at all, so the domain starts out missing, not merely
        // lacking the key.
        if (c.maker)
            home.writeFile (makerDomain, nlohmann::json ({ { "AlwaysOpenAdvPane", *c.maker } }).dump());
        if (c.product)
            home.writeFile (productDomain, nlohmann::json ({ { "AlwaysOpenAdvPane", *c.product } }).dump());

        const PrefRegistry registry;

        EXPECT_EQ (registry.alwaysOpenAdvPane.getValue(), c.expected);
        EXPECT_EQ (valueIn (home.readJson (productDomain)), c.productAfter);
        EXPECT_EQ (valueIn (home.readJson (makerDomain)), c.makerAfter);
    }
}

TEST_F (PrefsFixture, SettersWriteThroughAtOnceAndReachTheNextRegistry)
{
    PrefRegistry registry;
    registry.darkMode.setValue (DarkMode::off);
    registry.language.setValue (Language::Japanese);
    registry.uiScale.setValue (150);
    // Goes through the map and the integer interface, while the check on the next registry reads
    // the typed member; both must lead to the same stored key.
    registry.get (Prefs::tooltips)->setIntValue (0);

    const auto maker = home.readJson (makerDomain);
    EXPECT_EQ (maker["DarkMode"], 0);
    EXPECT_EQ (maker["Language"], "Japanese");
    EXPECT_EQ (maker["Tooltips"], 0);
    EXPECT_EQ (home.readJson (productDomain)["UIScale"], 150);
    // 150 lies within the accepted range but is not one of the named sizes, so the text falls back
    // to "Custom" with 150 / 100 = 1.5.
    EXPECT_EQ (registry.uiScale.getCurrentValueText(), "Custom (1.5x)");

    // The first registry is still alive here, so these values can't depend on anything saved in
    // its destructor.
    const PrefRegistry next;
    EXPECT_EQ (next.darkMode.getValue(), DarkMode::off);
    EXPECT_EQ (next.language.getValue(), Language::Japanese);
    EXPECT_EQ (next.uiScale.getValue(), 150);
    EXPECT_FALSE (next.tooltips.getValue());
}

// The text is made from the number passed in, not from the stored value, so numbers that loading
// would reject can be tried too. Each preference has its own fallback: DarkMode 5 gives "On"
// although its default is "Auto", and Language 13 gives an empty text.
TEST_F (PrefsFixture, ValueTexts)
{
    struct Case
    {
        Prefs id;
        int value;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        { Prefs::uiScale, 80, "Small (0.8x)" },
        { Prefs::uiScale, 100, "Standard (1.0x)" },
        { Prefs::uiScale, 120, "Large (1.2x)" },
        { Prefs::uiScale, 140, "Extra Large (1.4x)" },
        { Prefs::uiScale, 200, "XXL (2.0x)" },
        { Prefs::uiScale, 150, "Custom (1.5x)" },
        { Prefs::uiScale, 37, "Custom (0.4x)" },
        { Prefs::uiScale, 5, "Custom (0.1x)" },   // 0.05: halves away from zero
        { Prefs::uiScale, 1235, "Custom (12.4x)" },
        { Prefs::uiScale, 1234, "Custom (12.3x)" },
        { Prefs::darkMode, 0, "Off" },
        { Prefs::darkMode, 1, "On" },
        { Prefs::darkMode, 2, "Auto" },
        { Prefs::darkMode, 5, "On" },
        { Prefs::doubleClickKeyEntry, 0, "Single-Click" },
        { Prefs::doubleClickKeyEntry, 1, "Double-Click" },
        { Prefs::doubleClickKeyEntry, 7, "Single-Click" },
        { Prefs::granularity, 1, "Coarse" },
        { Prefs::granularity, 3, "Standard" },
        { Prefs::gpuAcceleration, 1, "Enabled" },
        { Prefs::gpuAcceleration, 4, "Reduced" },
        { Prefs::language, 4, "French" },
        { Prefs::language, 12, "None" },
        { Prefs::language, 13, "" },
        { Prefs::alwaysOpenAdvPane, 0, "Closed in New Instances" },
        { Prefs::alwaysOpenAdvPane, 1, "Open in New Instances" },
        { Prefs::metering, 0, "Disabled" },
        { Prefs::hoverMarkers, 1, "Enabled" },
    };
    // clang-format on

    const PrefRegistry registry;

    for (const auto& c : cases)
        EXPECT_EQ (registry.get (c.id)->getIntValueText (c.value), c.text) << static_cast<int> (c.id) << " " << c.value;
}

TEST_F (PrefsFixture, ADamagedMakerFileIsKeptAsideAndLaterChangesSurviveARestart)
{
    // Ends after a key with no value, so the document as a whole can't be parsed, although
    // DarkMode on its own is readable.
    const std::string broken = "{\"DarkMode\": 0, \"OtherPlugin\": ";
    home.writeFile (makerDomain, broken);

    PrefRegistry registry;
    // Automatic, not the 0 in the broken text: nothing is salvaged from a file that doesn't parse.
    EXPECT_EQ (registry.darkMode.getValue(), DarkMode::automatic);
    EXPECT_EQ (registry.language.getValue(), Language::None);
    EXPECT_EQ (home.readJson (productDomain), productDefaults);
    EXPECT_EQ (home.readJson (makerDomain), makerDefaults) << "a fresh file with the values in use";

    // Comparing with a list of one element demands exactly one kept copy, with its text unchanged.
    EXPECT_EQ (home.readDamagedFilesKept (makerDomain), std::vector<std::string> { broken })
        << "the damaged file, kept beside it";

    // On is stored as 1, which differs from both the default 2 and the 0 in the damaged file, so
    // the value found later can only come from this call.
    registry.darkMode.setValue (DarkMode::on);
    EXPECT_EQ (home.readJson (makerDomain)["DarkMode"], 1) << "saved, so a restart finds it";

    const PrefRegistry next;
    EXPECT_EQ (next.darkMode.getValue(), DarkMode::on);
}

/*
 * Tests PrefType, which reads and writes one key of one domain and tells through found whether a
 * usable value was there. Written values go to the JSON files in a temporary config folder, where
 * the tests check them through fresh objects, a separate PrefStore and the file itself. Values of
 * the wrong type or size are put straight into the file, to see that reading refuses them.
 */
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefType.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

namespace
{
const std::string makerDomain = "com.lyrmont.plugins";
const std::string productDomain = "com.lyrmont.plugins.0417";

class PrefTypeTest : public ::testing::Test
{
protected:
    TempConfigHome home;

    /** Puts a raw JSON value under a key, as another program might have. */
    void storeRaw (const std::string& domain, const std::string& key, const nlohmann::json& value)
    {
        // Rewrites the whole document so that other keys survive. This bypasses the store, so a
        // later read must notice that the file has changed.
        auto document = home.readJson (domain);
        document[key] = value;
        home.writeFile (domain, document.dump());
    }
};
} // namespace

TEST_F (PrefTypeTest, DomainsAreTheMakersAndTheProducts)
{
    // An empty product gives the maker's domain itself, and any other is joined to it with a dot.
    EXPECT_EQ (cfPreferencesDomain (""), makerDomain);
    EXPECT_EQ (cfPreferencesDomain ("0417"), productDomain);
}

TEST_F (PrefTypeTest, BothKindsRoundTripInBothDomainsAndReachTheFile)
{
    for (const auto& domain : { makerDomain, productDomain })
    {
        PrefType number (domain, "Number");
        PrefType text (domain, "Text");
        number.writeInt (-123456);
        text.writeString ("Grüße \"quoted\"\n");
        EXPECT_TRUE (number.found);
        EXPECT_TRUE (cfPreferencesSynchronize (domain));

        // Fresh objects are used so that the values cannot come from what the writing objects
        // hold.
        PrefType numberAgain (domain, "Number");
        PrefType textAgain (domain, "Text");
        EXPECT_EQ (numberAgain.readInt(), -123456);
        EXPECT_TRUE (numberAgain.found);
        EXPECT_EQ (textAgain.readString(), "Grüße \"quoted\"\n");
        EXPECT_TRUE (textAgain.found);

        // Another store over the same folder sees what was saved.
        PrefStore other (home.folder());
        EXPECT_EQ (other.copyValue (domain, "Number"), nlohmann::json (-123456));
        EXPECT_EQ (home.readJson (domain)["Text"], "Grüße \"quoted\"\n");
    }
}

TEST_F (PrefTypeTest, TheSameKeyInTheTwoDomainsHoldsTwoValues)
{
    PrefType (makerDomain, "UIScale").writeInt (80);
    PrefType (productDomain, "UIScale").writeInt (140);
    // Each domain is synchronised by itself, as one call covers only the domain it names.
    cfPreferencesSynchronize (makerDomain);
    cfPreferencesSynchronize (productDomain);

    EXPECT_EQ (PrefType (makerDomain, "UIScale").readInt(), 80);
    EXPECT_EQ (PrefType (productDomain, "UIScale").readInt(), 140);
}

TEST_F (PrefTypeTest, ReadIntFindsOnlyNumbersThatAreExactlyAnInt)
{
    struct Case
    {
        nlohmann::json stored;
        bool found;
        int value;
    };
    // The value decides, not the way the number is stored: 2.0 reads as 2, but 1.5 is refused.
    // 3000000000 lies above 2147483647 and is refused rather than wrapped or clamped. The boolean
    // and the text "7" are not converted. The lowest int is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {
        { 7, true, 7 },
        { -2147483647 - 1, true, -2147483647 - 1 },
        { 2147483647, true, 2147483647 },
        { 2.0, true, 2 },
        { 1.5, false, 0 },
        { 3000000000LL, false, 0 },
        { -3000000000LL, false, 0 },
        { 18446744073709551615ULL, false, 0 },
        { 1e300, false, 0 },
        { true, false, 0 },
        { "7", false, 0 },
        { nullptr, false, 0 },
        { nlohmann::json::array ({ 1 }), false, 0 },
    };

    for (const auto& c : cases)
    {
        storeRaw (makerDomain, "Key", c.stored);
        PrefType pref (makerDomain, "Key");
        EXPECT_EQ (pref.readInt(), c.value) << c.stored.dump();
        EXPECT_EQ (pref.found, c.found) << c.stored.dump();
    }

    PrefType missing (makerDomain, "Missing");
    // A refused or absent value reads as 0, so only found tells it from a stored 0.
    EXPECT_EQ (missing.readInt(), 0);
    EXPECT_FALSE (missing.found);
}

TEST_F (PrefTypeTest, ReadStringFindsOnlyTextsUpToTheLengthLimit)
{
    struct Case
    {
        nlohmann::json stored;
        bool found;
        std::string value;
    };
    // A stored empty text is found, while a refused value also reads as "" but is not. Text ends
    // at its first NUL, so the five bytes of "ab\0cd" read as "ab". The limit is inclusive:
    // maxTextBytes bytes are read, and one more is refused whole, not cut short.
    const Case cases[] = {
        { "French", true, "French" },
        { "", true, "" },
        { std::string ("ab\0cd", 5), true, "ab" },
        { std::string (PrefType::maxTextBytes, 'x'), true, std::string (PrefType::maxTextBytes, 'x') },
        { std::string (PrefType::maxTextBytes + 1, 'x'), false, "" },
        { 4, false, "" },
        { false, false, "" },
    };

    for (const auto& c : cases)
    {
        storeRaw (productDomain, "Key", c.stored);
        PrefType pref (productDomain, "Key");
        EXPECT_EQ (pref.readString(), c.value) << c.stored.dump().substr (0, 40);
        EXPECT_EQ (pref.found, c.found) << c.stored.dump().substr (0, 40);
    }
}

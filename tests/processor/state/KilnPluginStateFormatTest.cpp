/*
 * Checks the two compact JSON texts that a plugin state uses for its parameter locks and its MIDI
 * bindings. The tests call the conversion functions directly, with no processor or message loop.
 * Writing is pinned down to the exact characters, and reading back must give the same value. For
 * damaged input the tests fix how much survives: locks up to the first bad key, bindings up to the
 * first entry of the wrong shape.
 */
#include "processor/state/KilnPluginStateFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Type = KilnMidiMessageType;
using namespace KilnPluginStateFormat;

//==============================================================================
TEST (KilnPluginStateFormat, LockStatesAreCompactWithKeysInTextOrder)
{
    // Keys sort as text, so "10" comes before "2" and "27" before "3". That "3" follows "27"
    // directly also shows that 27 is the last index.
    LockStates locks {};
    locks[1] = true;
    locks[27] = true;

    const auto text = lockStatesToText (locks);
    EXPECT_EQ (text.rfind ("{\"0\":false,\"1\":true,\"10\":false,\"11\":false,", 0), 0u) << text;
    EXPECT_NE (text.find ("\"19\":false,\"2\":false,\"20\":false"), std::string::npos);
    EXPECT_NE (text.find ("\"27\":true,\"3\":false"), std::string::npos);
    EXPECT_EQ (text.find (' '), std::string::npos);
    EXPECT_EQ (text.substr (text.size() - 10), "\"9\":false}");

    EXPECT_EQ (lockStatesFromText (text), locks);
}

TEST (KilnPluginStateFormat, LockReadingStopsAtTheFirstMissingOrNonBooleanKey)
{
    const LockStates none {};
    EXPECT_EQ (lockStatesFromText (""), none);
    EXPECT_EQ (lockStatesFromText ("not json"), none);
    EXPECT_EQ (lockStatesFromText ("[true,true]"), none);

    // Keys are looked up in the order 0, 1, 2, so the good "3" after the gap is not reached and
    // stays false.
    LockStates firstTwo {};
    firstTwo[0] = firstTwo[1] = true;
    EXPECT_EQ (lockStatesFromText (R"({"0":true,"1":true,"3":true})"), firstTwo) << "\"2\" missing";
    EXPECT_EQ (lockStatesFromText (R"({"0":true,"1":true,"2":1,"3":true})"), firstTwo) << "\"2\" not a boolean";
}

//==============================================================================
TEST (KilnPluginStateFormat, MidiMapIsWrittenInMapOrderAndReadBack)
{
    // Listed out of order on purpose: the map sorts by type, then number. Pitch bend has no
    // controller number and uses -1.
    const KilnMidiMap map { { { Type::ControlChange, 74 }, 3u }, { { Type::PitchBend, -1 }, 1u }, { { Type::Note, 60 }, 27u } };

    const auto text = midiMapToText (map);
    EXPECT_EQ (text, "[[[0,-1],1],[[1,74],3],[[2,60],27]]");
    EXPECT_EQ (midiMapFromText (text), map);
    EXPECT_EQ (midiMapToText ({}), "[]");
}

TEST (KilnPluginStateFormat, MidiMapReadingFollowsItsRules)
{
    // In the last row 4294967296 is 2^32, which would become the valid index 0 if cut to 32 bits,
    // so the range check must come before the narrowing.
    struct Case
    {
        const char* text;
        KilnMidiMap expected;
    };
    // clang-format off
    const Case cases[] = {
        { "", {} },
        { "not json", {} },
        { "{\"a\":1}", {} },
        { "[[[1,74],3],[[1,74],5]]", { { { Type::ControlChange, 74 }, 5u } } },       // later replaces earlier
        { "[[[1,74],3],7,[[2,60],4]]", { { { Type::ControlChange, 74 }, 3u } } },    // wrong shape ends it
        { "[[[1,74],3],[[1,\"75\"],4],[[2,60],4]]", { { { Type::ControlChange, 74 }, 3u } } },
        { "[[[1,74],3],[[1,75.5],4]]", { { { Type::ControlChange, 74 }, 3u } } },
        // Entries of the right shape that cannot act are left out; reading goes on.
        { "[[[1,1],28],[[3,0],2],[[5,1],2],[[0,4],2],[[1,128],2],[[2,-1],2],[[1,2],-1],[[2,60],4]]",
          { { { Type::Note, 60 }, 4u } } },
        { "[[[1,1],4294967296],[[1,2],18446744073709551615],[[1,3],9]]", { { { Type::ControlChange, 3 }, 9u } } },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (midiMapFromText (c.text), c.expected) << c.text;
}

TEST (KilnPluginStateFormat, MidiMapWritingLeavesOutBindingsThatCannotAct)
{
    // Index 40 lies past the last parameter and None is no playable type, so one binding of three
    // is written.
    const KilnMidiMap map { { { Type::ControlChange, 1 }, 40u }, { { Type::None, 0 }, 2u }, { { Type::ControlChange, 2 }, 2u } };
    EXPECT_EQ (midiMapToText (map), "[[[1,2],2]]");
}

TEST (KilnPluginStateFormat, OversizedOrDeeplyNestedTextsReadAsEmpty)
{
    // A parser that recurses per bracket would need 100000 stack frames. The lock text hides the
    // same nesting inside a value.
    std::string deep (100000, '[');
    deep += std::string (100000, ']');
    EXPECT_TRUE (midiMapFromText (deep).empty());
    EXPECT_EQ (lockStatesFromText ("{\"0\":" + deep + "}"), LockStates {});

    // Each entry is valid by itself, so only the length can make the result empty.
    std::string longMap = "[";
    while (longMap.size() <= maximumTextLength)
        longMap += "[[1,74],3],";
    longMap += "[[1,74],3]]";
    EXPECT_TRUE (midiMapFromText (longMap).empty());
}
} // namespace

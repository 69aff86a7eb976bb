/*
 * Holds saved state text to a nesting limit and to a strict number format. The nesting cases feed
 * markup, some of it built by nested(), to nestingWithin and expect false both when the limit is
 * passed and when the markup is malformed. The number cases expect finiteFloatOf to give an empty
 * optional unless the whole text is a finite float.
 */
#include "processor/state/KilnSavedStateText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
using namespace KilnSavedStateText;

// Opens depth elements and then closes them, so nested (2) reaches level 2 and depth 0 gives an
// empty text.
std::string nested (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

TEST (KilnSavedStateText, RealStatesPass)
{
    const char* state = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                        "\n\n"
                        R"(<MYPLUGINSETTINGS _0="1.0" _1="0.5"><PluginState LastPresetRecorded="" )"
                        R"(ParameterLockStates="{&quot;0&quot;:false}" MidiMap="[[[1,74],3]]"/></MYPLUGINSETTINGS>)";
    // The XML declaration adds no level; the root is level 1 and its self-closing child level 2,
    // so 2 is the lowest limit that passes.
    EXPECT_TRUE (nestingWithin (state, 2));
    EXPECT_FALSE (nestingWithin (state, 1));
}

TEST (KilnSavedStateText, NestingIsCountedThroughWhatCouldHideTags)
{
    EXPECT_TRUE (nestingWithin (nested (16), 16));
    EXPECT_FALSE (nestingWithin (nested (17), 16));
    EXPECT_FALSE (nestingWithin (nested (100000), 16)) << "stops early, no recursion";

    // Self-closing elements, quoted "/>" and ">" inside values, comments,
    // processing instructions and CDATA do not fool the count.
    EXPECT_TRUE (nestingWithin ("<a><b/><b/><c x='/>'/></a>", 2));
    // A slash and bracket inside quotes do not close the element, so three are open at once and
    // exceed 2.
    EXPECT_FALSE (nestingWithin ("<a x=\"/>\"><a x=\"/>\"><a x=\"/>\"></a></a></a>", 2));
    EXPECT_TRUE (nestingWithin ("<a><!-- <b><b><b> --><?pi <b><b>?><![CDATA[<b><b><b>]]></a>", 1));
}

TEST (KilnSavedStateText, TextsThisReaderCannotFollowAreRefused)
{
    for (const char* text : { "<!DOCTYPE a [<!ENTITY x \"y\">]><a/>", "<a x=\"unterminated/>", "<a", "<a><!-- open",
                              "</a>", "<a><<b></a>", "<a><![CDATA[open</a>" })
        EXPECT_FALSE (nestingWithin (text, 16)) << text;

    // Text without tags reaches level 0 and is not treated as malformed.
    EXPECT_TRUE (nestingWithin ("", 16));
    EXPECT_TRUE (nestingWithin ("no tags at all", 16));
}

TEST (KilnSavedStateText, ValuesAreTakenOnlyWhenTheyAreFiniteFloats)
{
    struct Case
    {
        const char* text;
        std::optional<float> expected;
    };
    const float largest = std::numeric_limits<float>::max();
    const Case cases[] = {
        { "0.5", 0.5f },
        { "1.0", 1.0f },
        { " 0.25\t", 0.25f },
        { "-0.0", -0.0f },
        { "1e-05", 1.0e-5f },
        { "0.3333333432674408", 0.3333333432674408f },
        { "1.5", 1.5f }, // out of 0..1, but a number: the parameter clamps it
        { "3.4028234663852886e38", largest },
        { "3.5e38", std::nullopt },
        { "1e999", std::nullopt },
        { "-1e999", std::nullopt },
        { "nan", std::nullopt },
        { "NaN", std::nullopt },
        { "inf", std::nullopt },
        { "-infinity", std::nullopt },
        { "", std::nullopt },
        { "  ", std::nullopt },
        { "abc", std::nullopt },
        { "0.5abc", std::nullopt },
        { "0x1p-1", std::nullopt },
        { "+0.5", std::nullopt },
    };

    for (const auto& c : cases)
    {
        const auto value = finiteFloatOf (c.text);
        // An assertion, so that a mismatch ends the test before either optional is dereferenced
        // while empty.
        ASSERT_EQ (value.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (value)
        {
            EXPECT_EQ (*value, *c.expected) << c.text;
        }
    }
}
} // namespace

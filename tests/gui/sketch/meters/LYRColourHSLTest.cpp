/*
 * Checks colour mixing through hue, saturation and lightness against fixed expected values. The
 * cases run RGBA colours through interpolateHSL, through the conversion and back, and through the
 * lightness inversion, and compare the results channel by channel within a small tolerance.
 */
#include "gui/sketch/meters/LYRColourHSL.h"

#include <gtest/gtest.h>

namespace
{
void expectColourNear (const LYRColourRGBA& actual, const LYRColourRGBA& expected)
{
    constexpr float tolerance = 1e-5f;
    EXPECT_NEAR (actual.red, expected.red, tolerance);
    EXPECT_NEAR (actual.green, expected.green, tolerance);
    EXPECT_NEAR (actual.blue, expected.blue, tolerance);
    EXPECT_NEAR (actual.alpha, expected.alpha, tolerance);
}

struct MixCase
{
    const char* name;
    LYRColourRGBA a, b;
    float t;
    LYRColourRGBA expected;
};

// Hue 350 and hue 10 at full saturation and lightness 0.5.
constexpr LYRColourRGBA rose { 1.0f, 0.0f, 1.0f / 6.0f, 1.0f };
constexpr LYRColourRGBA scarlet { 1.0f, 1.0f / 6.0f, 0.0f, 1.0f };
// Blue is largest at 138 and green smallest at 60, which gives the 78 in the conversion test.
constexpr LYRColourRGBA purple { 71.0f / 255.0f, 60.0f / 255.0f, 138.0f / 255.0f, 0.5f };
} // namespace

TEST (InterpolateHSL, MixesAlongTheShorterHueArcWithGreysTakingTheOtherHue)
{
    // In the first row grey has saturation 0 and red 1, both at lightness 0.5. Halfway the
    // saturation is 0.5, so the channels spread 0.25 either side of 0.5: 0.75 and 0.25.
    const MixCase cases[] = {
        { "grey takes the colour's hue", { 0.5f, 0.5f, 0.5f, 1.0f }, { 1.0f, 0.0f, 0.0f, 1.0f }, 0.5f, { 0.75f, 0.25f, 0.25f, 1.0f } },
        { "colour then grey", { 1.0f, 0.0f, 0.0f, 1.0f }, { 0.5f, 0.5f, 0.5f, 1.0f }, 0.5f, { 0.75f, 0.25f, 0.25f, 1.0f } },
        { "two greys", { 0.0f, 0.0f, 0.0f, 0.0f }, { 1.0f, 1.0f, 1.0f, 1.0f }, 0.25f, { 0.25f, 0.25f, 0.25f, 0.25f } },
        { "350 and 10 meet at 0", rose, scarlet, 0.5f, { 1.0f, 0.0f, 0.0f, 1.0f } },
        { "10 and 350 meet at 0", scarlet, rose, 0.5f, { 1.0f, 0.0f, 0.0f, 1.0f } },
        { "a quarter from 350 towards 10 is 355", rose, scarlet, 0.25f, { 1.0f, 0.0f, 1.0f / 12.0f, 1.0f } },
        { "red to green passes yellow", { 1.0f, 0.0f, 0.0f, 1.0f }, { 0.0f, 1.0f, 0.0f, 1.0f }, 0.5f, { 1.0f, 1.0f, 0.0f, 1.0f } },
        { "t = 0 gives the first", purple, { 1.0f, 1.0f, 1.0f, 1.0f }, 0.0f, purple },
        { "t = 1 gives the second", purple, { 1.0f, 1.0f, 1.0f, 1.0f }, 1.0f, { 1.0f, 1.0f, 1.0f, 1.0f } },
        { "alpha mixes linearly", { 0.2f, 0.4f, 0.6f, 0.0f }, { 0.2f, 0.4f, 0.6f, 1.0f }, 0.3f, { 0.2f, 0.4f, 0.6f, 0.3f } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        expectColourNear (interpolateHSL (c.a, c.b, c.t), c.expected);
    }
}

TEST (InterpolateHSL, ConvertsToHSLAndBackByTheStandardRule)
{
    const auto hsl = LYRColourHSL::fromRGBA (purple);
    // With blue largest the hue is 60 * ((red - green) / 78 + 4), where 71 - 60 = 11, about 248.5
    // degrees.
    EXPECT_NEAR (hsl.hue, 60.0f * (11.0f / 78.0f + 4.0f), 1e-3f);
    EXPECT_NEAR (hsl.lightness, (138.0f + 60.0f) / 2.0f / 255.0f, 1e-6f);
    EXPECT_NEAR (hsl.saturation, (78.0f / 255.0f) / (1.0f - std::abs (2.0f * hsl.lightness - 1.0f)), 1e-6f);
    expectColourNear (hsl.toRGBA(), purple);

    expectColourNear (LYRColourHSL { 360.0f, 1.0f, 0.5f, 1.0f }.toRGBA(), { 1.0f, 0.0f, 0.0f, 1.0f });
    // 360 still counts as red, but hues past it or below 0 are not wrapped round: they come out
    // black with alpha kept.
    expectColourNear (LYRColourHSL { 400.0f, 1.0f, 0.5f, 1.0f }.toRGBA(), { 0.0f, 0.0f, 0.0f, 1.0f });
    expectColourNear (LYRColourHSL { -10.0f, 1.0f, 0.25f, 1.0f }.toRGBA(), { 0.0f, 0.0f, 0.0f, 1.0f });
}

TEST (InterpolateHSL, InvertedLightnessTurnsTheCrossWhiteIntoBlack)
{
    expectColourNear (withInvertedLightness ({ 1.0f, 1.0f, 1.0f, 0.2f }), { 0.0f, 0.0f, 0.0f, 0.2f });
    // Its lightness is (0.75 + 0.25) / 2 = 0.5, which inversion maps to itself.
    expectColourNear (withInvertedLightness ({ 0.75f, 0.25f, 0.25f, 1.0f }), { 0.75f, 0.25f, 0.25f, 1.0f });
}

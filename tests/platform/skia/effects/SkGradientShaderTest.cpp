/*
 * Makes linear gradients and reads them back as plain lists of colours and offsets, without
 * drawing anything. Missing or non-finite input yields no shader at all, whereas odd but finite
 * input is adjusted to something usable.
 */
#include "platform/skia/effects/SkGradientShader.h"

#include <gtest/gtest.h>

TEST (SkGradientShaderTest, MissingOrNonFiniteInputGivesNoShader)
{
    const SkPoint points[2] = { { 0, 0 }, { 10, 0 } };
    const SkColor colors[2] = { SK_ColorBLACK, SK_ColorWHITE };
    // Null positions are valid and mean even spacing, unlike null points or colours below.
    EXPECT_NE (SkGradientShader::MakeLinear (points, colors, nullptr, 2, SkTileMode::kClamp), nullptr);
    EXPECT_EQ (SkGradientShader::MakeLinear (nullptr, colors, nullptr, 2, SkTileMode::kClamp), nullptr);
    EXPECT_EQ (SkGradientShader::MakeLinear (points, nullptr, nullptr, 2, SkTileMode::kClamp), nullptr);
    EXPECT_EQ (SkGradientShader::MakeLinear (points, colors, nullptr, 0, SkTileMode::kClamp), nullptr);
    const SkPoint broken[2] = { { 0, NAN }, { 10, 0 } };
    EXPECT_EQ (SkGradientShader::MakeLinear (broken, colors, nullptr, 2, SkTileMode::kClamp), nullptr);
}

TEST (SkGradientShaderTest, StopsAreEvenlySpacedOrClampedAndEqualPointsGiveTheLastColour)
{
    const SkPoint points[2] = { { 0, 0 }, { 10, 0 } };
    const SkColor colors[3] = { SK_ColorBLACK, 0xFF808080, SK_ColorWHITE };
    SkShader::GradientInfo info;
    ASSERT_TRUE (SkGradientShader::MakeLinear (points, colors, nullptr, 3, SkTileMode::kClamp)->asALinearGradient (&info));
    EXPECT_EQ (info.fColorOffsets, (std::vector<SkScalar> { 0, 0.5f, 1 }));

    const SkScalar unordered[3] = { -1, 0.8f, 0.3f };
    ASSERT_TRUE (SkGradientShader::MakeLinear (points, colors, unordered, 3, SkTileMode::kClamp)->asALinearGradient (&info));
    // -1 is raised to 0, and 0.3 is raised to the 0.8 before it so that offsets never go down. The
    // last offset is not forced to 1.
    EXPECT_EQ (info.fColorOffsets, (std::vector<SkScalar> { 0, 0.8f, 0.8f }));

    // With no direction to spread along, the three colours collapse to two stops of the last one.
    const SkPoint same[2] = { { 5, 5 }, { 5, 5 } };
    ASSERT_TRUE (SkGradientShader::MakeLinear (same, colors, nullptr, 3, SkTileMode::kClamp)->asALinearGradient (&info));
    EXPECT_EQ (info.fColors, (std::vector<SkColor> { SK_ColorWHITE, SK_ColorWHITE }));
}

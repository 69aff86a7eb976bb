/*
 * Checks how JSON numbers become the colours, whole numbers, verbs, indices and radii that the
 * element parser works with. The document may hold the same value as an unsigned, signed or
 * floating-point number, so the conversions are tried with different kinds. The main concern is
 * input outside the target's range, which is wrapped, limited, replaced or refused depending on
 * the conversion.
 */
#include "gui/foundation/elements/KilnDrawingNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Numbers = KilnDrawingNumbers;
using nlohmann::json;

namespace
{
// JSON numbers of each kind the document can hold.
json unsignedNumber (uint64_t value) { return json (value); }
// The C++ type picks the JSON kind: an int64_t is stored as a signed number even when it is
// positive.
json signedNumber (int64_t value) { return json (value); }
json floatNumber (double value) { return json (value); }
} // namespace

TEST (DrawingNumbers, Colours)
{
    struct Case
    {
        json number;
        uint32_t colour;
    };
    // Integers keep their low 32 bits, so -1 becomes 0xFFFFFFFF. Floating-point numbers lose their
    // fraction but do not wrap: outside the range they give 0, as text does.
    const std::vector<Case> cases {
        { unsignedNumber (0xFFF7F7F7u), 0xFFF7F7F7u },
        { unsignedNumber (0x1FFF7F7F7ull), 0xFFF7F7F7u }, // low 32 bits
        { signedNumber (-1), 0xFFFFFFFFu },
        { floatNumber (4294440951.0), 0xFFF7F7F7u },
        { floatNumber (255.9), 255u },
        { floatNumber (-1.0), 0u },
        { floatNumber (1.0e20), 0u },
        { json ("red"), 0u },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Numbers::colour (c.number), c.colour) << c.number.dump();
}

TEST (DrawingNumbers, WholeNumbersBytesAndIndices)
{
    EXPECT_EQ (Numbers::wholeNumber (floatNumber (1.9)), 1);
    EXPECT_EQ (Numbers::wholeNumber (floatNumber (-2.7)), -2);
    // Values beyond 32 bits stop at the nearest limit instead of wrapping.
    EXPECT_EQ (Numbers::wholeNumber (floatNumber (1.0e30)), std::numeric_limits<int32_t>::max());
    EXPECT_EQ (Numbers::wholeNumber (floatNumber (-1.0e30)), std::numeric_limits<int32_t>::min());
    EXPECT_EQ (Numbers::wholeNumber (signedNumber (-5)), -5);
    EXPECT_EQ (Numbers::wholeNumber (unsignedNumber (1ull << 40)), std::numeric_limits<int32_t>::max());

    EXPECT_EQ (Numbers::verbByte (unsignedNumber (4)), 4);
    // Integers wrap, 261 - 256 = 5, but floating-point numbers outside the byte range give 255,
    // which the parser refuses as a verb. Even -0.5 gives 255, although cutting its fraction would
    // give 0, a move.
    EXPECT_EQ (Numbers::verbByte (unsignedNumber (261)), 5); // taken as a byte
    EXPECT_EQ (Numbers::verbByte (signedNumber (-1)), 255);
    EXPECT_EQ (Numbers::verbByte (floatNumber (1.0)), 1);
    EXPECT_EQ (Numbers::verbByte (floatNumber (2.5)), 2);
    EXPECT_EQ (Numbers::verbByte (floatNumber (-0.5)), 255);
    EXPECT_EQ (Numbers::verbByte (floatNumber (300.0)), 255);

    EXPECT_EQ (Numbers::parameterIndex (unsignedNumber (27)), 27u);
    EXPECT_EQ (Numbers::parameterIndex (floatNumber (3.0)), 3u);
    // No value is returned instead of a limited one, because a limited index would name a
    // different parameter.
    EXPECT_EQ (Numbers::parameterIndex (signedNumber (-1)), std::nullopt);
    EXPECT_EQ (Numbers::parameterIndex (unsignedNumber (1ull << 32)), std::nullopt);
    EXPECT_EQ (Numbers::parameterIndex (floatNumber (-3.0)), std::nullopt);
}

TEST (DrawingNumbers, ScalarsAndRadii)
{
    EXPECT_EQ (Numbers::scalar (floatNumber (0.3)), 0.3f);
    EXPECT_EQ (Numbers::scalar (signedNumber (-7)), -7.0f);
    // scalar() itself sets no limit, so a number too large for a float becomes infinite;
    // effectRadius() brings such values back into 0 to maxEffectRadius.
    EXPECT_EQ (Numbers::scalar (floatNumber (1.0e300)), std::numeric_limits<float>::infinity());
    EXPECT_EQ (Numbers::scalar (floatNumber (-1.0e300)), -std::numeric_limits<float>::infinity());

    EXPECT_EQ (Numbers::effectRadius (floatNumber (1.5)), 1.5f);
    EXPECT_EQ (Numbers::effectRadius (floatNumber (-1.5)), 0.0f);
    EXPECT_EQ (Numbers::effectRadius (floatNumber (1.0e300)), Numbers::maxEffectRadius);
    EXPECT_EQ (Numbers::effectRadius (json ("4")), 0.0f);
}

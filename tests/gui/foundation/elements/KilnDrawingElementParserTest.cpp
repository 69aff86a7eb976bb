/*
 * Builds small drawing documents as JSON, hands them to parseDrawingElements and compares the
 * elements that come back. square() gives the path keys, element() lays styles and further keys
 * over it, and parseOne() wraps the result in a list of one. Path effects and mask filters are
 * judged by their behaviour: an effect is run over a straight line, a blur is asked for its sigma.
 * Odd input has three outcomes that the tests keep apart: a value is limited or ignored, an
 * element is left out, or the whole list is refused as malformed.
 */
#include "gui/foundation/elements/KilnDrawingElementParser.h"
#include "gui/foundation/elements/KilnDrawingNumbers.h"
#include "platform/skia/path/SkPathPriv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;

/** A closed 10 x 10 square at (x, y) as drawing keys. */
json square (float x = 0, float y = 0)
{
    // Verbs 0, 1, 1, 1, 5 are a move, three lines and a close. The close takes no point, so the
    // verbs use up exactly the four points; a mismatch would give an empty path.
    return { { "sk_pts", { { x, y }, { x + 10, y }, { x + 10, y + 10 }, { x, y + 10 } } },
             { "sk_verbs", { 0, 1, 1, 1, 5 } } };
}

/** A square with the given styles and further element keys. */
json element (json styles, json extraKeys = json::object())
{
    json result = square();
    // Empty braces passed for a json parameter make a null value, and update() throws on anything
    // but an object, so callers can write element ({}, ...) only because of this check.
    if (! styles.is_null())
        result.update (styles);
    // update() overwrites keys that are already there, so an extra key wins over a style key, and
    // both win over the square's own path.
    if (! extraKeys.is_null())
        result.update (extraKeys);
    return result;
}

// Parses one element and returns it. When the list does not hold exactly one, the test fails but a
// default element is returned, so the caller's checks still run without reading the front of an
// empty vector.
KilnDrawingElement parseOne (const json& source, const std::string& style = "default", const std::set<unsigned>& hidden = {})
{
    const auto list = parseDrawingElements (json::array ({ source }), style, hidden);
    EXPECT_EQ (list.elements.size(), 1u);
    return list.elements.empty() ? KilnDrawingElement {} : list.elements.front();
}

/** How many contours the path effect makes of a 100-unit stroked line. */
int contoursAfterEffect (const SkPathEffect& effect)
{
    SkPath line;
    line.moveTo (0, 0).lineTo (100, 0);
    SkPath filtered;
    // False means the effect did not apply, and the unchanged line is one contour.
    if (! effect.filterPath (&filtered, line, SkPathEffect::DrawStyle::kStroke, 1.0f))
        return 1;
    const auto verbs = SkPathPriv::Verbs (filtered);
    // Each contour of the result starts with a move, so counting the moves counts the pieces.
    return int (std::count (verbs.begin(), verbs.end(), SkPathVerb::kMove));
}

bool isStraight (const SkPathEffect& effect)
{
    SkPath line;
    line.moveTo (0, 0).lineTo (100, 0);
    SkPath filtered;
    if (! effect.filterPath (&filtered, line, SkPathEffect::DrawStyle::kStroke, 1.0f))
        return true;
    // The source line lies on y = 0, so any sideways displacement gives the bounds a height above
    // 0, while cutting the line along its length does not.
    return filtered.getBounds().height() == 0;
}

float blurSigma (const KilnDrawingElement& parsed)
{
    SkMaskFilter::BlurRec blur {};
    // A missing filter and a filter that is not a blur both give 0, so a check for a positive
    // sigma also proves that a blur exists.
    return parsed.maskFilter != nullptr && parsed.maskFilter->asABlur (&blur) ? blur.fSigma : 0.0f;
}
} // namespace

TEST (DrawingElementParser, FillsStrokesAndStyles)
{
    // A braced list becomes a JSON object when each entry is a pair starting with a string,
    // otherwise an array. So { "f", 5 } is the array ["f", 5], and { { "fill", ... } } is an
    // object with the key fill.
    const json lightAndDark = element ({ { "default", { { "fill", { "f", 0xFFF7F7F7u } } } },
                                         { "dark", { { "fill", { "f", 0xFF1A1A1Au } } } } });
    EXPECT_EQ (parseOne (lightAndDark, "default").fillColour, 0xFFF7F7F7u);
    EXPECT_EQ (parseOne (lightAndDark, "dark").fillColour, 0xFF1A1A1Au);

    const json lightOnly = element ({ { "default", { { "fill", { "f", 0xFF112233u } } } } });
    EXPECT_EQ (parseOne (lightOnly, "dark").fillColour, 0xFF112233u) << "without a dark style the default one is used";

    const json outlineOnly = element ({ { "default", { { "fill", { "f", 0 } }, { "stroke", { 0x80FF0000u, 1.5 } } } } });
    const auto outlined = parseOne (outlineOnly);
    EXPECT_EQ (outlined.fillColour, 0u);
    ASSERT_TRUE (outlined.stroke.has_value());
    EXPECT_EQ (outlined.stroke->colour, 0x80FF0000u);
    // 1.5 is exact in single precision, so plain equality is enough.
    EXPECT_EQ (outlined.stroke->width, 1.5f);

    // An unknown fill kind counts as no fill and the element stays in the list, unlike a fill of
    // the wrong JSON type, which makes the whole list malformed.
    const auto unknownKind = parseOne (element ({ { "default", { { "fill", { "x", 5 } } } } }));
    EXPECT_EQ (unknownKind.fillColour, 0u);
    EXPECT_EQ (unknownKind.shader, nullptr);

    const auto noStyle = parseOne (square());
    EXPECT_EQ (noStyle.fillColour, 0u);
    EXPECT_FALSE (noStyle.stroke.has_value());
    // Without styles the path is still kept; its closing verb adds no point, hence 4.
    EXPECT_EQ (noStyle.path.countPoints(), 4);
}

TEST (DrawingElementParser, GradientFill)
{
    // Each stop is a colour followed by its point. The shader takes the place of the solid fill,
    // which is why the fill colour stays 0.
    const auto parsed = parseOne (element ({ { "default", { { "fill", { "g", { { 0xFFFF0000u, { 1, 2 } }, { 0xFF0000FFu, { 11, 12 } } } } } } } }));
    EXPECT_EQ (parsed.fillColour, 0u);
    ASSERT_NE (parsed.shader, nullptr);
    SkShader::GradientInfo info;
    ASSERT_TRUE (parsed.shader->asALinearGradient (&info));
    EXPECT_EQ (info.fPoints[0], (SkPoint { 1, 2 }));
    EXPECT_EQ (info.fPoints[1], (SkPoint { 11, 12 }));
    EXPECT_EQ (info.fColors, (std::vector<SkColor> { 0xFFFF0000u, 0xFF0000FFu }));
    EXPECT_EQ (info.fTileMode, SkTileMode::kClamp);
}

TEST (DrawingElementParser, DashShakeAndBlur)
{
    const json dashed = element ({ { "default", { { "stroke", { 0xFF000000u, 1 } }, { "dash", { { 3, 3 }, 0 } } } } });
    const auto dash = parseOne (dashed);
    ASSERT_NE (dash.pathEffect, nullptr);
    // With 3 on and 3 off a dash starts at 0, 6, 12 and so on up to 96, about 17 contours on the
    // 100-unit line, so the limit of 10 leaves room.
    EXPECT_GT (contoursAfterEffect (*dash.pathEffect), 10) << "a dash cuts the line";
    EXPECT_TRUE (isStraight (*dash.pathEffect));

    const auto shaken = parseOne (element ({ { "default", { { "stroke", { 0xFF000000u, 1 } }, { "dash", { { 3, 3 }, 0 } } } } },
                                           { { "shake", { 4, 2 } } }));
    ASSERT_NE (shaken.pathEffect, nullptr);
    // A shake laid over the dash would leave many contours, so a single one shows that the dash is
    // gone; the lost straightness below shows that the shake took effect.
    EXPECT_EQ (contoursAfterEffect (*shaken.pathEffect), 1) << "shake replaces the dash";
    EXPECT_FALSE (isStraight (*shaken.pathEffect));

    // The sigma is a third of the stated blur, so 6 gives 2. A blur of 0 creates no filter at all
    // instead of one with sigma 0.
    EXPECT_FLOAT_EQ (blurSigma (parseOne (element ({}, { { "blur", { 6 } } }))), 2.0f);
    EXPECT_EQ (parseOne (element ({}, { { "blur", { 0 } } })).maskFilter, nullptr);
}

TEST (DrawingElementParser, ShadowColourRadiusAndClip)
{
    struct Case
    {
        double opacity;
        uint32_t alpha;
    };
    // The opacity x 255 in single precision, ties to even: 0.3f x 255 is
    // exactly 76.5 and gives 76; 127.5 gives 128.
    for (const auto& c : std::vector<Case> { { 0.3, 76 }, { 0.5, 128 }, { 0.925, 236 }, { 0.0, 0 }, { -2.0, 0 }, { 1.0, 255 }, { 7.0, 255 } })
    {
        // The shadow array holds radius, opacity, clip as x, y, width and height, and colour, in
        // this order.
        const auto parsed = parseOne (element ({ { "default", { { "fill", { "f", 0xFF000000u } }, { "shadow", { 1.5, c.opacity, { 1.9, -2.7, 391, 380 }, 0x7F123456u } } } } }));
        ASSERT_TRUE (parsed.shadow.has_value());
        // The opacity replaces the colour's own alpha and is not multiplied with it: 0x7F123456 at
        // 0.3 becomes 0x4C123456, since 76 is 0x4C. Opacities outside 0 to 1 are limited, so -2.0
        // gives 0 and 7.0 gives 255.
        EXPECT_EQ (parsed.shadow->colour, (c.alpha << 24) | 0x123456u) << "opacity " << c.opacity;
        EXPECT_EQ (parsed.shadow->radius, 1) << "the fraction is dropped";
        EXPECT_EQ (parsed.shadow->clipX, 1);
        // Clip numbers are cut towards zero: -2.7 gives -2, where rounding down would give -3.
        EXPECT_EQ (parsed.shadow->clipY, -2);
        EXPECT_EQ (parsed.shadow->clipWidth, 391);
        EXPECT_EQ (parsed.shadow->clipHeight, 380);
        EXPECT_EQ (parsed.fillColour, 0u) << "a shadow's element draws no solid fill";
    }

    const auto withGradient = parseOne (element ({ { "default", { { "fill", { "g", { { 0xFFFF0000u, { 0, 0 } }, { 0xFF0000FFu, { 10, 0 } } } } }, { "shadow", { 4, 0.3, { 0, 0, 1, 1 }, 0 } } } } }));
    EXPECT_NE (withGradient.shader, nullptr) << "a gradient stays";
}

TEST (DrawingElementParser, RadiiAreLimited)
{
    const auto radiusOf = [] (double radius) {
        const auto parsed = parseOne (element ({ { "default", { { "shadow", { radius, 0.5, { 0, 0, 10, 10 }, 0 } } } } }));
        // -999 lies outside the limited range, so a shadow that is missing altogether fails the
        // comparison instead of passing as radius 0.
        return parsed.shadow.has_value() ? parsed.shadow->radius : -999;
    };
    EXPECT_EQ (radiusOf (4), 4);
    EXPECT_EQ (radiusOf (-3), 0);
    EXPECT_EQ (radiusOf (1.0e30), int (KilnDrawingNumbers::maxEffectRadius));
    // 1.0e300 does not fit into a float, unlike 1.0e30, so this case shows that the limit also
    // holds once the number has become infinite.
    EXPECT_EQ (radiusOf (1.0e300), int (KilnDrawingNumbers::maxEffectRadius));

    // A negative blur is limited to 0 and so ends like a blur of 0, without a filter.
    EXPECT_EQ (parseOne (element ({}, { { "blur", { -6 } } })).maskFilter, nullptr);
    EXPECT_FLOAT_EQ (blurSigma (parseOne (element ({}, { { "blur", { 1.0e300 } } }))), KilnDrawingNumbers::maxEffectRadius / 3.0f);
}

TEST (DrawingElementParser, PathsFromPointsAndVerbs)
{
    struct Case
    {
        const char* what;
        json points, verbs;
        int expectedPoints; // 0: an empty path
    };
    const json three = { { 0, 0 }, { 10, 0 }, { 10, 10 } };
    // A move and a line take one point each, a quadratic two, a cubic three and a close none, so
    // 0, 2, 4 needs 1 + 2 + 3 = 6. Verbs and points must match exactly. The two cases with a
    // missing move use up all three points, so only the missing move makes them fail.
    const std::vector<Case> cases {
        { "a closed triangle", three, { 0, 1, 1, 5 }, 3 },
        { "extra numbers of a point are ignored", { { 0, 0, 7 }, { 10, 0, 8 } }, { 0, 1 }, 2 },
        { "a quadratic and a cubic", { { 0, 0 }, { 5, 5 }, { 10, 0 }, { 12, 2 }, { 14, 2 }, { 16, 0 } }, { 0, 2, 4 }, 6 },
        { "a verb needs more points than remain", three, { 0, 1, 1, 1 }, 0 },
        { "points are left over", three, { 0, 1 }, 0 },
        { "a conic verb", three, { 0, 3 }, 0 },
        { "a verb above 5", three, { 0, 1, 9 }, 0 },
        { "a negative verb", three, { 0, 1, -1 }, 0 },
        { "a line before any move", three, { 1, 1, 1 }, 0 },
        { "a line after a close without a move", three, { 0, 1, 5, 1 }, 0 },
        { "points without verbs", three, json::array(), 0 },
        { "nothing at all", json::array(), json::array(), 0 },
    };
    for (const auto& c : cases)
    {
        // parseOne() expects one element here too: a path that cannot be built is left empty, but
        // neither the element nor the list is refused.
        const auto parsed = parseOne (json { { "sk_pts", c.points }, { "sk_verbs", c.verbs } });
        EXPECT_EQ (parsed.path.countPoints(), c.expectedPoints) << c.what;
        EXPECT_EQ (parsed.path.isEmpty(), c.expectedPoints == 0) << c.what;
    }
    EXPECT_TRUE (parseOne (json { { "sk_pts", three } }).path.isEmpty()) << "points but no verbs";
}

TEST (DrawingElementParser, HiddenParametersFilterElements)
{
    struct Case
    {
        json hideIf;
        std::set<unsigned> hidden;
        bool kept;
    };
    // An element is kept when its list is empty or each listed parameter is hidden; { 3, 5 } with
    // only 3 hidden is dropped because 5 still shows. A number that is no valid index counts as
    // not hidden. 4294967296.0 is 2 to the power 32 and would wrap to 0 in 32 bits, so hiding 0
    // must not match it.
    const std::vector<Case> cases {
        { json::array(), {}, true },
        { json::array(), { 3 }, true },
        { { 3, 5 }, {}, false },
        { { 3, 5 }, { 3 }, false },
        { { 3, 5 }, { 3, 5 }, true },
        { { 3, 5 }, { 1, 3, 5, 7 }, true },
        { { -1 }, { 3 }, false },
        { { 5.0 }, { 5 }, true },
        { { 4294967296.0 }, { 0 }, false },
    };
    for (const auto& c : cases)
    {
        const json list = json::array ({ element ({}, { { "hideIfParametersVisible", c.hideIf } }) });
        // parseDrawingElements is called directly because parseOne() would report a dropped
        // element as a failure.
        EXPECT_EQ (parseDrawingElements (list, "default", c.hidden).elements.size(), c.kept ? 1u : 0u)
            << c.hideIf.dump() << " with " << c.hidden.size() << " hidden";
    }
}

TEST (DrawingElementParser, ListKindsBoundsAndOrder)
{
    // A null value, as for a missing key, is accepted like an empty array; other values that are
    // neither array nor object are malformed.
    EXPECT_TRUE (parseDrawingElements (json(), "default", {}).empty());
    EXPECT_TRUE (parseDrawingElements (json::array(), "default", {}).empty());

    // An object's values are taken in key order.
    const json byKey = { { "b", element ({ { "default", { { "fill", { "f", 2 } } } } }) },
                         { "a", element ({ { "default", { { "fill", { "f", 1 } } } } }) } };
    // The entries were written with b first, but nlohmann::json sorts object keys, so a with
    // colour 1 comes out ahead of b with colour 2.
    const auto list = parseDrawingElements (byKey, "default", {});
    ASSERT_EQ (list.elements.size(), 2u);
    EXPECT_EQ (list.elements[0].fillColour, 1u);
    EXPECT_EQ (list.elements[1].fillColour, 2u);
    EXPECT_EQ (list.alpha, 1.0f);

    // Stated bounds are x, y, width and height, and they win over the bounds of the path, here the
    // 10 x 10 square.
    const auto stated = parseOne (element ({}, { { "bounds", { 1, 2, 30, 40 } } }));
    EXPECT_EQ (stated.getBounds(), SkRect::MakeXYWH (1, 2, 30, 40));
    // Width 0 with height 5 encloses no area, so the path's box from (2, 3) to (8, 9) is used
    // instead.
    const auto fromPath = parseOne (json { { "sk_pts", { { 2, 3 }, { 8, 9 } } }, { "sk_verbs", { 0, 1 } }, { "bounds", { 0, 0, 0, 5 } } });
    EXPECT_EQ (fromPath.getBounds(), SkRect::MakeLTRB (2, 3, 8, 9)) << "bounds without area give the path's";
}

TEST (DrawingElementParser, MalformedListsGiveEmptyListsAndOneLine)
{
    // In the case that pairs it with a 7, this valid element comes first, so the empty result
    // proves that elements parsed before the error are discarded too.
    const json good = element ({ { "default", { { "fill", { "f", 0xFF000000u } } } } });
    // These cases have a wrong JSON type or too few entries. A number of the right type but with
    // an unusable value, such as verb 9 or parameter -1, is not malformed.
    const std::vector<std::pair<const char*, json>> cases {
        { "a list that is a number", 5 },
        { "a list that is a string", "bg" },
        { "an element that is not an object", json::array ({ good, 7 }) },
        { "a style that is not an object", json::array ({ json { { "default", 3 } } }) },
        { "a colour that is a string", json::array ({ element ({ { "default", { { "fill", { "f", "red" } } } } }) }) },
        { "a fill that is not an array", json::array ({ element ({ { "default", { { "fill", "f" } } } }) }) },
        { "a gradient with one stop", json::array ({ element ({ { "default", { { "fill", { "g", { { 1, { 0, 0 } } } } } } } }) }) },
        { "a stroke without its width", json::array ({ element ({ { "default", { { "stroke", { 1 } } } } }) }) },
        { "a shadow with three clip numbers", json::array ({ element ({ { "default", { { "shadow", { 4, 0.3, { 0, 0, 1 }, 0 } } } } }) }) },
        { "a dash whose phase is missing", json::array ({ element ({ { "default", { { "dash", { { 3, 3 } } } } } }) }) },
        { "a point with one number", json::array ({ json { { "sk_pts", { { 1 } } }, { "sk_verbs", { 0 } } } }) },
        { "a verb that is a string", json::array ({ json { { "sk_pts", { { 1, 1 } } }, { "sk_verbs", { "0" } } } }) },
        { "a shake with one number", json::array ({ element ({}, { { "shake", { 4 } } }) }) },
        { "a blur without a number", json::array ({ element ({}, { { "blur", json::array() } }) }) },
        { "bounds of three numbers", json::array ({ element ({}, { { "bounds", { 1, 2, 3 } } }) }) },
        { "a hidden-parameter list of strings", json::array ({ element ({}, { { "hideIfParametersVisible", { "3" } } }) }) },
    };
    for (const auto& [what, list] : cases)
    {
        bool malformed = false;
        // Capturing keeps the message out of the test output and lets the newlines be counted: one
        // bad list must give one line.
        testing::internal::CaptureStderr();
        const auto parsed = parseDrawingElements (list, "default", {}, &malformed);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE (parsed.empty()) << what;
        EXPECT_TRUE (malformed) << what;
        EXPECT_EQ (std::count (said.begin(), said.end(), '\n'), 1) << what << ": " << said;
    }

    // The flag starts as true here and as false in the loop, so the parser has to write it in both
    // outcomes.
    bool malformed = true;
    EXPECT_FALSE (parseDrawingElements (json::array ({ good }), "default", {}, &malformed).empty());
    EXPECT_FALSE (malformed);
}

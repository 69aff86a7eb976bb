// The generated window drawing (resources/drawing/ForgeDrawing.json.gz) and the
// test translations file (resources/translations/0417_i18n.gz), read as the
// editor reads them (gzip, then JSON) and checked against the document format,
// the product's parameter table and the drawing's palette.

#include "product/KilnParameterTable.h"
#include "product/KilnPluginInfo.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using nlohmann::json;

namespace
{
constexpr float windowWidth = 709.0f;
constexpr float windowHeight = 402.0f;
constexpr float pointTolerance = 1.0f; // curve control points and half a stroke may pass the bounds

// Inflates the whole file into memory and parses it without exceptions. A file that cannot be
// opened gives null and a text that does not parse gives a discarded value, so neither passes the
// is_object() checks with which the tests begin.
json readGzipJson (const std::string& path)
{
    gzFile file = gzopen (path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    std::string text;
    char buffer[65536];
    int read = 0;
    // gzread returns 0 at the end and -1 on an error, and both end the loop. Text cut short by an
    // error is left for the parser to reject.
    while ((read = gzread (file, buffer, sizeof (buffer))) > 0)
        text.append (buffer, static_cast<std::size_t> (read));
    gzclose (file);
    return json::parse (text, nullptr, false, false);
}

const json& drawing()
{
    // Read once, on the first call, and kept until the program ends. The tests share it, and the
    // references that CheckedElement holds point into it, so it is handed out as const.
    static const json document = readGzipJson (std::string (SWIVEL_RESOURCES_DIR) + "/drawing/ForgeDrawing.json.gz");
    return document;
}

const json& translations()
{
    static const json document = readGzipJson (std::string (SWIVEL_RESOURCES_DIR) + "/translations/0417_i18n.gz");
    return document;
}

using ColourPair = std::pair<uint32_t, uint32_t>; // light, dark

/** The palette the generator paints with: role -> (light, dark). */
std::map<std::string, ColourPair> palette()
{
    std::ifstream file (std::string (SWIVEL_PRODUCT_DATA_TOOLS_DIR) + "/palette.json");
    // Declared by value, so the roles are copied out of the temporary document, which is gone
    // after this line while the loop below still needs them. Unlike readGzipJson, this parse
    // throws when the file is missing or malformed.
    const auto roles = json::parse (file)["roles"];
    std::map<std::string, ColourPair> pairs;
    for (const auto& [name, role] : roles.items())
        pairs[name] = { static_cast<uint32_t> (std::stoul (role["light"].get<std::string>(), nullptr, 16)),
                        static_cast<uint32_t> (std::stoul (role["dark"].get<std::string>(), nullptr, 16)) };
    return pairs;
}

struct Box
{
    float x = 0, y = 0, width = 0, height = 0;

    // Edges that touch count as inside, and the tolerance widens the box on all four sides: with a
    // width of 40 and a tolerance of 1, a box from 0 to 40.5 still fits.
    bool contains (const Box& other, float tolerance = 0) const
    {
        return other.x >= x - tolerance && other.y >= y - tolerance
               && other.x + other.width <= x + width + tolerance && other.y + other.height <= y + height + tolerance;
    }

    // Compares the floats exactly, with no tolerance, so it suits rectangles that the document
    // must repeat number for number.
    bool operator== (const Box&) const = default;
};

// Throws when there are fewer than four numbers or one is no number. For element bounds,
// checkElementKeys has ruled that out before.
Box boxOf (const json& numbers)
{
    return { numbers.at (0).get<float>(), numbers.at (1).get<float>(), numbers.at (2).get<float>(), numbers.at (3).get<float>() };
}

// Lets a failed expectation print the rectangle in place of its raw bytes.
std::ostream& operator<< (std::ostream& out, const Box& b)
{
    return out << "[" << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "]";
}

/** Checks an outline as the platform's path factory does: each contour opens
    with a move, verbs are 0, 1, 2, 4 or 5 with 1, 1, 2, 3 and 0 points, and
    every point is used. Returns the points' extent, or an error text. */
std::pair<Box, std::string> checkPath (const json& points, const json& verbs)
{
    // A verb without an entry here, such as 3, is refused.
    static const std::map<int, std::size_t> pointsPerVerb { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 4, 3 }, { 5, 0 } };
    std::size_t used = 0;
    bool open = false;
    int drawingVerbs = 0;
    for (const auto& verb : verbs)
    {
        const auto found = pointsPerVerb.find (verb.get<int>());
        if (found == pointsPerVerb.end())
            return { {}, "verb " + verb.dump() + " is not allowed" };
        // A move opens a contour and a close ends it, so after a close the next verb has to be a
        // move again. A drawing verb at the very start, or two closes in a row, are errors.
        if (verb == 0)
            open = true;
        else if (! open)
            return { {}, "a contour does not start with a move" };
        if (verb == 5)
            open = false;
        if (verb != 0 && verb != 5)
            ++drawingVerbs;
        // Counts the points the verbs call for: 0, 1, 1, 5 uses 1 + 1 + 1 + 0 = 3.
        used += found->second;
    }
    // Catches points left over as well as points missing, either of which would shift or starve
    // the outline.
    if (used != points.size())
        return { {}, "verbs use " + std::to_string (used) + " points of " + std::to_string (points.size()) };
    if (drawingVerbs == 0)
        return { {}, "the outline draws nothing" };

    // Start values that the first point replaces. At least one point exists here, since a drawing
    // verb is only reached after a move. Curve control points count too, so the extent may be
    // larger than the visible shape.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const auto& point : points)
    {
        const auto x = point.at (0).get<float>(), y = point.at (1).get<float>();
        left = std::min (left, x), right = std::max (right, x);
        top = std::min (top, y), bottom = std::max (bottom, y);
    }
    return { { left, top, right - left, bottom - top }, "" };
}

// The parser stores a whole number without a minus sign as unsigned, so negative numbers,
// fractions and hex strings are refused, as is anything wider than 32 bits.
bool isColour (const json& value) { return value.is_number_unsigned() && value.get<uint64_t>() <= 0xFFFFFFFFu; }

bool isPositive (const json& value) { return value.is_number() && value.get<double>() > 0; }

/** [x, y] */
bool isPoint (const json& value) { return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number(); }

// The size test comes first on purpose: a plain number or string has size 1 and null has size 0,
// so they fail before they are indexed.
bool isSolidFill (const json& fill) { return fill.size() == 2 && fill[0] == "f" && isColour (fill[1]); }

/** ["g", [[colour, [x, y]], [colour, [x, y]]]] */
bool isGradientFill (const json& fill)
{
    if (fill.size() != 2 || fill[0] != "g" || ! fill[1].is_array() || fill[1].size() != 2)
        return false;
    // Each of the two stops needs its own colour and its own point.
    return std::all_of (fill[1].begin(), fill[1].end(), [] (const json& stop) {
        return stop.is_array() && stop.size() == 2 && isColour (stop[0]) && isPoint (stop[1]);
    });
}

/** [[interval, ...], phase]: an even, positive count of positive intervals. */
bool isDash (const json& dash)
{
    // Only the intervals must be positive; the phase may be any number, zero included.
    if (! dash.is_array() || dash.size() != 2 || ! dash[0].is_array() || dash[0].empty() || dash[0].size() % 2 != 0
        || ! dash[1].is_number())
        return false;
    return std::all_of (dash[0].begin(), dash[0].end(), isPositive);
}

/** [radius, opacity 0 to 1, [x, y, w, h], colour] */
bool isShadow (const json& shadow)
{
    // isPositive refuses 0, so the opacity has to be above 0 and at most 1.
    return shadow.is_array() && shadow.size() == 4 && isPositive (shadow[0]) && isPositive (shadow[1])
           && shadow[1].get<double>() <= 1 && shadow[2].is_array() && shadow[2].size() == 4 && isColour (shadow[3]);
}

/** Checks one style object; returns an error text or "". */
std::string checkStyle (const json& style)
{
    // Stops at the first problem found. The fill is required; stroke, dash and shadow are checked
    // only when present.
    if (! style.is_object())
        return "a style is not an object";
    if (! style.contains ("fill") || ! (isSolidFill (style["fill"]) || isGradientFill (style["fill"])))
        return "a style has no fill [\"f\", colour] or [\"g\", stops]";
    if (style.contains ("stroke") && ! (style["stroke"].size() == 2 && isColour (style["stroke"][0]) && isPositive (style["stroke"][1])))
        return "a stroke is not [colour, width]";
    if (style.contains ("dash") && ! isDash (style["dash"]))
        return "a dash is not [[intervals], phase]";
    if (style.contains ("shadow") && ! isShadow (style["shadow"]))
        return "a shadow is not [radius, opacity, [x, y, w, h], colour]";
    // Without this loop a misspelt optional key would pass as an absent one.
    for (const auto& [key, value] : style.items())
        if (key != "fill" && key != "stroke" && key != "dash" && key != "shadow")
            return "a style has the unexpected key " + key;
    return "";
}

/** Checks the optional keys of an element; returns an error text or "". */
std::string checkElementKeys (const json& item)
{
    // Needs an item that has "bounds", which is read below without a test for its presence;
    // checkList makes sure of that first.
    static const std::set<std::string> known { "default", "dark", "sk_pts", "sk_verbs", "bounds", "tag", "shake", "blur", "hideIfParametersVisible" };
    for (const auto& [key, value] : item.items())
        if (known.count (key) == 0)
            return "unexpected key " + key;
    if (item.contains ("shake") && ! (item["shake"].size() == 2 && isPositive (item["shake"][0]) && isPositive (item["shake"][1])))
        return "a shake is not [segment length, deviation]";
    if (item.contains ("blur") && ! (item["blur"].size() == 1 && isPositive (item["blur"][0])))
        return "a blur is not [radius]";
    if (item.contains ("hideIfParametersVisible"))
        for (const auto& index : item["hideIfParametersVisible"])
            if (! index.is_number_unsigned() || index.get<unsigned>() >= kilnNumParameters)
                return "hideIfParametersVisible holds " + index.dump();
    if (item["bounds"].size() != 4 || ! std::all_of (item["bounds"].begin(), item["bounds"].end(), [] (const json& v) { return v.is_number(); }))
        return "bounds are not [x, y, width, height]";
    return "";
}

/** An element of the document, checked for its keys, styles and outline. */
struct CheckedElement
{
    // A reference into the document, not a copy, so the list passed to checkList must outlive the
    // result.
    const json& item;
    // The rectangle written in the file, while extent is the one measured from the outline's
    // points. The tests compare the two.
    Box bounds;
    Box extent;
};

// Records each problem as a test failure and returns the elements fit for further checks. A
// missing key ends the list early. Bad optional keys or a bad outline leave out just that element,
// and a style error is recorded while the element stays in the result. Callers that need a
// non-empty list have to check that themselves.
std::vector<CheckedElement> checkList (const json& list, const std::string& where)
{
    std::vector<CheckedElement> checked;
    if (! list.is_array())
    {
        ADD_FAILURE() << where << " is not an element list";
        return checked;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const auto& item = list[i];
        const auto context = where + "[" + std::to_string (i) + "]";
        // Has to come before the other checks, which index these keys directly.
        for (const auto* key : { "default", "sk_pts", "sk_verbs", "bounds", "tag" })
            if (! item.contains (key))
            {
                ADD_FAILURE() << context << " has no \"" << key << "\"";
                return checked;
            }
        if (const auto error = checkElementKeys (item); ! error.empty())
        {
            ADD_FAILURE() << context << ": " << error;
            continue;
        }
        for (const auto* styleKey : { "default", "dark" })
            if (item.contains (styleKey))
                if (const auto error = checkStyle (item[styleKey]); ! error.empty())
                    ADD_FAILURE() << context << "." << styleKey << ": " << error;
        // The extent is empty whenever there is an error text, so the text is tested before the
        // extent is stored.
        const auto [extent, error] = checkPath (item["sk_pts"], item["sk_verbs"]);
        if (! error.empty())
        {
            ADD_FAILURE() << context << ": " << error;
            continue;
        }
        EXPECT_TRUE (item["tag"].is_string()) << context;
        checked.push_back ({ item, boxOf (item["bounds"]), extent });
    }
    return checked;
}

/** The (light, dark) colour pairs an element paints: its fill and its stroke. */
std::vector<ColourPair> paintedColours (const json& item)
{
    const auto& light = item["default"];
    // Without a dark style the light one serves both, and each pair then holds the same colour
    // twice. With one, it has to have the same keys and the same kind of fill, because the light
    // style decides what is read from the dark one below.
    const auto& dark = item.contains ("dark") ? item["dark"] : light;
    std::vector<ColourPair> pairs;
    if (light.contains ("shadow"))
        return { { light["shadow"][3].get<uint32_t>(), dark["shadow"][3].get<uint32_t>() } };
    if (light["fill"][0] == "g")
    {
        for (std::size_t stop = 0; stop < 2; ++stop)
            pairs.push_back ({ light["fill"][1][stop][0].get<uint32_t>(), dark["fill"][1][stop][0].get<uint32_t>() });
    }
    else if (const ColourPair fill { light["fill"][1].get<uint32_t>(), dark["fill"][1].get<uint32_t>() }; fill != ColourPair { 0, 0 })
    {
        // A fill of 0 in both styles counts as not painted, so an outline that only has a stroke
        // is judged by the stroke.
        pairs.push_back (fill);
    }
    if (light.contains ("stroke"))
        pairs.push_back ({ light["stroke"][0].get<uint32_t>(), dark["stroke"][0].get<uint32_t>() });
    return pairs;
}

// Looks up light and dark together: the light colour of one role beside the dark colour of another
// fails, even if both colours are in the palette. An element that paints nothing fails as well.
void expectColoursAmong (const CheckedElement& element, const std::set<ColourPair>& allowed, const std::string& where)
{
    const auto painted = paintedColours (element.item);
    EXPECT_FALSE (painted.empty()) << where << " paints nothing";
    for (const auto& pair : painted)
        EXPECT_TRUE (allowed.count (pair) == 1) << where << " paints " << std::hex << pair.first << " / " << pair.second;
}

std::set<ColourPair> roles (std::initializer_list<const char*> names)
{
    // Reads the palette file again on each call. A name the palette lacks makes at() throw.
    const auto colours = palette();
    std::set<ColourPair> pairs;
    for (const auto* name : names)
        pairs.insert (colours.at (name));
    return pairs;
}

ColourPair parameterColours (const KilnParameterInfo& record)
{
    return { record.colourLight.toARGB(), record.colourDark.toARGB() };
}

Box controlBox (const KilnParameterInfo& record)
{
    // Starts at 0, 0, because labels and backgrounds are drawn in the control's own coordinates
    // and not in the window's.
    return { 0, 0, record.bounds.width, record.bounds.height };
}

/** The button a value label is centred in: the value's rectangle. */
Box valueButton (const KilnParameterInfo& record, std::size_t value)
{
    const auto& rect = record.valueRects.at (value);
    return { 0, 0, rect.width, rect.height };
}
} // namespace

TEST (WindowDrawing, HasEveryTopLevelKeyInItsKind)
{
    const auto& doc = drawing();
    // A file that did not load is null or discarded here, and the lookups below need an object, so
    // the test ends.
    ASSERT_TRUE (doc.is_object()) << "the drawing does not inflate or parse";

    EXPECT_TRUE (doc["bg"].is_array());
    EXPECT_TRUE (doc["bg-adv"].is_array());
    EXPECT_TRUE (doc["clump-labels"]["en"].is_array());
    EXPECT_TRUE (doc["clump-labels-adv"]["en"].is_array());
    EXPECT_TRUE (doc["param-string-translations"].is_object());
    EXPECT_TRUE (doc["hud-controls"].is_object() && doc["hud-controls"].empty());
    EXPECT_TRUE (doc["flags"]["arm"].is_array());
    ASSERT_TRUE (doc["md5"].is_string());
    // Together with the length check this means 32 hexadecimal digits, in lower case only.
    EXPECT_EQ (doc["md5"].get<std::string>().find_first_not_of ("0123456789abcdef"), std::string::npos);
    EXPECT_EQ (doc["md5"].get<std::string>().size(), 32u);

    // The right count, and below it a lookup of each index from 0 upwards: together they leave no
    // room for any other key.
    EXPECT_EQ (doc["param-labels"].size(), kilnNumParameters);
    EXPECT_EQ (doc["param-bgs"].size(), kilnNumParameters);
    for (std::size_t i = 0; i < kilnNumParameters; ++i)
    {
        const auto key = std::to_string (i);
        EXPECT_TRUE (doc["param-labels"][key]["en"].is_array()) << "param-labels " << key;
        EXPECT_TRUE (doc["param-bgs"][key].is_array()) << "param-bgs " << key;
    }
}

TEST (WindowDrawing, UsesEveryElementAndStyleFieldOfTheFormat)
{
    // Element keys and style keys seen anywhere in the document, with the fill kinds.
    std::set<std::string> seen;
    // Held in a std::function so that the lambda can call itself by name. An object with
    // "sk_verbs" is taken as an element and not searched any deeper; other objects and arrays are
    // walked through to their children.
    const std::function<void (const json&)> visit = [&] (const json& node) {
        if (node.is_object() && node.contains ("sk_verbs"))
        {
            for (const auto& [key, value] : node.items())
                seen.insert (key);
            for (const auto* styleKey : { "default", "dark" })
                if (node.contains (styleKey))
                    for (const auto& [key, value] : node[styleKey].items())
                        seen.insert (key == "fill" ? "fill " + value[0].get<std::string>() : key);
        }
        else if (node.is_structured())
            for (const auto& child : node)
                visit (child);
    };
    visit (drawing());

    for (const auto* field : { "default", "dark", "sk_pts", "sk_verbs", "bounds", "tag", "shake", "blur",
                               "hideIfParametersVisible", "fill f", "fill g", "stroke", "dash", "shadow" })
        EXPECT_EQ (seen.count (field), 1u) << field;
}

TEST (WindowDrawing, BackgroundsPaintTheWindowAreasInThePaletteColours)
{
    const auto& doc = drawing();
    const auto colours = palette();
    const auto& info = KilnPluginInfo::get();
    const Box window { 0, 0, windowWidth, windowHeight };
    const auto sidebar = info.sidebarBounds, banner = info.bottomBarBounds, pane = info.advancedPaneBounds;

    // The window's areas and the palette role that fills each.
    struct Area
    {
        std::string list;
        Box rect;
        std::string role;
        bool found = false;
    };
    // The rectangles are compared exactly with the measured outlines. The advanced pane is split
    // in two: the upper part in its own colour, and a strip as high as the bottom bar in the brand
    // colour.
    std::vector<Area> areas {
        { "bg", { 0, 0, 391, 380 }, "mainArea" },
        { "bg", { sidebar.x, sidebar.y, sidebar.width, sidebar.height }, "brand" },
        { "bg", { banner.x, banner.y, banner.width, banner.height }, "brand" },
        { "bg-adv", { pane.x, pane.y, pane.width, pane.height - banner.height }, "advancedPane" },
        { "bg-adv", { pane.x, pane.bottom() - banner.height, pane.width, banner.height }, "brand" },
    };

    int shadows = 0;
    for (const std::string list : { "bg", "bg-adv" })
        for (const auto& element : checkList (doc[list], list))
        {
            // Each background element has the whole window as its bounds, and its outline is
            // placed inside them in window coordinates.
            EXPECT_EQ (element.bounds, window) << list;
            EXPECT_TRUE (window.contains (element.extent)) << list << " outline " << element.extent;
            // An element counts as an area's background only if the list, the exact outline and
            // the tag all agree.
            const auto area = std::find_if (areas.begin(), areas.end(), [&] (const Area& a) {
                return a.list == list && a.rect == element.extent && element.item["tag"] == "background";
            });
            // Tested before the area, so an element with a shadow does not count as the fill of an
            // area, even if its outline matches one.
            if (element.item["default"].contains ("shadow"))
            {
                ++shadows;
                EXPECT_TRUE (window.contains (boxOf (element.item["default"]["shadow"][2])));
                expectColoursAmong (element, { colours.at ("shadow") }, list);
            }
            else if (area != areas.end())
            {
                area->found = true;
                expectColoursAmong (element, { colours.at (area->role) }, list + " area " + area->role);
            }
            else
                expectColoursAmong (element, roles ({ "divider", "brand", "brandDeep" }), list);
        }
    // The loop above judges the elements that are there; this one finds the areas that no element
    // filled.
    for (const auto& area : areas)
        EXPECT_TRUE (area.found) << area.list << " has no background of " << area.rect;
    // Counted over both lists together.
    EXPECT_EQ (shadows, 3);

    const auto& first = doc["bg"].at (0);
    EXPECT_EQ (boxOf (first["bounds"]), window);
    // Written as numbers and not looked up in the palette, so a change of either colour in the
    // drawing fails here, even when the palette changed along with it.
    EXPECT_EQ (first["default"]["fill"][1], 0xFFF7F7F7u);
    EXPECT_EQ (first["dark"]["fill"][1], 0xFF1A1A1Au);
}

TEST (WindowDrawing, CaptionsLieInTheWindowInTextColours)
{
    const auto& doc = drawing();
    const Box window { 0, 0, windowWidth, windowHeight };
    for (const auto* key : { "clump-labels", "clump-labels-adv" })
        for (const auto& element : checkList (doc[key]["en"], key))
        {
            // The bounds must lie in the window exactly, while the outline may pass the bounds by
            // pointTolerance.
            EXPECT_TRUE (window.contains (element.bounds)) << key << " " << element.bounds;
            EXPECT_TRUE (element.bounds.contains (element.extent, pointTolerance)) << key << " " << element.extent;
            expectColoursAmong (element, roles ({ "text", "textOnBrand" }), key);
        }
    EXPECT_EQ (doc["clump-labels-adv"]["en"].size(), 3u);
}

namespace
{
/** Signed area of every contour of an outline (its points taken as a
    polygon, which is close enough for the sign). */
std::vector<double> contourAreas (const json& points, const json& verbs)
{
    static const std::map<int, std::size_t> pointsPerVerb { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 4, 3 }, { 5, 0 } };
    std::vector<double> areas;
    std::vector<std::pair<double, double>> contour;
    // Adds up x0 * y1 - x1 * y0 over the edges, which is twice the signed area. The square (0,0),
    // (10,0), (10,10), (0,10) gives 200, so 100; walked the other way round it gives -100. The
    // modulo joins the last point to the first. An empty contour adds nothing.
    const auto closeContour = [&] {
        double twice = 0;
        for (std::size_t i = 0; i < contour.size(); ++i)
        {
            const auto& [x0, y0] = contour[i];
            const auto& [x1, y1] = contour[(i + 1) % contour.size()];
            twice += x0 * y1 - x1 * y0;
        }
        if (! contour.empty())
            areas.push_back (twice / 2);
        contour.clear();
    };
    std::size_t next = 0;
    for (const auto& verb : verbs)
    {
        // A move ends the contour before it. On the first move nothing has been collected yet, so
        // no area is added.
        if (verb == 0)
            closeContour();
        for (std::size_t i = 0; i < pointsPerVerb.at (verb.get<int>()); ++i, ++next)
            contour.emplace_back (points[next][0].get<double>(), points[next][1].get<double>());
    }
    // No move follows the last contour, so it is closed here.
    closeContour();
    return areas;
}
} // namespace

TEST (WindowDrawing, GlyphHolesWindAgainstTheirOutlines)
{
    // Every caption has letters with counters (a, e, o, ...): under the winding
    // rule they stay open only when they wind the other way round.
    for (const auto& caption : drawing()["clump-labels-adv"]["en"])
    {
        const auto areas = contourAreas (caption["sk_pts"], caption["sk_verbs"]);
        ASSERT_FALSE (areas.empty());
        // The contour with the largest area, whatever its sign, is taken as an outer one and sets
        // the direction for the others.
        const auto largest = *std::max_element (areas.begin(), areas.end(), [] (double a, double b) { return std::abs (a) < std::abs (b); });
        // Contours that wind the other way count as holes. An "a" beside an "n" has three
        // contours: one hole and two outlines.
        const auto holes = std::count_if (areas.begin(), areas.end(), [&] (double a) { return (a > 0) != (largest > 0); });
        const auto outlines = static_cast<long> (areas.size()) - holes;
        EXPECT_GT (holes, 0) << "a caption without counters, or counters that would be filled";
        EXPECT_GT (outlines, holes) << "outlines wind the way the largest one does";
    }
}

TEST (WindowDrawing, ParameterLabelsAndBackgroundsLieInsideTheirControls)
{
    const auto& doc = drawing();
    for (const auto& record : parameterInfoTable)
    {
        // Documents key their entries by the parameter's index as text.
        const auto key = std::to_string (record.index);
        const auto control = controlBox (record);
        for (const auto& element : checkList (doc["param-labels"][key]["en"], "param-labels " + key))
        {
            EXPECT_TRUE (control.contains (element.bounds)) << "label of " << key << " " << element.bounds;
            // The label's bounds must lie fully inside the control and its outline nearly inside
            // the bounds; a background below must have the control's exact size as its bounds.
            EXPECT_TRUE (element.bounds.contains (element.extent, pointTolerance)) << "label of " << key;
            expectColoursAmong (element, roles ({ "text" }), "label of " + key);
        }
        for (const auto& element : checkList (doc["param-bgs"][key], "param-bgs " + key))
        {
            EXPECT_EQ (element.bounds, control) << "background of " << key;
            EXPECT_TRUE (control.contains (element.extent, pointTolerance)) << "background of " << key;
            expectColoursAmong (element, roles ({ "controlWell", "divider", "textOnBrandDim" }), "background of " + key);
        }
    }
}

TEST (WindowDrawing, ChoiceParametersHaveADrawnLabelForEveryValue)
{
    const auto& labels = drawing()["param-string-translations"];
    for (const auto& [key, values] : labels.items())
    {
        // The key is used as a position in the table, so the table has to be in index order.
        const auto& record = parameterInfoTable[std::stoul (key)];
        // Ends the test on a mismatch, since the loop looks up the strings, keys and rectangles by
        // value number.
        ASSERT_EQ (values.size(), record.valueStrings.size()) << "values of parameter " << key;
        for (std::size_t value = 0; value < values.size(); ++value)
        {
            const auto where = "value " + std::to_string (value) + " of parameter " + key;
            const auto checked = checkList (values[std::to_string (value)]["en"], where);
            ASSERT_FALSE (checked.empty()) << where;
            const auto button = valueButton (record, value);
            for (const auto& element : checked)
            {
                EXPECT_EQ (element.bounds, button) << where << ": labels are as large as their button";
                EXPECT_TRUE (button.contains (element.extent, pointTolerance)) << where << " " << element.extent;
                // A label may use the dimmed text colour or the parameter's own colour pair.
                auto allowed = roles ({ "textOnBrandDim" });
                allowed.insert (parameterColours (record));
                expectColoursAmong (element, allowed, where);
            }
        }
    }

    // Every control that shows drawn labels in its menu finds one per value.
    for (const auto& record : parameterInfoTable)
    {
        // The loop above starts from the drawing and would miss a parameter that has no entry
        // there; this one starts from the table.
        if (record.showsPopupLabels && ! record.valueStrings.empty())
        {
            EXPECT_TRUE (labels.contains (std::to_string (record.index))) << "parameter " << record.index;
        }
    }
}

TEST (TranslationsFile, AddsLanguagesBesideEnglishWithoutReplacingIt)
{
    const auto& added = translations();
    ASSERT_TRUE (added.is_object()) << "the translations file does not inflate or parse";
    const std::set<std::string> languageKeyed { "clump-labels", "clump-labels-adv", "param-labels", "param-string-translations" };

    // A copy, because the drawing is shared by the tests and must not change.
    auto merged = drawing();
    merged.merge_patch (added); // objects merge key by key, lists are replaced whole

    std::size_t lists = 0;
    // Takes one object keyed by language, before and after the merge. It must not bring "en"
    // itself, each of its lists must come through the merge unchanged, and "en" must still be
    // there afterwards.
    const auto checkLanguages = [&] (const json& byLanguage, const json& mergedByLanguage, const std::string& where) {
        EXPECT_FALSE (byLanguage.contains ("en")) << where << " replaces English";
        for (const auto& [language, list] : byLanguage.items())
        {
            checkList (list, where + " " + language);
            EXPECT_EQ (mergedByLanguage[language], list) << where;
            ++lists;
        }
        EXPECT_TRUE (mergedByLanguage.contains ("en")) << where << " lost English";
    };

    for (const auto& [key, value] : added.items())
    {
        // The depth at which the languages sit depends on the key: directly below it for the
        // captions, below a parameter index for the labels, and below a parameter and a value
        // index for the value texts.
        ASSERT_EQ (languageKeyed.count (key), 1u) << key << " is not a language-keyed entry";
        if (key == "clump-labels" || key == "clump-labels-adv")
            checkLanguages (value, merged[key], key);
        else if (key == "param-labels")
            for (const auto& [index, byLanguage] : value.items())
                checkLanguages (byLanguage, merged[key][index], key + " " + index);
        else
            for (const auto& [index, byValue] : value.items())
                for (const auto& [valueIndex, byLanguage] : byValue.items())
                    checkLanguages (byLanguage, merged[key][index][valueIndex], key + " " + index + "/" + valueIndex);
    }
    // Each language list counts once, so at least 11 are needed. A file with no entries would
    // otherwise pass, as the loops would have nothing to check.
    EXPECT_GT (lists, 10u) << "the file carries a real second language";
}

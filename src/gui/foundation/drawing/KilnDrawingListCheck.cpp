/*
 * Checks a list from the top down: the list, then each element, its styles and their parts,
 * stopping at the first fault. The predicates answer yes or no about one value; styleFault() and
 * elementFault() turn a no into a fixed message, with nullptr meaning no fault. Kinds and sizes
 * are tested before a value is indexed, because the const operator[] of nlohmann::json does not
 * check bounds or missing keys. Absent keys pass.
 */
#include "gui/foundation/drawing/KilnDrawingListCheck.h"

#include <cstddef>

namespace
{
using nlohmann::json;

/** An array whose first `count` entries are numbers. */
bool startsWithNumbers (const json& value, std::size_t count)
{
    if (! value.is_array() || value.size() < count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (! value[i].is_number())
            return false;
    return true;
}

// An empty array passes, since it has no entry that could fail: a "sk_verbs" of [] is accepted.
bool isArrayOfNumbers (const json& value)
{
    return value.is_array() && startsWithNumbers (value, value.size());
}

/** [colour, [x, y]] */
bool isGradientStop (const json& stop)
{
    return stop.is_array() && stop.size() >= 2 && stop[0].is_number() && startsWithNumbers (stop[1], 2);
}

bool isFill (const json& fill)
{
    if (! fill.is_array() || fill.empty() || ! fill[0].is_string())
        return false;
    // get_ref() throws on another type, so the string test above must come first.
    const auto& kind = fill[0].get_ref<const std::string&>();
    if (kind == "f")
        return fill.size() >= 2 && fill[1].is_number();
    // Only the first two stops are checked: ["g", [[1, [0, 0]], [2, [0, 9]]]] passes, while a
    // single stop fails the size test.
    if (kind == "g")
        return fill.size() >= 2 && fill[1].is_array() && fill[1].size() >= 2
               && isGradientStop (fill[1][0]) && isGradientStop (fill[1][1]);
    return true; // any other kind is read as no fill
}

bool isDash (const json& dash)
{
    return dash.is_array() && dash.size() >= 2 && isArrayOfNumbers (dash[0]) && dash[1].is_number();
}

bool isShadow (const json& shadow)
{
    return shadow.is_array() && shadow.size() >= 4 && shadow[0].is_number() && shadow[1].is_number()
           && startsWithNumbers (shadow[2], 4) && shadow[3].is_number();
}

// The returned text is a string literal, so it outlives the JSON it describes and needs no
// freeing.
const char* styleFault (const json& style)
{
    if (! style.is_object())
        return "a style is not an object";
    if (style.contains ("fill") && ! isFill (style["fill"]))
        return "a fill is malformed";
    if (style.contains ("stroke") && ! startsWithNumbers (style["stroke"], 2))
        return "a stroke is malformed";
    if (style.contains ("dash") && ! isDash (style["dash"]))
        return "a dash is malformed";
    if (style.contains ("shadow") && ! isShadow (style["shadow"]))
        return "a shadow is malformed";
    return nullptr;
}

// [[0, 0], [10, 5]] passes and [[0, 0], [10]] fails, because its second point has one number.
bool arePoints (const json& points)
{
    if (! points.is_array())
        return false;
    for (const auto& point : points)
        if (! startsWithNumbers (point, 2))
            return false;
    return true;
}

const char* elementFault (const json& element)
{
    if (! element.is_object())
        return "an element is not an object";
    for (const char* styleName : { "default", "dark" })
        if (element.contains (styleName))
            if (const char* fault = styleFault (element[styleName]))
                return fault;
    if (element.contains ("sk_pts") && ! arePoints (element["sk_pts"]))
        return "the points of an outline are malformed";
    if (element.contains ("sk_verbs") && ! isArrayOfNumbers (element["sk_verbs"]))
        return "the verbs of an outline are malformed";
    if (element.contains ("bounds") && ! startsWithNumbers (element["bounds"], 4))
        return "the bounds of an element are malformed";
    if (element.contains ("shake") && ! startsWithNumbers (element["shake"], 2))
        return "a jitter is malformed";
    // The value is read as an array: [4] passes, a bare 4 does not.
    if (element.contains ("blur") && ! startsWithNumbers (element["blur"], 1))
        return "a blur is malformed";
    if (element.contains ("hideIfParametersVisible") && ! isArrayOfNumbers (element["hideIfParametersVisible"]))
        return "a list of parameters to hide by is malformed";
    return nullptr;
}
} // namespace

bool KilnDrawingListCheck::isWellFormedList (const json& list, std::string* whyNot)
{
    if (list.is_null())
        return true;
    if (! list.is_array() && ! list.is_object())
    {
        if (whyNot != nullptr)
            *whyNot = "a list is neither an array nor an object";
        return false;
    }

    // Iterating an object visits its values, so {"a": element} and [element] are checked alike.
    for (const auto& element : list)
        if (const char* fault = elementFault (element))
        {
            if (whyNot != nullptr)
                *whyNot = fault;
            return false;
        }
    return true;
}

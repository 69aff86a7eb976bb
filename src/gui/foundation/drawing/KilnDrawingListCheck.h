#pragma once

#include <nlohmann/json.hpp>

#include <string>

/** Checks that a JSON value reads as an element list of the window drawing
    without error: every value the element parser reads has the kind and the
    count of numbers the drawing format gives it.

    An element list is an array of elements, an object whose values are the
    elements, or null. An element is an object; its styles ("default", "dark")
    are objects whose "fill" is ["f", colour] or ["g", [[colour, [x, y]],
    [colour, [x, y]]]] (another name is no fill), "stroke" [colour, width],
    "dash" [[interval...], phase] and "shadow" [radius, opacity, [x, y, w, h],
    colour]; its own keys are "sk_pts" (points of at least two numbers),
    "sk_verbs" (numbers), "bounds" (four numbers), "shake" (two numbers),
    "blur" (a number) and "hideIfParametersVisible" (numbers). Other keys are
    not read.

    Used on lists that come from outside the plug-in (the installed
    translations file) before they are merged into the drawing. Pure; any
    thread.
*/
namespace KilnDrawingListCheck
{
/** Whether `list` is a well-formed element list; when it is not and `whyNot`
    is given, it receives what is wrong. */
bool isWellFormedList (const nlohmann::json& list, std::string* whyNot = nullptr);
} // namespace KilnDrawingListCheck

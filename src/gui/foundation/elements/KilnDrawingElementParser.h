#pragma once

#include "gui/foundation/drawing/ForgeDrawingJSON.h"
#include "gui/foundation/elements/KilnDrawingElement.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

/** Reads an element list of the window drawing into drawable elements, for
    the light or the dark look and the set of hidden parameters.

    `list` is an array of elements, an object whose values are the elements
    in key order, or null (no elements). For each element, in order:
    - its style is the one named `styleName` ("dark" or "default") when the
      element has it, otherwise "default" (none when it has neither);
    - the style's "fill" ["f", colour] is a solid fill (colour 0: none) and
      ["g", [[colour 1, [x1, y1]], [colour 2, [x2, y2]]]] a linear gradient
      from colour 1 at the first point to colour 2 at the second (clamped
      beyond them); any other kind is no fill. "stroke" [colour, width] adds
      an outline; "dash" [[on, off, ...], phase] dashes it;
    - the style's "shadow" [radius, opacity, [x, y, w, h], colour] draws the
      outline blurred by the whole radius (its fraction dropped) in the
      colour with its alpha replaced by the opacity (x 255 in single
      precision, ties to even; 0 at or below 0, 255 at or above 1), inside
      the clip rectangle; an element with a shadow draws no solid fill;
    - the element's "shake" [segment length, deviation] jitters the outline
      (instead of a dash), "blur" [radius] blurs the solid fill with sigma
      radius / 3; "sk_pts" [[x, y], ...] with "sk_verbs" (0 move, 1 line,
      2 quadratic, 4 cubic, 5 close) is the path, empty when they do not
      agree; "bounds" [x, y, w, h] is kept for callers;
    - an element whose "hideIfParametersVisible" list is not empty is left
      out unless every parameter it names is in `hidden`.
    Radii are limited to KilnDrawingNumbers::maxEffectRadius.

    A list that is not well formed (see KilnDrawingListCheck: a value of the
    wrong kind, or too few numbers, anywhere the reading above looks) gives
    an empty list and one line on stderr, and sets `*malformed` when given;
    nothing is thrown. Lists normally come from the embedded drawing, which
    is well formed, but this runs on render threads, where an escaping
    exception would end the host.

    Any thread; allocates the paths and effect objects.
*/
KilnDrawingElementList parseDrawingElements (const nlohmann::json& list, const std::string& styleName,
                                             const std::set<unsigned>& hidden, bool* malformed = nullptr);

/** The element list at `node` (keys below the document, by the drawing's
    reading rule, ForgeDrawingJSON::findList) read as above; a missing entry
    is an empty list. Each call counts in parsedNodeCount().

    @code
    auto document = KilnInstalledTranslations::documentFor (*drawing, language);
    auto labels = parseDrawingElements (*document, { "param-labels", "17", "en" }, "dark", {});
    @endcode

    Any thread. */
KilnDrawingElementList parseDrawingElements (const nlohmann::json& document,
                                             std::initializer_list<std::string_view> node,
                                             const std::string& styleName, const std::set<unsigned>& hidden);

/** How many lists the node form of parseDrawingElements() has read in this
    process (relaxed atomic count). Any thread. */
uint64_t parsedNodeCount() noexcept;

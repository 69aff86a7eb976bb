/*
 * Turns one JSON element list into KilnDrawingElement values in two stages: isWellFormedList
 * judges the whole list first, then readList walks it with helpers that index by at(). For each
 * element the hide rule comes first, then the chosen style, then the element's own keys, so a
 * later step can replace what an earlier one wrote. A json exception thrown while reading ends in
 * the same refusal as a failed check. The node overload looks the list up and delegates; its
 * counter is the only state that calls share.
 */
#include "gui/foundation/elements/KilnDrawingElementParser.h"

#include "gui/foundation/drawing/KilnDrawingListCheck.h"
#include "gui/foundation/elements/KilnDrawingNumbers.h"
#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "platform/skia/effects/SkDashPathEffect.h"
#include "platform/skia/effects/SkDiscretePathEffect.h"
#include "platform/skia/effects/SkGradientShader.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace
{
using nlohmann::json;
namespace Numbers = KilnDrawingNumbers;

/** The style named `styleName` when the element has one, else "default";
    null when it has neither (or the chosen one is not an object). */
const json* selectStyle (const json& element, const std::string& styleName)
{
    auto found = element.find (styleName);
    // The fallback is for a missing key only: with "dark" asked for, a "dark" entry that is not an
    // object gives null, not "default".
    if (found == element.end())
        found = element.find ("default");
    if (found == element.end() || ! found->is_object())
        return nullptr;
    // Points into `element`, so it must not outlive the document or a change to it.
    return &*found;
}

/** False when a non-empty "hideIfParametersVisible" names a parameter that
    is not hidden. */
bool isShownWith (const json& element, const std::set<unsigned>& hidden)
{
    const auto found = element.find ("hideIfParametersVisible");
    if (found == element.end())
        return true;
    // With [3, 5] and only 3 hidden the element is left out; with both hidden it is kept. An entry
    // that gives no index, such as -1, counts as not hidden and also leaves the element out. An
    // empty list runs no iteration and keeps it.
    for (const auto& entry : *found)
    {
        const auto index = Numbers::parameterIndex (entry);
        if (! index.has_value() || ! hidden.contains (*index))
            return false;
    }
    return true;
}

SkPoint pointOf (const json& entry)
{
    return { Numbers::scalar (entry.at (0)), Numbers::scalar (entry.at (1)) };
}

sk_sp<SkShader> linearGradient (const json& stops)
{
    const auto& from = stops.at (0);
    const auto& to = stops.at (1);
    const SkPoint points[2] = { pointOf (from.at (1)), pointOf (to.at (1)) };
    const SkColor colours[2] = { Numbers::colour (from.at (0)), Numbers::colour (to.at (0)) };
    // With null positions the two colours sit exactly at the two points.
    return SkGradientShader::MakeLinear (points, colours, nullptr, 2, SkTileMode::kClamp, 0, nullptr);
}

void readFill (const json& fill, KilnDrawingElement& element)
{
    // An unknown kind leaves both fill fields as they were; a kind that is not a string makes
    // get_ref throw, which parseDrawingElements catches.
    const auto& kind = fill.at (0).get_ref<const std::string&>();
    if (kind == "f")
        element.fillColour = Numbers::colour (fill.at (1));
    else if (kind == "g")
        element.shader = linearGradient (fill.at (1));
}

sk_sp<SkPathEffect> dashOf (const json& dash)
{
    std::vector<SkScalar> intervals;
    for (const auto& interval : dash.at (0))
        intervals.push_back (Numbers::scalar (interval));
    // Skia makes an effect only from an even number of intervals, at least two; otherwise the
    // pointer is null.
    return SkDashPathEffect::Make (intervals.data(), int (intervals.size()), Numbers::scalar (dash.at (1)));
}

KilnDrawingElement::Shadow shadowOf (const json& shadow)
{
    const auto& clip = shadow.at (2);
    const float opacity = Numbers::scalar (shadow.at (1));
    // effectRadius limits the radius to 0 to 256 before the cast, so the conversion to int32_t is
    // defined for any input; 8.7 becomes 8. An opacity of 0.5 gives alpha 128.
    return { KilnColourBytes::withAlpha (Numbers::colour (shadow.at (3)), opacity),
             int32_t (Numbers::effectRadius (shadow.at (0))),
             Numbers::wholeNumber (clip.at (0)), Numbers::wholeNumber (clip.at (1)),
             Numbers::wholeNumber (clip.at (2)), Numbers::wholeNumber (clip.at (3)) };
}

void readStyle (const json& style, KilnDrawingElement& element)
{
    if (const auto fill = style.find ("fill"); fill != style.end())
        readFill (*fill, element);
    // The drawing writes [colour, width] while Stroke holds width first, hence index 1 before
    // index 0.
    if (const auto stroke = style.find ("stroke"); stroke != style.end())
        element.stroke = KilnDrawingElement::Stroke { Numbers::scalar (stroke->at (1)), Numbers::colour (stroke->at (0)) };
    if (const auto dash = style.find ("dash"); dash != style.end())
        element.pathEffect = dashOf (*dash);
    if (const auto shadow = style.find ("shadow"); shadow != style.end())
    {
        element.shadow = shadowOf (*shadow);
        // Has to follow readFill, which would otherwise set the solid colour again. A gradient
        // shader is left in place.
        element.fillColour = 0;
    }
}

/** The path of "sk_pts" and "sk_verbs"; empty when they do not agree. */
SkPath pathOf (const json& element)
{
    const auto pointsFound = element.find ("sk_pts");
    if (pointsFound == element.end())
        return {};

    std::vector<SkPoint> points;
    points.reserve (pointsFound->size());
    for (const auto& entry : *pointsFound)
        points.push_back (pointOf (entry));

    std::vector<uint8_t> verbs;
    if (const auto verbsFound = element.find ("sk_verbs"); verbsFound != element.end())
        for (const auto& verb : *verbsFound)
            verbs.push_back (Numbers::verbByte (verb));

    // No conic weights are passed, so a path with verb 3 (conic) comes back empty. Verbs 0, 1, 5
    // need two points; with only one the result is empty as well.
    return SkPath::Make (points.data(), int (points.size()), verbs.data(), int (verbs.size()), nullptr, 0,
                         SkPathFillType::kWinding, false);
}

void readElementKeys (const json& source, KilnDrawingElement& element)
{
    // Runs after readStyle and overwrites its dash, since an element has a single path effect. The
    // seed is fixed at 0, so the same outline is jittered the same way each time.
    if (const auto shake = source.find ("shake"); shake != source.end())
        element.pathEffect = SkDiscretePathEffect::Make (Numbers::scalar (shake->at (0)), Numbers::scalar (shake->at (1)), 0);
    // A radius of 6 gives sigma 2. For radius 0 Skia returns null, which means no blur.
    if (const auto blur = source.find ("blur"); blur != source.end())
        element.maskFilter = SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, Numbers::effectRadius (blur->at (0)) / 3.0f, true);
    element.path = pathOf (source);
    if (const auto bounds = source.find ("bounds"); bounds != source.end())
        element.bounds = { Numbers::scalar (bounds->at (0)), Numbers::scalar (bounds->at (1)),
                           Numbers::scalar (bounds->at (2)), Numbers::scalar (bounds->at (3)) };
}

KilnDrawingElementList readList (const json& list, const std::string& styleName, const std::set<unsigned>& hidden)
{
    KilnDrawingElementList result;
    if (list.is_null())
        return result;

    result.elements.reserve (list.size());
    for (const auto& source : list)
    {
        if (! isShownWith (source, hidden))
            continue;
        KilnDrawingElement element;
        // An element without a usable style stays in the list: it has no fill, stroke or shadow,
        // but still gets its path and bounds.
        if (const auto* style = selectStyle (source, styleName))
            readStyle (*style, element);
        readElementKeys (source, element);
        result.elements.push_back (std::move (element));
    }
    return result;
}

KilnDrawingElementList refuse (const char* why, bool* malformed)
{
    std::fprintf (stderr, "window drawing: an element list is not drawn: %s\n", why);
    std::fflush (stderr);
    if (malformed != nullptr)
        *malformed = true;
    return {};
}
} // namespace

KilnDrawingElementList parseDrawingElements (const json& list, const std::string& styleName,
                                             const std::set<unsigned>& hidden, bool* malformed)
{
    // Cleared up front, so the caller's flag is right on success too and never keeps a value from
    // an earlier call.
    if (malformed != nullptr)
        *malformed = false;

    if (std::string whyNot; ! KilnDrawingListCheck::isWellFormedList (list, &whyNot))
        return refuse (whyNot.c_str(), malformed);

    // The list under construction is local to readList, so an exception halfway drops the elements
    // already read and the caller gets an empty list, not a partial one.
    try
    {
        return readList (list, styleName, hidden);
    }
    catch (const json::exception& failure)
    {
        return refuse (failure.what(), malformed);
    }
}

namespace
{
// Relaxed order is enough because no other data is published through this count.
std::atomic<uint64_t> nodesParsed { 0 };
} // namespace

KilnDrawingElementList parseDrawingElements (const json& document, std::initializer_list<std::string_view> node,
                                             const std::string& styleName, const std::set<unsigned>& hidden)
{
    // Counted before the lookup, so a call for a missing or refused list counts too. No malformed
    // pointer is passed on below, so a refusal shows here only as an empty list and the line on
    // stderr.
    nodesParsed.fetch_add (1, std::memory_order_relaxed);
    return parseDrawingElements (ForgeDrawingJSON::findList (document, node), styleName, hidden);
}

uint64_t parsedNodeCount() noexcept
{
    return nodesParsed.load (std::memory_order_relaxed);
}

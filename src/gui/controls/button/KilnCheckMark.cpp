/*
 * Builds the tick as a juce::Path, to use its scale-to-fit transforms, then copies it into the
 * SkPath that callers get.
 */
#include "gui/controls/button/KilnCheckMark.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace
{
juce::Path checkMarkPolygon()
{
    // Only the shape counts here: the fits in checkMarkPath() replace the position and size of
    // these coordinates.
    juce::Path mark;
    mark.startNewSubPath (6.338f, 4.647f);
    mark.lineTo (7.749f, 3.942f);
    mark.lineTo (9.720f, 7.884f);
    mark.lineTo (8.309f, 7.884f);
    mark.lineTo (12.251f, 0.0f);
    mark.lineTo (13.662f, 0.705f);
    mark.lineTo (9.014f, 10.0f);
    mark.closeSubPath();
    return mark;
}

/** The JUCE path as an SkPath, subpath by subpath. */
SkPath checkMarkToSkPath (const juce::Path& path)
{
    SkPath out;
    for (juce::Path::Iterator it (path); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath: out.moveTo (it.x1, it.y1); break;
            case juce::Path::Iterator::lineTo: out.lineTo (it.x1, it.y1); break;
            case juce::Path::Iterator::quadraticTo: out.quadTo (it.x1, it.y1, it.x2, it.y2); break;
            case juce::Path::Iterator::cubicTo: out.cubicTo (it.x1, it.y1, it.x2, it.y2, it.x3, it.y3); break;
            case juce::Path::Iterator::closePath: out.close(); break;
            default: break;
        }
    }
    return out;
}
} // namespace

SkPath checkMarkPath (float top, float side)
{
    // A side of 10 or less leaves no height, so the result is empty before any scaling.
    const float width = std::max (side - 8.0f, 0.0f), height = std::max (side - 10.0f, 0.0f);
    if (width <= 0.0f || height <= 0.0f)
        return {};

    juce::Path mark = checkMarkPolygon();
    mark.applyTransform (mark.getTransformToScaleToFit (0.0f, 0.0f, 1.5f, 0.75f, true));
    // This fit ignores proportions and fills its target: with side 18 and top 0 the tick spans x
    // 4.5 to 14.5 and y 5 to 13.
    mark.applyTransform (mark.getTransformToScaleToFit (4.5f, top + 5.0f, width, height, false));
    return checkMarkToSkPath (mark);
}

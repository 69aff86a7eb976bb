#pragma once

#include "platform/skia/core/SkRefCnt.h"
#include "platform/skia/path/SkPath.h"

/** Base of the effects that change a path before it is drawn (dashes,
    jitter). Immutable and shared: one effect may serve many paints on any
    thread.
*/
class SkPathEffect : public SkRefCnt
{
public:
    /** How the filtered path will be drawn: some effects apply to strokes only. */
    enum class DrawStyle
    {
        kFill,
        kStroke
    };

    /** Writes the effect's version of src into dst (emptied first) and
        returns true, or returns false when the effect leaves the path as it
        is (the caller draws src). resScale is the number of device pixels
        per path unit, for the precision of curves. */
    bool filterPath (SkPath* dst, const SkPath& src, DrawStyle style, SkScalar resScale) const;

protected:
    SkPathEffect() = default;

private:
    virtual bool onFilterPath (SkPath* dst, const SkPath& src, DrawStyle style, SkScalar resScale) const = 0;
};

/*
 * Replays a Cairo path element by element into an SkPath; a path whose status is an error gives an
 * empty one.
 */
#include "platform/skia/text/CairoPath.h"

namespace sklayer
{
SkPath toSkPath (const cairo_path_t& path)
{
    SkPath result;
    if (path.status != CAIRO_STATUS_SUCCESS)
        return result;
    // header.length counts the header and its points (4 for a curve), so each step lands on the
    // next header.
    for (int i = 0; i < path.num_data; i += path.data[i].header.length)
    {
        const cairo_path_data_t* p = &path.data[i];
        const auto point = [p] (int k) { return SkPoint { SkScalar (p[k].point.x), SkScalar (p[k].point.y) }; };
        switch (p->header.type)
        {
            case CAIRO_PATH_MOVE_TO: result.moveTo (point (1)); break;
            case CAIRO_PATH_LINE_TO: result.lineTo (point (1)); break;
            case CAIRO_PATH_CURVE_TO: result.cubicTo (point (1), point (2), point (3)); break;
            case CAIRO_PATH_CLOSE_PATH: result.close(); break;
        }
    }
    return result;
}
} // namespace sklayer

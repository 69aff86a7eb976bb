/*
 * Chooses between OpenGL and software drawing through early returns whose order sets the
 * precedence: a software request wins first, then an unusable display rules OpenGL out.
 */
#include "gui/editor/frame/KilnDrawingPath.h"

#include <string_view>

KilnDrawingPath kilnChooseDrawingPath (const KilnGLXProbe& probe, const char* request)
{
    const std::string_view asked = request != nullptr ? request : "";
    const std::string variable (kilnDrawingPathVariable);
    if (asked == "software")
        return { false, true, variable + "=software asks for the software path" };
    if (! probe.usable)
        return { false, false, probe.problem };
    const std::string renderer = "the OpenGL renderer \"" + probe.renderer + "\"";
    // A request for "opengl" changes nothing here, so `forced` stays false: the display alone
    // would have chosen the same path.
    if (! probe.software)
        return { true, false, probe.renderer.empty() ? "the display offers OpenGL" : renderer + " draws" };
    if (asked == "opengl")
        return { true, true, variable + "=opengl asks for OpenGL, which " + renderer + " draws in software" };
    return { false, false, renderer + " draws in software, at several times the cost of the software path" };
}

#pragma once

#include "gui/editor/frame/KilnGLXProbe.h"

#include <string>

/** Which path the editor draws with, OpenGL or its own software path, and
    the sentence that says why.

    OpenGL draws where the display offers it through a renderer that is not
    itself software: a software OpenGL renderer costs several times what the
    editor's software path does for the same pictures. The environment
    variable SWIVEL_EDITOR_DRAWING forces either path: "opengl" draws with
    OpenGL wherever the display offers it (also through a software
    renderer), "software" never uses OpenGL; any other text, or none, leaves
    the choice to the display.

    @code
    const auto path = kilnChooseDrawingPath (kilnDisplayGL(), std::getenv ("SWIVEL_EDITOR_DRAWING"));
    if (path.openGL)
        context.attachTo (editor);
    @endcode */
struct KilnDrawingPath
{
    bool openGL = false;
    bool forced = false; ///< SWIVEL_EDITOR_DRAWING decided it
    std::string reason;  ///< one sentence
};

/** The environment variable that forces a path. */
inline constexpr const char* kilnDrawingPathVariable = "SWIVEL_EDITOR_DRAWING";

/** The path for a display that offers `probe`, with the variable's text
    `request` (null when unset). */
KilnDrawingPath kilnChooseDrawingPath (const KilnGLXProbe& probe, const char* request);

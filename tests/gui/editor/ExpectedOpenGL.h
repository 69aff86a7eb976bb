#pragma once

#include <cstdlib>
#include <string>

namespace swivel_test
{
/** Whether this run's display is expected to give the editor OpenGL (the
    registrations without GLX or with too old a GL say SWIVEL_EXPECT_GL=0). */
inline bool editorRunExpectsOpenGL()
{
    const char* expected = std::getenv ("SWIVEL_EXPECT_GL");
    return expected == nullptr || std::string (expected) != "0";
}
} // namespace swivel_test

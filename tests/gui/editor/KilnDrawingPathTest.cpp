/*
 * Checks how the editor picks between drawing with OpenGL and drawing in software, without needing
 * a display. One table puts renderer names to kilnIsSoftwareRenderer. The other gives hand-made
 * KilnGLXProbe values and a request text to kilnChooseDrawingPath and compares the path, whether
 * it was forced, and the reason word for word. The probes carry a software flag set by hand, so
 * the second test does not lean on the first.
 */
#include "gui/editor/frame/KilnDrawingPath.h"

#include <gtest/gtest.h>

#include <string>

TEST (DrawingPath, RendererNamesThatDrawInSoftwareAreToldFromHardwareOnes)
{
    struct Case
    {
        const char* renderer;
        bool software;
    };
    // "LLVM" alone must not count as software: the Radeon name contains it and draws in hardware.
    // Case does not matter, as "swrast" and "SWRAST" show, and an empty name is not taken for
    // software.
    const Case cases[] = {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "llvmpipe (LLVM 11.0.1, 128 bits)", true },
        { "Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true },
        { "softpipe", true },
        { "Gallium 0.4 on softpipe", true },
        { "Software Rasterizer", true },
        { "Mesa DRI Intel(R) HD Graphics 620 (KBL GT2)", false },
        { "Mesa X11 swrast", true },
        { "SWRAST", true },
        { "AMD Radeon RX 6700 XT (navi22, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false },
        { "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false },
        { "virgl (Mesa Intel(R) UHD Graphics 630)", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (kilnIsSoftwareRenderer (c.renderer), c.software) << c.renderer;
}

TEST (DrawingPath, TheDisplayDecidesUnlessTheVariableForcesEitherPath)
{
    const KilnGLXProbe hardware { true, {}, "Mesa Intel(R) UHD Graphics 630 (CFL GT2)", false };
    const KilnGLXProbe software { true, {}, "llvmpipe (LLVM 15.0.6, 256 bits)", true };
    const KilnGLXProbe none { false, "the X display offers no GLX", {}, false };
    struct Case
    {
        const KilnGLXProbe& probe;
        const char* request;
        bool openGL, forced;
        const char* reason;
    };
    // A request for software is reported as forced even without GLX. One for OpenGL is forced just
    // where it overrules a software renderer; it cannot bring back a missing GLX. An empty or
    // unfamiliar text counts as no request.
    const Case cases[] = {
        { hardware, nullptr, true, false, "the OpenGL renderer \"Mesa Intel(R) UHD Graphics 630 (CFL GT2)\" draws" },
        { hardware, "opengl", true, false, "the OpenGL renderer \"Mesa Intel(R) UHD Graphics 630 (CFL GT2)\" draws" },
        { hardware, "software", false, true, "SWIVEL_EDITOR_DRAWING=software asks for the software path" },
        { hardware, "OpenGL please", true, false, "the OpenGL renderer \"Mesa Intel(R) UHD Graphics 630 (CFL GT2)\" draws" },
        { software, nullptr, false, false,
          "the OpenGL renderer \"llvmpipe (LLVM 15.0.6, 256 bits)\" draws in software, at several times the cost of the "
          "software path" },
        { software, "", false, false,
          "the OpenGL renderer \"llvmpipe (LLVM 15.0.6, 256 bits)\" draws in software, at several times the cost of the "
          "software path" },
        { software, "opengl", true, true,
          "SWIVEL_EDITOR_DRAWING=opengl asks for OpenGL, which the OpenGL renderer \"llvmpipe (LLVM 15.0.6, 256 bits)\" "
          "draws in software" },
        { none, "opengl", false, false, "the X display offers no GLX" },
        { none, "software", false, true, "SWIVEL_EDITOR_DRAWING=software asks for the software path" },
    };
    for (const auto& c : cases)
    {
        const auto path = kilnChooseDrawingPath (c.probe, c.request);
        // The test for null is needed because a std::string must not be built from a null pointer,
        // and two cases leave the variable unset.
        const std::string context = c.probe.renderer + " / " + (c.request != nullptr ? c.request : "(unset)");
        EXPECT_EQ (path.openGL, c.openGL) << context;
        EXPECT_EQ (path.forced, c.forced) << context;
        EXPECT_EQ (path.reason, c.reason) << context;
    }
}

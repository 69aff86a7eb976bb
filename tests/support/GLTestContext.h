#pragma once

// An OpenGL 3.2 core context for tests, without a window: an EGL context on
// Mesa's surfaceless platform, current on the calling thread while the
// object lives. It has no default framebuffer: draw into framebuffers of
// your own and read them back with readPixels().
//
//   swivel_test::GLTestContext gl;
//   ASSERT_TRUE (gl.isCurrent()) << gl.problem();   // fails with the reason
//   KilnGPURenderer renderer (swivel_test::GLTestContext::loader);
//
// Link the test with EGL (pkg-config egl). Pixel images are written as PNG
// under SWIVEL_TEST_PNG_DIR with writePng() (link cairo as well).

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace swivel_test
{
class GLTestContext
{
public:
    GLTestContext() { open(); }

    ~GLTestContext()
    {
        if (display == EGL_NO_DISPLAY)
            return;
        eglMakeCurrent (display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT)
            eglDestroyContext (display, context);
        eglTerminate (display);
    }

    GLTestContext (const GLTestContext&) = delete;
    GLTestContext& operator= (const GLTestContext&) = delete;

    bool isCurrent() const { return current; }
    const std::string& problem() const { return why; }

    /** The entry-point loader for the GPU layer. */
    static void* loader (const char* name) { return reinterpret_cast<void*> (eglGetProcAddress (name)); }

    /** A GL function of the context's own, for the test's checks. */
    template <typename Function>
    static Function function (const char* name)
    {
        return reinterpret_cast<Function> (eglGetProcAddress (name));
    }

    /** The pixels of the bound read framebuffer's rectangle as 0xAARRGGBB
        words (premultiplied as stored), top row first. */
    static std::vector<uint32_t> readPixels (int width, int height)
    {
        std::vector<uint8_t> rgba (size_t (width) * size_t (height) * 4);
        function<PFNGLPIXELSTOREIPROC> ("glPixelStorei") (GL_PACK_ALIGNMENT, 4);
        function<PFNGLREADPIXELSPROC> ("glReadPixels") (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<uint32_t> argb (size_t (width) * size_t (height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto* p = &rgba[(size_t (height - 1 - y) * size_t (width) + size_t (x)) * 4];
                argb[size_t (y) * size_t (width) + size_t (x)] = (uint32_t (p[3]) << 24) | (uint32_t (p[0]) << 16)
                                                                 | (uint32_t (p[1]) << 8) | uint32_t (p[2]);
            }
        return argb;
    }

    /** Whether two 0xAARRGGBB words differ by at most `tolerance` in every channel. */
    static bool nearARGB (uint32_t a, uint32_t b, int tolerance)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            const int difference = int ((a >> shift) & 0xFF) - int ((b >> shift) & 0xFF);
            if (difference > tolerance || difference < -tolerance)
                return false;
        }
        return true;
    }

private:
    void open()
    {
        const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC> (
            eglGetProcAddress ("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
            return fail ("EGL has no eglGetPlatformDisplayEXT");

        display = getPlatformDisplay (EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || eglInitialize (display, nullptr, nullptr) != EGL_TRUE)
            return fail ("the surfaceless EGL display could not be initialised");
        if (eglBindAPI (EGL_OPENGL_API) != EGL_TRUE)
            return fail ("EGL does not offer desktop OpenGL");

        const EGLint contextAttributes[] = { EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 2,
                                             EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                             EGL_NONE };
        context = eglCreateContext (display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
        if (context == EGL_NO_CONTEXT)
            return fail ("EGL could not create an OpenGL 3.2 core context");
        if (eglMakeCurrent (display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE)
            return fail ("the OpenGL context could not be made current without a surface");
        current = true;
    }

    void fail (const std::string& reason)
    {
        why = "No OpenGL 3.2 core context could be created: " + reason + ".";
    }

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    bool current = false;
    std::string why;
};
} // namespace swivel_test

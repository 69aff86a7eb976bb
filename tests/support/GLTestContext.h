#pragma once

// An OpenGL 3.2 core context for tests, without a window: an EGL context on
// Mesa's surfaceless platform, or, where EGL offers none, a GLX context with
// a small pbuffer on the X display (under xvfb-run); current on the calling
// thread while the object lives. Draw into framebuffers of your own and read
// them back with readPixels(). SWIVEL_TEST_GL=glx skips EGL.
//
//   swivel_test::GLTestContext gl;
//   ASSERT_TRUE (gl.isCurrent()) << gl.problem();   // fails with the reason
//   KilnGPURenderer renderer (swivel_test::GLTestContext::loader);
//
// Link the test with EGL and GLX (pkg-config egl glx x11). Pixel images are written as PNG
// under SWIVEL_TEST_PNG_DIR with writePng() (link cairo as well).

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The few X and GLX functions the fallback calls (declared here so that the
// X headers' macros stay out of the tests).
struct _XDisplay;
extern "C" _XDisplay* XOpenDisplay (const char*);
extern "C" int XDefaultScreen (_XDisplay*);
extern "C" int XFree (void*);
extern "C" void (*glXGetProcAddressARB (const unsigned char*))();

namespace swivel_test
{
class GLTestContext
{
public:
    GLTestContext()
    {
        const char* choice = std::getenv ("SWIVEL_TEST_GL");
        if (choice == nullptr || std::strcmp (choice, "glx") != 0)
            open();
        if (! current)
            openGLX();
    }

    ~GLTestContext()
    {
        if (glx.display != nullptr)
            closeGLX();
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
    static void* loader (const char* name)
    {
        if (usingGLX())
            return reinterpret_cast<void*> (glXGetProcAddressARB (reinterpret_cast<const unsigned char*> (name)));
        return reinterpret_cast<void*> (eglGetProcAddress (name));
    }

    /** A GL function of the context's own, for the test's checks. */
    template <typename Function>
    static Function function (const char* name)
    {
        return reinterpret_cast<Function> (loader (name));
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

    static bool& usingGLX()
    {
        static bool glxChosen = false;
        return glxChosen;
    }

    template <typename Function>
    static Function glxFunction (const char* name)
    {
        return reinterpret_cast<Function> (glXGetProcAddressARB (reinterpret_cast<const unsigned char*> (name)));
    }

    void openGLX()
    {
        // One connection for the whole run: a virtual display whose last
        // client leaves resets, and refuses the next one for a moment.
        static _XDisplay* const connection = XOpenDisplay (nullptr);
        glx.display = connection;
        if (glx.display == nullptr)
            return fail ("there is no X display for GLX");

        using ChooseConfig = void** (*) (_XDisplay*, int, const int*, int*);
        using CreateContext = void* (*) (_XDisplay*, void*, void*, int, const int*);
        using CreatePbuffer = unsigned long (*) (_XDisplay*, void*, const int*);
        using MakeCurrent = int (*) (_XDisplay*, unsigned long, unsigned long, void*);

        const int configAttributes[] = { 0x8010 /* drawable type */, 0x4 /* pbuffer */, 0x8011 /* render type */, 0x1 /* RGBA */, 0 };
        int numConfigs = 0;
        auto** configs = glxFunction<ChooseConfig> ("glXChooseFBConfig") (glx.display, XDefaultScreen (glx.display), configAttributes, &numConfigs);
        if (configs == nullptr || numConfigs < 1)
            return fail ("GLX has no pbuffer configuration");
        void* config = configs[0];
        XFree (configs);

        const int contextAttributes[] = { 0x2091, 3, 0x2092, 2, 0x9126, 0x1, 0 }; // 3.2 core
        const auto createContext = glxFunction<CreateContext> ("glXCreateContextAttribsARB");
        glx.context = createContext != nullptr ? createContext (glx.display, config, nullptr, 1, contextAttributes) : nullptr;
        if (glx.context == nullptr)
            return fail ("GLX could not create an OpenGL 3.2 core context");

        const int pbufferAttributes[] = { 0x8041, 16, 0x8040, 16, 0 }; // width, height
        glx.pbuffer = glxFunction<CreatePbuffer> ("glXCreatePbuffer") (glx.display, config, pbufferAttributes);
        if (glxFunction<MakeCurrent> ("glXMakeContextCurrent") (glx.display, glx.pbuffer, glx.pbuffer, glx.context) == 0)
            return fail ("the GLX context could not be made current");
        usingGLX() = true;
        current = true;
        why.clear();
    }

    void closeGLX()
    {
        using MakeCurrent = int (*) (_XDisplay*, unsigned long, unsigned long, void*);
        glxFunction<MakeCurrent> ("glXMakeContextCurrent") (glx.display, 0, 0, nullptr);
        if (glx.pbuffer != 0)
            glxFunction<void (*) (_XDisplay*, unsigned long)> ("glXDestroyPbuffer") (glx.display, glx.pbuffer);
        if (glx.context != nullptr)
            glxFunction<void (*) (_XDisplay*, void*)> ("glXDestroyContext") (glx.display, glx.context);
        usingGLX() = false;
    }

    void fail (const std::string& reason)
    {
        reasons += (reasons.empty() ? "" : "; ") + reason;
        why = "No OpenGL 3.2 core context could be created: " + reasons + ".";
    }

    struct
    {
        _XDisplay* display = nullptr;
        void* context = nullptr;
        unsigned long pbuffer = 0;
    } glx;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    bool current = false;
    std::string why;
    std::string reasons;
};
} // namespace swivel_test

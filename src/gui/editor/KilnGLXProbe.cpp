/*
 * Finds out whether an X display can give the editor the OpenGL it needs, by trying it on a
 * connection of its own. The probe goes from the extension and its version to a frame-buffer
 * configuration and then a real context, and stops at the first failure with a sentence naming it.
 * X errors on that connection are trapped throughout, so a refused request becomes a result
 * instead of reaching the handler installed before. kilnDisplayGL keeps one result for the whole
 * process.
 */
#include "gui/editor/KilnGLXProbe.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
#ifndef GLX_CONTEXT_MAJOR_VERSION_ARB
#define GLX_CONTEXT_MAJOR_VERSION_ARB 0x2091
#define GLX_CONTEXT_MINOR_VERSION_ARB 0x2092
#define GLX_CONTEXT_PROFILE_MASK_ARB 0x9126
#define GLX_CONTEXT_CORE_PROFILE_BIT_ARB 0x00000001
#endif

using CreateContextAttribs = GLXContext (*) (Display*, GLXFBConfig, GLXContext, Bool, const int*);

/** Catches the X errors of one connection while it lives; errors of other
    connections go to the handler it replaced. */
class ConnectionErrorTrap
{
public:
    // Xlib has one error handler per process, and the trap's state is static to match, so two
    // traps must not overlap. The connection is set before the handler is installed, so the
    // handler can recognise it from the first error on.
    explicit ConnectionErrorTrap (Display* connection)
    {
        trapped = connection;
        caught = false;
        previous = XSetErrorHandler (&handle);
    }

    ~ConnectionErrorTrap()
    {
        XSetErrorHandler (previous);
        trapped = nullptr;
    }

    ConnectionErrorTrap (const ConnectionErrorTrap&) = delete;
    ConnectionErrorTrap& operator= (const ConnectionErrorTrap&) = delete;

    /** Whether an error of the connection arrived (after an XSync). */
    static bool caughtError() noexcept { return caught; }

private:
    static int handle (Display* display, XErrorEvent* event)
    {
        if (display == trapped)
        {
            caught = true;
            return 0;
        }
        return previous != nullptr ? previous (display, event) : 0;
    }

    static inline Display* trapped = nullptr;
    static inline bool caught = false;
    static inline XErrorHandler previous = nullptr;
};

struct DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};

// Builds the attribute and value pairs that GLX reads up to the closing None, which must stay
// last. The sizes are minimums, so deeper buffers match too.
std::vector<int> frameBufferRequest (bool multisampled)
{
    std::vector<int> attributes { GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 8,
                                  GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 16,
                                  GLX_STENCIL_SIZE, 0 };
    if (multisampled)
        attributes.insert (attributes.end(), { GLX_SAMPLE_BUFFERS, 1, GLX_SAMPLES, 4 });
    attributes.push_back (None);
    return attributes;
}

/** The first configuration for the request, multisampled when there is one. */
GLXFBConfig chooseConfiguration (Display* display)
{
    // Four samples are asked for first; the plain request follows only when that yields nothing.
    for (bool multisampled : { true, false })
    {
        int count = 0;
        const auto request = frameBufferRequest (multisampled);
        if (GLXFBConfig* configs = glXChooseFBConfig (display, DefaultScreen (display), request.data(), &count))
        {
            GLXFBConfig first = count > 0 ? configs[0] : nullptr;
            // This frees only the array; the configuration handle copied from it stays valid.
            XFree (configs);
            if (first != nullptr)
                return first;
        }
    }
    return nullptr;
}

// Creates a context and destroys it at once, without making it current. It relies on a
// ConnectionErrorTrap being alive, because a refusal may arrive as an X error.
bool canMakeCoreContext (Display* display, GLXFBConfig config)
{
    const auto create = reinterpret_cast<CreateContextAttribs> (
        glXGetProcAddressARB (reinterpret_cast<const GLubyte*> ("glXCreateContextAttribsARB")));
    if (create == nullptr)
        return false;
    const int attributes[] { GLX_CONTEXT_MAJOR_VERSION_ARB, 3, GLX_CONTEXT_MINOR_VERSION_ARB, 2,
                             GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_CORE_PROFILE_BIT_ARB, None };
    GLXContext context = create (display, config, nullptr, True, attributes);
    // X errors arrive asynchronously; the sync brings in those from the creation before the result
    // is judged. The second sync does the same for the destruction.
    XSync (display, False);
    if (context != nullptr)
        glXDestroyContext (display, context);
    XSync (display, False);
    return context != nullptr && ! ConnectionErrorTrap::caughtError();
}

KilnGLXProbe failure (const char* sentence)
{
    return { false, sentence };
}
} // namespace

KilnGLXProbe probeGLXDisplay (const char* displayName)
{
    std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (displayName));
    if (display == nullptr)
        return failure ("the X display cannot be opened");

    // Declared after the display, so it is destroyed first and the old handler is back before the
    // connection closes.
    ConnectionErrorTrap trap (display.get());
    int errorBase = 0, eventBase = 0, major = 0, minor = 0;
    if (! glXQueryExtension (display.get(), &errorBase, &eventBase))
        return failure ("the X display offers no GLX");
    // The frame-buffer configuration calls used below came with GLX 1.3.
    if (! glXQueryVersion (display.get(), &major, &minor) || major < 1 || (major == 1 && minor < 3))
        return failure ("the X display offers GLX older than 1.3");
    GLXFBConfig config = chooseConfiguration (display.get());
    if (config == nullptr || ConnectionErrorTrap::caughtError())
        return failure ("the X display has no frame-buffer configuration with 8-bit RGBA and a 16-bit depth buffer");
    if (! canMakeCoreContext (display.get(), config))
        return failure ("the OpenGL driver cannot make a 3.2 core-profile context");
    return { true, {} };
}

const KilnGLXProbe& kilnDisplayGL()
{
    // The first call probes and prints the failure; later calls return the same result, even if
    // the display has changed since. The null name makes Xlib use the DISPLAY environment
    // variable.
    static const KilnGLXProbe probe = [] {
        auto result = probeGLXDisplay (nullptr);
        if (! result.usable)
            std::fprintf (stderr, "Swivel: the editor draws without OpenGL: %s\n", result.problem.c_str());
        return result;
    }();
    return probe;
}

/*
 * Tries out, on a private X connection, each step an OpenGL 3.2 core context needs, and reports
 * the first that fails. probeGLXDisplay opens the connection, traps its X errors, checks GLX and
 * its version, picks a configuration and has a context made and destroyed again. X errors arrive
 * late, so the context's creation is followed by an XSync before the trap's flag is read. The trap
 * keeps its state in static members, so one may live at a time. kilnDisplayGL keeps the result for
 * the rest of the process.
 */
#include "gui/editor/frame/KilnGLXProbe.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cctype>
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
#ifndef GLX_RENDERER_ACCELERATED_MESA
#define GLX_RENDERER_ACCELERATED_MESA 0x8186
#endif

using CreateContextAttribs = GLXContext (*) (Display*, GLXFBConfig, GLXContext, Bool, const int*);
using QueryCurrentRendererInteger = Bool (*) (int attribute, unsigned int* value);

// The caller supplies the signature, which must match the named function, since the cast checks
// nothing. Callers test the result for null before use.
template <typename Function>
Function glxFunction (const char* name)
{
    return reinterpret_cast<Function> (glXGetProcAddressARB (reinterpret_cast<const GLubyte*> (name)));
}

/** Catches the X errors of one connection while it lives; errors of other
    connections go to the handler it replaced. */
class ConnectionErrorTrap
{
public:
    explicit ConnectionErrorTrap (Display* connection)
    {
        // The state is set before the handler goes in, so the handler finds the connection it has
        // to watch and a flag cleared of an earlier trap's errors.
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

    // Xlib's handler is a plain function without a user pointer, so what it needs has to be
    // static. A second trap alive at the same time would overwrite these.
    static inline Display* trapped = nullptr;
    static inline bool caught = false;
    static inline XErrorHandler previous = nullptr;
};

struct DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};

// Builds the attribute list as name and value pairs ended by None, which is where GLX stops
// reading. The sizes for colour, alpha and depth are minimums, so a deeper configuration may match
// too.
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
    // Multisampling is tried first. The plain request follows when no 4-sample configuration
    // exists, so lacking one does not fail the probe.
    for (bool multisampled : { true, false })
    {
        int count = 0;
        const auto request = frameBufferRequest (multisampled);
        if (GLXFBConfig* configs = glXChooseFBConfig (display, DefaultScreen (display), request.data(), &count))
        {
            // The handle is copied out before XFree releases the array. The configuration it names
            // belongs to the display and stays valid.
            GLXFBConfig first = count > 0 ? configs[0] : nullptr;
            XFree (configs);
            if (first != nullptr)
                return first;
        }
    }
    return nullptr;
}

/** With `context` current without a drawable (as a 3.2 context may be):
    its renderer's name, and whether it draws in software by the name or by
    what Mesa says of its acceleration. Nothing when it cannot be made current. */
void readRenderer (Display* display, GLXContext context, KilnGLXProbe& probe)
{
    if (! glXMakeContextCurrent (display, None, None, context))
        return;
    if (const auto* name = glGetString (GL_RENDERER))
        probe.renderer = reinterpret_cast<const char*> (name);
    // A renderer that was not read is an empty text, which matches no software name.
    probe.software = kilnIsSoftwareRenderer (probe.renderer);
    // Starts as accelerated, so a missing or failing Mesa query leaves the verdict from the name
    // alone. The query can turn software on but not off.
    unsigned int accelerated = 1;
    if (const auto query = glxFunction<QueryCurrentRendererInteger> ("glXQueryCurrentRendererIntegerMESA"))
        if (query (GLX_RENDERER_ACCELERATED_MESA, &accelerated) && accelerated == 0)
            probe.software = true;
    // Released here because destroying a context that is still current is put off until it no
    // longer is.
    glXMakeContextCurrent (display, None, None, nullptr);
}

bool canMakeCoreContext (Display* display, GLXFBConfig config, KilnGLXProbe& probe)
{
    const auto create = glxFunction<CreateContextAttribs> ("glXCreateContextAttribsARB");
    if (create == nullptr)
        return false;
    const int attributes[] { GLX_CONTEXT_MAJOR_VERSION_ARB, 3, GLX_CONTEXT_MINOR_VERSION_ARB, 2,
                             GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_CORE_PROFILE_BIT_ARB, None };
    GLXContext context = create (display, config, nullptr, True, attributes);
    // Creation errors come back asynchronously. Without this round trip the flag could be read
    // before the error arrived, and a failed context would pass as made.
    XSync (display, False);
    const bool made = context != nullptr && ! ConnectionErrorTrap::caughtError();
    // A driver that cannot make the context current without a drawable
    // leaves the renderer unread; that is no reason against OpenGL.
    if (made)
        readRenderer (display, context, probe);
    // Tested apart from `made`, since a context handle can come back along with an X error and has
    // to be destroyed then too.
    if (context != nullptr)
        glXDestroyContext (display, context);
    // Brings in the errors of reading and destroying while the trap still stands. `made` is
    // already settled, so they do not change the answer.
    XSync (display, False);
    return made;
}

KilnGLXProbe failure (const char* sentence)
{
    return { false, sentence, {}, false };
}
} // namespace

KilnGLXProbe probeGLXDisplay (const char* displayName)
{
    std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (displayName));
    if (display == nullptr)
        return failure ("the X display cannot be opened");

    // Declared after the display, so it is destroyed first: the former handler is back before the
    // connection closes, on every return below.
    ConnectionErrorTrap trap (display.get());
    int errorBase = 0, eventBase = 0, major = 0, minor = 0;
    if (! glXQueryExtension (display.get(), &errorBase, &eventBase))
        return failure ("the X display offers no GLX");
    // GLX 1.2 is refused, 1.3 and 1.4 pass, and so would 2.0, as the minor number counts only when
    // the major is 1.
    if (! glXQueryVersion (display.get(), &major, &minor) || major < 1 || (major == 1 && minor < 3))
        return failure ("the X display offers GLX older than 1.3");
    GLXFBConfig config = chooseConfiguration (display.get());
    if (config == nullptr || ConnectionErrorTrap::caughtError())
        return failure ("the X display has no frame-buffer configuration with 8-bit RGBA and a 16-bit depth buffer");
    KilnGLXProbe probe;
    if (! canMakeCoreContext (display.get(), config, probe))
        return failure ("the OpenGL driver cannot make a 3.2 core-profile context");
    probe.usable = true;
    return probe;
}

bool kilnIsSoftwareRenderer (const std::string& renderer)
{
    // Lower-casing a copy lets one spelling match them all: "Software Rasterizer" becomes
    // "software rasterizer" and is found. The unsigned char matters because std::tolower is
    // undefined for negative values.
    std::string lower (renderer);
    std::transform (lower.begin(), lower.end(), lower.begin(), [] (unsigned char c) { return char (std::tolower (c)); });
    constexpr std::array<const char*, 4> softwareNames { "llvmpipe", "softpipe", "swrast", "software rasterizer" };
    return std::any_of (softwareNames.begin(), softwareNames.end(),
                        [&lower] (const char* name) { return lower.find (name) != std::string::npos; });
}

const KilnGLXProbe& kilnDisplayGL()
{
    // A static's initialiser runs once, so both the probe and the message on stderr happen at the
    // first call only.
    static const KilnGLXProbe probe = [] {
        auto result = probeGLXDisplay (nullptr);
        if (! result.usable)
            std::fprintf (stderr, "Swivel: the editor draws without OpenGL: %s\n", result.problem.c_str());
        return result;
    }();
    return probe;
}

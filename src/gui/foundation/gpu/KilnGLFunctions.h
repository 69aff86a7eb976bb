#pragma once

#include "gui/foundation/gpu/KilnGLTypes.h"

#include <GL/glcorearb.h>

#include <string>

/** The OpenGL entry points the GPU layer calls, resolved by name through a
    loader the context's owner supplies (the toolkit's extension-function
    lookup, glXGetProcAddress, eglGetProcAddress).

    On Linux the addresses such loaders return do not depend on the context,
    so one process-wide table serves every context; it is filled on the first
    load that finds every entry and never changes afterwards.

    This header brings the GL's own declarations: only the GPU layer's
    sources (and tests) include it, never a header that toolkit code sees.

    @code
    if (! loadKilnGLFunctions (&eglGetProcAddressAsLoader))
        report ("OpenGL entry points are missing");
    kilnGL().glBindTexture (GL_TEXTURE_2D, name);
    @endcode
*/
#define KILN_GL_FUNCTIONS(X)                                        \
    X (PFNGLGETSTRINGPROC, glGetString)                             \
    X (PFNGLGETINTEGERVPROC, glGetIntegerv)                         \
    X (PFNGLGETERRORPROC, glGetError)                               \
    X (PFNGLVIEWPORTPROC, glViewport)                               \
    X (PFNGLCLEARCOLORPROC, glClearColor)                           \
    X (PFNGLCLEARPROC, glClear)                                     \
    X (PFNGLENABLEPROC, glEnable)                                   \
    X (PFNGLDISABLEPROC, glDisable)                                 \
    X (PFNGLISENABLEDPROC, glIsEnabled)                             \
    X (PFNGLBLENDFUNCPROC, glBlendFunc)                             \
    X (PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)             \
    X (PFNGLBLENDEQUATIONPROC, glBlendEquation)                     \
    X (PFNGLBLENDCOLORPROC, glBlendColor)                           \
    X (PFNGLREADPIXELSPROC, glReadPixels)                           \
    X (PFNGLPIXELSTOREIPROC, glPixelStorei)                         \
    X (PFNGLGENTEXTURESPROC, glGenTextures)                         \
    X (PFNGLDELETETEXTURESPROC, glDeleteTextures)                   \
    X (PFNGLBINDTEXTUREPROC, glBindTexture)                         \
    X (PFNGLACTIVETEXTUREPROC, glActiveTexture)                     \
    X (PFNGLTEXPARAMETERIPROC, glTexParameteri)                     \
    X (PFNGLTEXIMAGE2DPROC, glTexImage2D)                           \
    X (PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                     \
    X (PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                 \
    X (PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)           \
    X (PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                 \
    X (PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)       \
    X (PFNGLCREATESHADERPROC, glCreateShader)                       \
    X (PFNGLSHADERSOURCEPROC, glShaderSource)                       \
    X (PFNGLCOMPILESHADERPROC, glCompileShader)                     \
    X (PFNGLGETSHADERIVPROC, glGetShaderiv)                         \
    X (PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)               \
    X (PFNGLDELETESHADERPROC, glDeleteShader)                       \
    X (PFNGLCREATEPROGRAMPROC, glCreateProgram)                     \
    X (PFNGLATTACHSHADERPROC, glAttachShader)                       \
    X (PFNGLLINKPROGRAMPROC, glLinkProgram)                         \
    X (PFNGLGETPROGRAMIVPROC, glGetProgramiv)                       \
    X (PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)             \
    X (PFNGLDELETEPROGRAMPROC, glDeleteProgram)                     \
    X (PFNGLUSEPROGRAMPROC, glUseProgram)                           \
    X (PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)           \
    X (PFNGLGETATTRIBLOCATIONPROC, glGetAttribLocation)             \
    X (PFNGLUNIFORM1FPROC, glUniform1f)                             \
    X (PFNGLUNIFORM2FPROC, glUniform2f)                             \
    X (PFNGLUNIFORM3FPROC, glUniform3f)                             \
    X (PFNGLUNIFORM4FPROC, glUniform4f)                             \
    X (PFNGLGENBUFFERSPROC, glGenBuffers)                           \
    X (PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                     \
    X (PFNGLBINDBUFFERPROC, glBindBuffer)                           \
    X (PFNGLBUFFERDATAPROC, glBufferData)                           \
    X (PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                 \
    X (PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)           \
    X (PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                 \
    X (PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)         \
    X (PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
    X (PFNGLDRAWELEMENTSPROC, glDrawElements)                       \
    X (PFNGLISTEXTUREPROC, glIsTexture)                             \
    X (PFNGLISFRAMEBUFFERPROC, glIsFramebuffer)

struct KilnGLFunctions
{
#define KILN_GL_DECLARE_ENTRY(type, name) type name = nullptr;
    KILN_GL_FUNCTIONS (KILN_GL_DECLARE_ENTRY)
#undef KILN_GL_DECLARE_ENTRY
};

/** Fills the process-wide table through `loader` unless an earlier load
    completed it. Returns true when every entry is present; otherwise names
    the first missing entry in `missing` (when given) and leaves the table as
    it was. Any thread; a context should be current, as some loaders answer
    only then. */
bool loadKilnGLFunctions (KilnGLProcLoader loader, std::string* missing = nullptr);

/** Whether a load has completed the table. */
bool kilnGLFunctionsLoaded() noexcept;

/** The process-wide table; its entries are null until a load completed it. */
const KilnGLFunctions& kilnGL() noexcept;

#pragma once

/** The GL's scalar types as the GPU layer's headers name them. The headers
    include no GL header, so that code including them may also include the
    toolkit's own GL declarations; the sources check that these match. */
using KilnGLName = unsigned int; ///< a GL object name (GLuint)
using KilnGLEnum = unsigned int; ///< a GL enumerant (GLenum)
using KilnGLInt = int;           ///< GLint

/** Resolves an OpenGL entry point by name (the toolkit's extension-function
    lookup, glXGetProcAddress, eglGetProcAddress); null when it is missing. */
using KilnGLProcLoader = void* (*) (const char* name);

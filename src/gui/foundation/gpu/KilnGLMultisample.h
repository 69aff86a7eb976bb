#pragma once

#include "gui/foundation/gpu/KilnGLFunctions.h"

/** The two multisample entry points, resolved by name; either may be
    missing, so each must be checked before it is called. */
struct KilnGLMultisampleEntryPoints
{
    PFNGLTEXIMAGE2DMULTISAMPLEPROC glTexImage2DMultisample = nullptr;
    PFNGLBLITFRAMEBUFFERPROC glBlitFramebuffer = nullptr;

    bool hasTexImage2DMultisample() const noexcept { return glTexImage2DMultisample != nullptr; }
    bool hasBlitFramebuffer() const noexcept { return glBlitFramebuffer != nullptr; }
};

/** Fills each empty slot of `entryPoints` through `loader` (a slot already
    filled is not looked up again). Returns true when both slots are filled.
    Called each time an OpenGL context is created. */
bool loadGLMultisampleEntryPoints (KilnGLMultisampleEntryPoints& entryPoints, KilnGLProcLoader loader);

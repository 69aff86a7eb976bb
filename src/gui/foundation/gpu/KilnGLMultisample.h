#pragma once

#include "gui/foundation/gpu/KilnGLTypes.h"

/** The two multisample entry points, resolved by name; either may be
    missing, so each must be checked before it is called. */
struct KilnGLMultisampleEntryPoints
{
    using TexImage2DMultisample = void (*) (KilnGLEnum target, int samples, KilnGLEnum internalFormat, int width,
                                            int height, unsigned char fixedSampleLocations);
    using BlitFramebuffer = void (*) (KilnGLInt srcX0, KilnGLInt srcY0, KilnGLInt srcX1, KilnGLInt srcY1,
                                      KilnGLInt dstX0, KilnGLInt dstY0, KilnGLInt dstX1, KilnGLInt dstY1,
                                      unsigned int mask, KilnGLEnum filter);

    TexImage2DMultisample glTexImage2DMultisample = nullptr;
    BlitFramebuffer glBlitFramebuffer = nullptr;

    bool hasTexImage2DMultisample() const noexcept { return glTexImage2DMultisample != nullptr; }
    bool hasBlitFramebuffer() const noexcept { return glBlitFramebuffer != nullptr; }
};

/** Fills each empty slot of `entryPoints` through `loader` (a slot already
    filled is not looked up again). Returns true when both slots are filled.
    Called each time an OpenGL context is created. */
bool loadGLMultisampleEntryPoints (KilnGLMultisampleEntryPoints& entryPoints, KilnGLProcLoader loader);

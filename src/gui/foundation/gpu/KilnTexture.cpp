/*
 * Manages the storage, contents and lifetime of one GL texture. The constructor fixes the size,
 * upload() refills the whole image as often as needed, and release() must be called to free the GL
 * name, as no destructor here does it.
 */
#include "gui/foundation/gpu/KilnTexture.h"

#include "gui/foundation/gpu/GLBindingSaver.h"
#include "gui/foundation/gpu/KilnGLFunctions.h"

KilnTexture::KilnTexture (int w, int h)
    : width (w),
      height (h),
      quadSize { static_cast<float> (w), static_cast<float> (h) }
{
    const auto& gl = kilnGL();
    const GLBindingSaver saved ({ GL_TEXTURE_BINDING_2D });

    gl.glGenTextures (1, &textureId);
    gl.glBindTexture (GL_TEXTURE_2D, textureId);
    gl.glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only level 0 is ever filled; GL's default minifying filter expects mipmaps and would leave
    // the texture incomplete.
    gl.glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

void KilnTexture::upload (const void* pixels, float x, float y)
{
    const auto& gl = kilnGL();
    {
        const GLBindingSaver saved ({ GL_TEXTURE_BINDING_2D });
        gl.glBindTexture (GL_TEXTURE_2D, textureId);
        // Rows must be tightly packed: at 4 bytes a pixel, a 64 x 32 image is read as 8192
        // consecutive bytes.
        gl.glPixelStorei (GL_UNPACK_ALIGNMENT, 4);
        gl.glPixelStorei (GL_UNPACK_ROW_LENGTH, 0);
        gl.glTexSubImage2D (GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    }
    quadPosition = { x, y };
}

void KilnTexture::release()
{
    if (textureId != 0)
        kilnGL().glDeleteTextures (1, &textureId);
    textureId = 0;
}

/*
 * Draws textures as quads by reusing one static unit quad and changing only the uniforms.
 * Construction builds the shader first, because the attribute locations in buildGeometry() come
 * from its program. Each drawTexture() call converts the texture's top-down position to GL's
 * bottom-up pixels, using the viewportSize and viewportOffset that must already describe the
 * current target.
 */
#include "gui/foundation/gpu/SingleQuadRender.h"

#include "gui/foundation/gpu/GLBindingSaver.h"
#include "gui/foundation/gpu/KilnGLFunctions.h"

#include <cstdint>

namespace
{
// Four positions of three floats, then four texture coordinates of two.
const float quadVertices[] = {
    0.0f, 0.0f, 0.0f, 1.0f, -1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f, 0.0f,
    0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f
};
// Vertices 0 to 3 are top left, bottom right, bottom left and top right; the two triangles share
// the diagonal from 0 to 1.
const GLuint quadIndices[] = { 0, 1, 2, 0, 3, 1 };
// The texture coordinates follow the 12 position floats, so they start at byte 48.
constexpr uintptr_t texcoordOffset = 12 * sizeof (float);
static_assert (sizeof (quadVertices) == 80 && sizeof (quadIndices) == 24);
} // namespace

SingleQuadRender::SingleQuadRender (const KilnQuadShaderSources& sources)
{
    const GLBindingSaver saved ({ GL_VERTEX_ARRAY_BINDING, GL_ARRAY_BUFFER_BINDING, GL_ELEMENT_ARRAY_BUFFER_BINDING });
    shader = std::make_shared<KilnQuadShader> (sources);
    buildGeometry();
}

void SingleQuadRender::buildGeometry()
{
    const auto& gl = kilnGL();
    gl.glGenBuffers (1, &indexBuffer);
    gl.glGenBuffers (1, &vertexBuffer);
    gl.glGenVertexArrays (1, &vertexArray);
    // Bound before the index buffer and the attribute pointers, since the vertex array records
    // both.
    gl.glBindVertexArray (vertexArray);

    gl.glBindBuffer (GL_ARRAY_BUFFER, vertexBuffer);
    gl.glBufferData (GL_ARRAY_BUFFER, sizeof (quadVertices), quadVertices, GL_STATIC_DRAW);
    gl.glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.glBufferData (GL_ELEMENT_ARRAY_BUFFER, sizeof (quadIndices), quadIndices, GL_STATIC_DRAW);

    // The buffers exist even without a program, so release() still has them to delete.
    if (! shader->isUsable())
        return;

    const auto position = gl.glGetAttribLocation (shader->program, "position");
    if (position < 0)
        return;
    gl.glVertexAttribPointer (static_cast<GLuint> (position), 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl.glEnableVertexAttribArray (static_cast<GLuint> (position));

    const auto texcoord = gl.glGetAttribLocation (shader->program, "texcoord_in");
    if (texcoord < 0)
        return;
    gl.glVertexAttribPointer (static_cast<GLuint> (texcoord), 2, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*> (texcoordOffset));
    gl.glEnableVertexAttribArray (static_cast<GLuint> (texcoord));
}

void SingleQuadRender::setNextUniform (float x, float y, float z, float w, int components)
{
    const auto& gl = kilnGL();
    // Each call takes the next slot, so calls must follow the Uniform enum's order after the
    // cursor is reset to 0; a sixth call would run past the array.
    const auto location = shader->uniformLocations[static_cast<size_t> (shader->uniformCursor++)];
    switch (components)
    {
        case 1: gl.glUniform1f (location, x); break;
        case 2: gl.glUniform2f (location, x, y); break;
        case 3: gl.glUniform3f (location, x, y, z); break;
        default: gl.glUniform4f (location, x, y, z, w); break;
    }
}

void SingleQuadRender::drawTexture (const KilnTexture& texture)
{
    if (! isUsable())
        return;

    const auto& gl = kilnGL();
    const auto viewportWidth = static_cast<float> (viewportSize[0]);
    const auto viewportHeight = static_cast<float> (viewportSize[1]);

    gl.glUseProgram (shader->program);
    shader->uniformCursor = 0;
    // Y is measured from the bottom: with a viewport height of 100, an offset of 0 and a quad at y
    // = 20, the top edge goes to 80. A texture placed exactly at viewportOffset gets (0, 100), the
    // target's top left.
    setNextUniform (texture.quadPosition.x - viewportOffset.x,
                    viewportOffset.y - texture.quadPosition.y + viewportHeight,
                    texture.quadSize.x, texture.quadSize.y, 4);
    setNextUniform (viewportWidth, viewportHeight, 0, 0, 2);
    // Texels become a fraction of the texture: 16 of 64 gives 0.25.
    setNextUniform (texture.regionOffset.x / static_cast<float> (texture.width),
                    texture.regionOffset.y / static_cast<float> (texture.height), 0, 0, 2);
    setNextUniform (1.0f, 1.0f, texture.flipY ? 1.0f : 0.0f, 0, 3);
    setNextUniform (texture.extraAlpha, 0, 0, 0, 1);

    // The sampler uniform is never set, so it keeps its default of unit 0. The program and this
    // texture stay bound after the call; only the vertex array is restored.
    gl.glActiveTexture (GL_TEXTURE0);
    gl.glBindTexture (GL_TEXTURE_2D, texture.textureId);

    GLint previousVertexArray = 0;
    gl.glGetIntegerv (GL_VERTEX_ARRAY_BINDING, &previousVertexArray);
    gl.glBindVertexArray (vertexArray);
    gl.glDrawElements (GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    gl.glBindVertexArray (static_cast<GLuint> (previousVertexArray));
}

void SingleQuadRender::release()
{
    const auto& gl = kilnGL();
    if (vertexArray != 0)
        gl.glDeleteVertexArrays (1, &vertexArray);
    if (vertexBuffer != 0)
        gl.glDeleteBuffers (1, &vertexBuffer);
    if (indexBuffer != 0)
        gl.glDeleteBuffers (1, &indexBuffer);
    // Zeroed names make isUsable() false and a second release harmless for the buffers.
    vertexArray = vertexBuffer = indexBuffer = 0;
    shader->release();
}

#pragma once

#include "gui/foundation/gpu/KilnQuadShader.h"
#include "gui/foundation/gpu/KilnTexture.h"

#include <array>
#include <memory>

/** Draws one textured quad at a time into the current render target, with
    one shader and one vertex array for every quad.

    The quad's geometry spans x 0..1 and y 0..-1, so that "Loc" puts its top
    left corner and it extends right and down. Blending is whatever the
    caller set (premultiplied alpha for compositing).

    When the shader is not usable nothing is drawn.

    Render thread, with the context current.
*/
class SingleQuadRender
{
public:
    /** Builds the shader from `sources` and the quad's buffers; the vertex
        array and buffer bindings are left as they were. */
    explicit SingleQuadRender (const KilnQuadShaderSources& sources = KilnQuadShaderSources::builtIn());

    SingleQuadRender (const SingleQuadRender&) = delete;
    SingleQuadRender& operator= (const SingleQuadRender&) = delete;

    /** Draws the texture at its quad position, size and extra alpha. The
        vertex-array binding is left as it was. */
    void drawTexture (const KilnTexture& texture);

    /** Deletes the vertex array, the buffers and the program. */
    void release();

    bool isUsable() const noexcept { return shader->isUsable() && vertexArray != 0; }

    KilnGLName vertexArray = 0;
    KilnGLName vertexBuffer = 0;
    KilnGLName indexBuffer = 0;
    std::array<unsigned, 2> viewportSize {};
    std::shared_ptr<KilnQuadShader> shader;
    float pixelScale = 1.0f;   ///< the editor's render scale x zoom
    KilnPointF viewportOffset; ///< position of the current target

private:
    void setNextUniform (float x, float y, float z, float w, int components);
    void buildGeometry();
};

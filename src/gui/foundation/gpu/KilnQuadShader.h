#pragma once

#include "gui/foundation/gpu/KilnGLTypes.h"

#include <array>
#include <string>
#include <unordered_map>

/** The GLSL sources of the quad shader: a vertex and a fragment stage. */
struct KilnQuadShaderSources
{
    std::string vertex;
    std::string fragment;

    /** The built-in stages (GLSL 1.50, which an OpenGL 3.2 core context
        accepts): the quad placed by "Loc" in a viewport of "ViewportSize",
        texture coordinates offset by "TextureOffset" and scaled (and, when
        TextureScale's third component is 1, flipped) by "TextureScale"; the
        sample multiplied in all four channels by "ExtraAlpha". */
    static KilnQuadShaderSources builtIn();
};

/** The one program that draws every textured quad (Shader).

    Construction compiles and links the stages and looks up the five
    uniforms once. A stage that fails to compile, or a program that fails to
    link, leaves no program: the shader is then not usable and keeps the
    compiler's or linker's log, so its owner can say why and refuse to draw.

    Render thread, with the context current.
*/
class KilnQuadShader
{
public:
    enum Uniform
    {
        loc,
        viewportSize,
        textureOffset,
        textureScale,
        extraAlpha,
        numUniforms
    };

    explicit KilnQuadShader (const KilnQuadShaderSources& sources);

    KilnQuadShader (const KilnQuadShader&) = delete;
    KilnQuadShader& operator= (const KilnQuadShader&) = delete;

    bool isUsable() const noexcept { return program != 0; }

    /** Why the shader is not usable (the stage and the GL's log); empty when
        it is. */
    const std::string& getFailure() const noexcept { return failure; }

    /** The location of a uniform, cached after the first lookup. */
    KilnGLInt getUniformLocation (const std::string& name);

    /** Deletes the program; the shader is then not usable. */
    void release();

    KilnGLName program = 0;
    int uniformCursor = 0; ///< index of the next uniform to set
    std::array<KilnGLInt, numUniforms> uniformLocations {};

private:
    KilnGLName compileStage (KilnGLEnum stage, const std::string& source);
    void link (KilnGLName vertexStage, KilnGLName fragmentStage);

    std::unordered_map<std::string, KilnGLInt> uniformCache;
    std::string failure;
};

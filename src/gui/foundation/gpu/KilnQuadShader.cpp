/*
 * Turns two GLSL strings into one linked program and records where its uniforms live. The
 * constructor compiles both stages, links only if both succeeded, then fills uniformLocations
 * through the name cache. A failed step leaves program at 0 and its log in failure. release()
 * clears the program and the cache, but keeps the failure text and the location array.
 */
#include "gui/foundation/gpu/KilnQuadShader.h"

#include "gui/foundation/gpu/KilnGLFunctions.h"

#include <cctype>
#include <vector>

namespace
{
// Loc.xy is the quad's origin in pixels from the bottom left, Loc.zw its size. With Loc (0, 100,
// 50, 20) and a 200 x 100 viewport, vertex (0, 0) lands at (-1, 1), the top left, and vertex (1,
// -1) at pixel (50, 80), which is (-0.5, 0.6). The flip comes before the offset.
const char* const vertexStage = R"(#version 150 core
in vec3 position;
in vec2 texcoord_in;
uniform vec4 Loc;
uniform vec2 ViewportSize;
uniform vec2 TextureOffset;
uniform vec3 TextureScale;
out vec2 texcoord_from_vshader;
void main()
{
    vec2 texcoord = vec2 (texcoord_in.x, TextureScale.z == 1.0 ? 1.0 - texcoord_in.y : texcoord_in.y);
    texcoord_from_vshader = (texcoord + TextureOffset) * TextureScale.xy;
    gl_Position = vec4 (((Loc.xy + Loc.zw * position.xy) / ViewportSize) * 2.0 - 1.0, position.z, 1.0);
}
)";

const char* const fragmentStage = R"(#version 150 core
in vec2 texcoord_from_vshader;
uniform sampler2D texSampler;
uniform float ExtraAlpha;
out vec4 outColor;
void main()
{
    outColor = texture (texSampler, texcoord_from_vshader) * ExtraAlpha;
}
)";

// Must keep the order of the Uniform enum: the constructor stores the location of name i in slot
// i.
const char* const uniformNames[] = { "Loc", "ViewportSize", "TextureOffset", "TextureScale", "ExtraAlpha" };

template <typename GetLength, typename GetLog>
std::string readLog (GLuint object, GetLength getLength, GetLog getLog)
{
    GLint length = 0;
    getLength (object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so 1 means an empty log.
    if (length <= 1)
        return "no log";
    std::vector<char> text (static_cast<size_t> (length));
    getLog (object, length, nullptr, text.data());
    std::string log (text.data());
    while (! log.empty() && std::isspace (static_cast<unsigned char> (log.back())))
        log.pop_back();
    return log.empty() ? "no log" : log;
}
} // namespace

KilnQuadShaderSources KilnQuadShaderSources::builtIn()
{
    return { vertexStage, fragmentStage };
}

KilnQuadShader::KilnQuadShader (const KilnQuadShaderSources& sources)
{
    const auto& gl = kilnGL();
    const auto vertex = compileStage (GL_VERTEX_SHADER, sources.vertex);
    const auto fragment = compileStage (GL_FRAGMENT_SHADER, sources.fragment);

    if (vertex != 0 && fragment != 0)
        link (vertex, fragment);

    // After a successful link the stages are still attached, so GL only marks them for deletion
    // and frees them with the program.
    if (vertex != 0)
        gl.glDeleteShader (vertex);
    if (fragment != 0)
        gl.glDeleteShader (fragment);

    if (program != 0)
        for (int i = 0; i < numUniforms; ++i)
            uniformLocations[static_cast<size_t> (i)] = getUniformLocation (uniformNames[i]);
}

GLuint KilnQuadShader::compileStage (GLenum stage, const std::string& source)
{
    const auto& gl = kilnGL();
    const auto shader = gl.glCreateShader (stage);
    const char* text = source.c_str();
    gl.glShaderSource (shader, 1, &text, nullptr);
    gl.glCompileShader (shader);

    GLint compiled = GL_FALSE;
    gl.glGetShaderiv (shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;

    // The second stage is compiled even when the first failed; only the first message is kept.
    if (failure.empty())
        failure = std::string (stage == GL_VERTEX_SHADER ? "the vertex stage" : "the fragment stage")
                  + " did not compile: " + readLog (shader, gl.glGetShaderiv, gl.glGetShaderInfoLog);
    gl.glDeleteShader (shader);
    return 0;
}

void KilnQuadShader::link (GLuint vertex, GLuint fragment)
{
    const auto& gl = kilnGL();
    program = gl.glCreateProgram();
    gl.glAttachShader (program, vertex);
    gl.glAttachShader (program, fragment);
    gl.glLinkProgram (program);

    GLint linked = GL_FALSE;
    gl.glGetProgramiv (program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return;

    // The log must be read while the program still exists.
    failure = "the program did not link: " + readLog (program, gl.glGetProgramiv, gl.glGetProgramInfoLog);
    gl.glDeleteProgram (program);
    program = 0;
}

GLint KilnQuadShader::getUniformLocation (const std::string& name)
{
    if (const auto found = uniformCache.find (name); found != uniformCache.end())
        return found->second;
    const auto location = kilnGL().glGetUniformLocation (program, name.c_str());
    // A name the program lacks gives -1, which is cached too; glUniform calls ignore that
    // location.
    uniformCache.emplace (name, location);
    return location;
}

void KilnQuadShader::release()
{
    if (program != 0)
        kilnGL().glDeleteProgram (program);
    program = 0;
    uniformCache.clear();
}

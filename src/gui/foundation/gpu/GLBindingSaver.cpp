#include "gui/foundation/gpu/GLBindingSaver.h"

#include "gui/foundation/gpu/KilnGLFunctions.h"

GLBindingSaver::GLBindingSaver (std::initializer_list<KilnGLEnum> queries)
{
    record (queries);
}

GLBindingSaver::~GLBindingSaver()
{
    if (held)
        restore();
}

void GLBindingSaver::record (std::initializer_list<KilnGLEnum> queries)
{
    const auto& gl = kilnGL();
    values.clear();
    for (const auto query : queries)
    {
        GLint value = 0;
        gl.glGetIntegerv (query, &value);
        values[query] = value;
    }
    held = true;
}

void GLBindingSaver::restore() const
{
    const auto& gl = kilnGL();
    for (const auto& [query, value] : values)
    {
        const auto name = static_cast<GLuint> (value);
        switch (query)
        {
            case GL_TEXTURE_BINDING_2D: gl.glBindTexture (GL_TEXTURE_2D, name); break;
            case GL_VERTEX_ARRAY_BINDING: gl.glBindVertexArray (name); break;
            case GL_ARRAY_BUFFER_BINDING: gl.glBindBuffer (GL_ARRAY_BUFFER, name); break;
            case GL_ELEMENT_ARRAY_BUFFER_BINDING: gl.glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, name); break;
            case GL_FRAMEBUFFER_BINDING: gl.glBindFramebuffer (GL_FRAMEBUFFER, name); break;
            default: break;
        }
    }
}

void GLBindingSaver::clear() noexcept
{
    values.clear();
    held = false;
}

/*
 * Keeps the saved bindings in a fixed array sorted by query, where count tells how many entries
 * are valid and held tells whether the destructor rebinds them. Values flow from glGetIntegerv
 * through the bindingIsRestorable filter into store, and restore walks them in order.
 */
#include "gui/foundation/gpu/GLBindingSaver.h"

#include "gui/foundation/gpu/KilnGLFunctions.h"

namespace
{
// This list bounds the array: store does not check the capacity, so a query added here needs a
// larger capacity and its own case in restore.
bool bindingIsRestorable (KilnGLEnum query) noexcept
{
    switch (query)
    {
        case GL_TEXTURE_BINDING_2D:
        case GL_VERTEX_ARRAY_BINDING:
        case GL_ARRAY_BUFFER_BINDING:
        case GL_ELEMENT_ARRAY_BUFFER_BINDING:
        case GL_FRAMEBUFFER_BINDING: return true;
        default: return false;
    }
}
} // namespace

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
    count = 0;
    for (const auto query : queries)
    {
        GLint value = 0;
        gl.glGetIntegerv (query, &value);
        if (bindingIsRestorable (query))
            store (query, value);
    }
    held = true;
}

void GLBindingSaver::store (KilnGLEnum query, KilnGLInt value) noexcept
{
    size_t at = 0;
    while (at < count && values[at].first < query)
        ++at;
    // A query listed twice takes the later value and uses no second entry.
    if (at < count && values[at].first == query)
    {
        values[at].second = value;
        return;
    }
    // Moves from the back so that no entry is overwritten before it is copied. With queries 10 and
    // 30 stored, adding 20 stops at index 1 and shifts 30 to index 2.
    for (size_t i = count; i > at; --i)
        values[i] = values[i - 1];
    values[at] = { query, value };
    ++count;
}

void GLBindingSaver::restore() const
{
    const auto& gl = kilnGL();
    // The element array buffer binding is part of the bound vertex array's state, so the vertex
    // array must come back first. Ascending order ensures it, as 0x85B5 precedes 0x8895.
    for (size_t i = 0; i < count; ++i)
    {
        const auto [query, value] = values[i];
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
    count = 0;
    held = false;
}

#pragma once

#include "gui/foundation/gpu/KilnGLTypes.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

/** Remembers GL bindings and puts them back.

    record() reads each listed query with glGetIntegerv; restore() rebinds,
    in ascending order of the query's value, the saved texture (2D), vertex
    array, array buffer, element array buffer and framebuffer bindings and
    ignores any other query. Saving and restoring allocate nothing. A saver that holds its values restores them when
    it is destroyed, so operations that change a binding for a moment hold
    one for their duration:

    @code
    {
        GLBindingSaver saved ({ GL_TEXTURE_BINDING_2D });
        kilnGL().glBindTexture (GL_TEXTURE_2D, mine);
        ...
    }   // the previous texture is bound again
    @endcode

    Render thread, with the context current.
*/
class GLBindingSaver
{
public:
    /** A saver that holds nothing. */
    GLBindingSaver() = default;

    /** Records the listed bindings and holds them. */
    explicit GLBindingSaver (std::initializer_list<KilnGLEnum> queries);

    /** Restores the held bindings. */
    ~GLBindingSaver();

    GLBindingSaver (const GLBindingSaver&) = delete;
    GLBindingSaver& operator= (const GLBindingSaver&) = delete;

    /** Forgets earlier values, reads the listed bindings and holds them. */
    void record (std::initializer_list<KilnGLEnum> queries);

    /** Rebinds the saved bindings (the values stay held). */
    void restore() const;

    /** Drops the values without rebinding anything. */
    void clear() noexcept;

    bool isHeld() const noexcept { return held; }

private:
    /** One entry per binding restore() knows, in ascending query order. */
    static constexpr size_t capacity = 5;

    void store (KilnGLEnum query, KilnGLInt value) noexcept;

    bool held = false;
    std::array<std::pair<KilnGLEnum, KilnGLInt>, capacity> values {};
    size_t count = 0;
};

#pragma once

#include "platform/skia/textlayout/FontEnvironment.h"

#include <pango/pango.h>

#include <memory>

namespace sklayer
{
/** The calling thread's Pango context over an environment's fonts.

    Pango's font maps and contexts may not be shared between threads, and
    paragraphs are laid out on the render thread and the message thread: so
    each thread gets a font map and a context of its own over the one
    shared configuration, kept until the thread ends (or the environment
    is no longer used). The context is set up for pixel sizes, unhinted
    metrics, glyph positions that are not rounded, greyscale anti-aliasing,
    left-to-right paragraphs and English line breaking.
*/
PangoContext* pangoContextFor (const std::shared_ptr<const FontEnvironment>& environment);
} // namespace sklayer

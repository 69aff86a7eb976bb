#pragma once

/** How the bytes of a text are encoded. */
enum class SkTextEncoding
{
    kUTF8
};

/** How much glyph outlines are fitted to the pixel grid. The layer draws
    unhinted outlines, as the interface asks for. */
enum class SkFontHinting
{
    kNone
};

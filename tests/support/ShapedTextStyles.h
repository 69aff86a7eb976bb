#pragma once

// Text styles for the shaped-text suites: the box font the tests control
// (see TestFonts.h) or the project's own fonts (InstalledTestFonts.h), at
// a size, with colours, justification and outline.
// Needs SWIVEL_TEST_FONT_DIR and SWIVEL_RESOURCES_DIR.

#include "gui/foundation/text/KilnTextStyle.h"
#include "support/InstalledTestFonts.h"
#include "support/TestFonts.h"

namespace swivel_test
{
/** One box-font typeface for the whole program (each load is a typeface
    of its own, with fonts and glyphs of its own to cache). */
inline const sk_sp<SkTypeface>& sharedBoxes()
{
    static const sk_sp<SkTypeface> boxes = boxesTypeface();
    return boxes;
}

/** A style of a font id of the project's fonts. */
inline KilnTextStyle projectStyle (int32_t fontId, float size, uint32_t colour = 0xFF000000, int32_t justification = 0,
                                   int32_t outlineWidth = 0, uint32_t outlineColour = 0xFF111111)
{
    return KilnTextStyle (fontId, colour, justification, outlineColour, outlineWidth, size, {}, projectTypefaces());
}

/** A style of a font id set in the box font (the id still chooses the
    OpenType features). */
inline KilnTextStyle boxStyle (int32_t fontId = 0, float size = 20, uint32_t colour = 0xFF000000, int32_t justification = 0,
                               int32_t outlineWidth = 0, uint32_t outlineColour = 0xFFFF0000)
{
    KilnTextStyle style = projectStyle (fontId, size, colour, justification, outlineWidth, outlineColour);
    style.font.setTypeface (sharedBoxes());
    return style;
}
} // namespace swivel_test

#pragma once

#include "gui/foundation/text/KilnTextStyle.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/text/SkTextBlob.h"

#include <string>

/** One line of text shaped once into an immutable text blob, with the
    style it was shaped in and its cap-height box, drawn from the blob as
    often as needed.

    `bounds`, in the coordinates of the shaping origin: left is the origin's
    x, right is left plus the line's advance, bottom is the origin's y (the
    baseline) and top is bottom minus the largest cap height of the line's
    fonts; descenders hang below it. The blob's glyphs sit on its own
    baseline y = 0 from x = 0, whatever the origin.

    A value: copies share the blob (it is never copied) and the typefaces.
    A record is filled on one thread and may then be handed to another as
    a whole; drawing reads it only.
*/
struct KilnShapedText
{
    /** Empty: no blob, bounds {0, 0, 0, 0}, style font id 0, colour and
        outline colour 0xFF111111, centred, no outline, size 24. */
    KilnShapedText();

    /** Draws the line and returns its bounds moved to where it was drawn.

        With a box that is not empty the line is first aligned in it:
        horizontally by the style's justification (0 left, 2 right, any
        other value centred), vertically with its cap-height box centred.
        An empty or inverted box leaves the position as it is. An outline
        (style outline width above 0) is stroked first, in the outline
        colour, and the fill drawn over it. A null canvas or blob draws
        nothing. */
    SkRect draw (SkCanvas* canvas, SkPoint position = {}, SkRect box = SkRect::MakeEmpty()) const;

    std::string text;       ///< the text shaped: cut at its first NUL, invalid UTF-8 made U+FFFD
    SkFont font;            ///< the font it was shaped with
    KilnTextStyle style;    ///< the style it was shaped with
    sk_sp<SkTextBlob> blob; ///< null when nothing was shaped
    SkRect bounds;
};

/** Shapes the text (up to its first NUL) in the style into `out`,
    replacing its text, font, style, blob and bounds, with the bounds placed
    at the origin (pass {x, 0} to place a run at x after earlier runs of a
    line).

    The text is shaped as one line, however long, by HarfBuzz: bidi levels
    from its first strong character (left-to-right without one), scripts,
    the global locale's language; characters the style's typeface lacks
    come from a bold face the system's font manager finds for the family
    "Times", and those no font has show the missing glyph. Font id 5 is
    shaped with stylistic set 1 over bytes 0 to 100; every other id with
    tabular figures over bytes 0 to 100 and kerning over bytes 0 to 1000.

    An empty text, or a style size that is 0, negative or not finite, shapes
    nothing: no blob, and bounds of zero size at the origin. Should a part
    of the shaper fail to start, one line naming it ("no bidi", "no lang",
    "no script", "no font") goes to the standard output and nothing is
    shaped.

    Any thread may call it; it keeps no state between calls.
*/
void shapeText (KilnShapedText& out, const std::string& text, const KilnTextStyle& style, SkPoint origin = {});

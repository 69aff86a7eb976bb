"""The unit glyphs: private-use characters that draw a unit text ("dB", "ms",
...) as one glyph, made from the letters of the font that carries them.

Three sets exist. The general set follows a space in the value's own size, so
it is only set smaller. Sets 1 and 2 follow the number directly (text size
minus one): set 1 sits on the baseline after a small gap, set 2 is smaller
and hangs from the cap height like a superscript.
"""

from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen

from fontbuild import draw_decomposed

UNIT_TEXTS = ["dB/Oct", "kHz", "Hz", "dB", "%", "s", "ms"]

GENERAL = {0xE800 + i: text for i, text in enumerate(UNIT_TEXTS)}
GENERAL.update({0xE808: "BPM", 0xE809: "x"})
SET_1 = {0xEB00 + i: text for i, text in enumerate(UNIT_TEXTS)}
SET_2 = {0xEC00 + i: text for i, text in enumerate(UNIT_TEXTS)}


class UnitStyle:
    def __init__(self, scale, rise_of_cap, lead_em):
        self.scale = scale              # of the letters' size
        self.rise_of_cap = rise_of_cap  # baseline raised by this part of the cap height
        self.lead_em = lead_em          # gap before the unit, in em


GENERAL_STYLE = UnitStyle(0.78, 0.0, 0.0)
SET_1_STYLE = UnitStyle(0.7, 0.0, 0.08)
SET_2_STYLE = UnitStyle(0.62, 0.38, 0.06)

#: (code point -> text, style) for every set.
ALL_SETS = [(GENERAL, GENERAL_STYLE), (SET_1, SET_1_STYLE), (SET_2, SET_2_STYLE)]


def unit_glyph(glyph_set, cmap, advances, text, style, units_per_em, cap_height):
    """A TrueType glyph drawing `text` with the letters of `glyph_set`;
    returns (glyph, advance width)."""
    pen = TTGlyphPen(None)
    x = style.lead_em * units_per_em
    rise = style.rise_of_cap * cap_height
    for char in text:
        name = cmap[ord(char)]
        matrix = (style.scale, 0, 0, style.scale, x, rise)
        draw_decomposed(glyph_set, name, TransformPen(pen, matrix))
        x += advances[name] * style.scale
    return pen.glyph(), round(x + 0.04 * units_per_em)

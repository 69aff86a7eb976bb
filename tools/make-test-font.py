#!/usr/bin/env python3
"""Writes the small fonts the drawing layer's text tests use.

Every glyph is a rectangle (a hollow one for letters, so outlines show), with
advances the tests can predict:
  - space 250; 'i', 'l', '1' narrow; other letters and digits wider;
  - digits are proportional, and the 'tnum' feature makes them all 550 wide;
  - the 'ss01' feature turns 'a' into a 700-wide alternate;
  - 'H' is exactly the cap height (700 units); the em is 1000 units.

SwivelTestBoxes.ttf has an OS/2 table of version 4 (its cap height is 700);
SwivelTestBoxesOS2v1.ttf has version 1, without a cap height, and a taller
'H' (720) so that a reader falling back to the bounds of 'H' is seen to.

Run once with fontTools (Debian: python3-fonttools); the fonts are committed:
    tools/make-test-font.py tests/platform/skia/fonts
"""
import sys
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.feaLib.builder import addOpenTypeFeaturesFromString

UNITS_PER_EM = 1000
ASCENT, DESCENT = 800, -200
CAP_HEIGHT, X_HEIGHT = 700, 500


def box(width, height, hollow):
    pen = TTGlyphPen(None)
    left, right = 50, max(60, width - 50)
    pen.moveTo((left, 0)); pen.lineTo((left, height)); pen.lineTo((right, height)); pen.lineTo((right, 0)); pen.closePath()
    if hollow and right - left > 120 and height > 120:
        inset = 50
        pen.moveTo((left + inset, inset)); pen.lineTo((right - inset, inset))
        pen.lineTo((right - inset, height - inset)); pen.lineTo((left + inset, height - inset)); pen.closePath()
    return pen.glyph()


def glyph_table(h_height):
    """name -> (codepoint or None, advance, outline height or None)"""
    table = {".notdef": (None, 500, 600), "space": (0x20, 250, None)}
    for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
        table[c] = (ord(c), 300 if c == "I" else 650, h_height if c == "H" else CAP_HEIGHT)
    for c in "abcdefghijklmnopqrstuvwxyz":
        table[c] = (ord(c), 250 if c in "il" else 500, X_HEIGHT)
    names = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
    for d, name in enumerate(names):
        table[name] = (0x30 + d, 350 if d == 1 else 500 + 10 * d, CAP_HEIGHT)
        table[name + ".tnum"] = (None, 550, CAP_HEIGHT)
    table["a.ss01"] = (None, 700, X_HEIGHT)
    for name, cp, width in [("period", 0x2E, 250), ("comma", 0x2C, 250), ("hyphen", 0x2D, 350), ("ellipsis", 0x2026, 800)]:
        table[name] = (cp, width, 120)
    return table


FEATURES = """
languagesystem DFLT dflt;
languagesystem latn dflt;
feature tnum {
  sub [zero one two three four five six seven eight nine] by [zero.tnum one.tnum two.tnum three.tnum four.tnum five.tnum six.tnum seven.tnum eight.tnum nine.tnum];
} tnum;
feature ss01 {
  sub a by a.ss01;
} ss01;
"""


def build(path, family, os2_version, h_height):
    table = glyph_table(h_height)
    order = list(table)
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({cp: name for name, (cp, _, _) in table.items() if cp is not None})
    fb.setupGlyf({name: box(width, height, name != ".notdef") if height else TTGlyphPen(None).glyph()
                  for name, (_, width, height) in table.items()})
    fb.setupHorizontalMetrics({name: (width, 50 if height else 0) for name, (_, width, height) in table.items()})
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT, lineGap=0)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    os2 = dict(version=os2_version, sTypoAscender=ASCENT, sTypoDescender=DESCENT, sTypoLineGap=0,
               usWinAscent=ASCENT, usWinDescent=-DESCENT)
    if os2_version >= 2:
        os2.update(sxHeight=X_HEIGHT, sCapHeight=CAP_HEIGHT)
    fb.setupOS2(**os2)
    fb.setupPost()
    addOpenTypeFeaturesFromString(fb.font, FEATURES)
    if os2_version < 2:
        os2_table = fb.font["OS/2"]
        for field in ("sxHeight", "sCapHeight", "usDefaultChar", "usBreakChar", "usMaxContext"):
            if hasattr(os2_table, field):
                delattr(os2_table, field)
    fb.save(str(path))


if __name__ == "__main__":
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    folder.mkdir(parents=True, exist_ok=True)
    build(folder / "SwivelTestBoxes.ttf", "Swivel Test Boxes", 4, CAP_HEIGHT)
    build(folder / "SwivelTestBoxesOS2v1.ttf", "Swivel Test Boxes Old", 1, 720)

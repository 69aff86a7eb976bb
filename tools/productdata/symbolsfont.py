"""The plug-in symbols font (font id 6): an OpenType font with CFF outlines
holding the two task-button symbols, drawn here from our own geometry:
"A" the product mark (a ring around a two-headed arrow: a signal turned
between left and right) and "D" the options symbol (three dots)."""

from fontTools.fontBuilder import FontBuilder

import fontbuild

FILE_NAME = "PluginSymbols.otf"
VERSION = "1.000"
UNITS_PER_EM = 1000
CAP_HEIGHT = 700  # the symbols span the baseline to the cap height
ADVANCE = 800
ARC = 0.5522847498  # control-point distance of a quarter circle, per radius


def polygon(pen, points, clockwise=True):
    """A closed polygon; TrueType direction (clockwise in y-up) fills."""
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    if (area < 0) != clockwise:
        points = list(reversed(points))
    pen.moveTo(points[0])
    for point in points[1:]:
        pen.lineTo(point)
    pen.closePath()


def circle(pen, cx, cy, r, clockwise=True):
    k = ARC * r
    sign = 1 if clockwise else -1
    pen.moveTo((cx, cy + r))
    pen.curveTo((cx + sign * k, cy + r), (cx + sign * r, cy + k), (cx + sign * r, cy))
    pen.curveTo((cx + sign * r, cy - k), (cx + sign * k, cy - r), (cx, cy - r))
    pen.curveTo((cx - sign * k, cy - r), (cx - sign * r, cy - k), (cx - sign * r, cy))
    pen.curveTo((cx - sign * r, cy + k), (cx - sign * k, cy + r), (cx, cy + r))
    pen.closePath()


def product_mark(pen):
    cx, cy = ADVANCE / 2, CAP_HEIGHT / 2
    circle(pen, cx, cy, 350)
    circle(pen, cx, cy, 288, clockwise=False)
    polygon(pen, [(230, 322), (570, 322), (570, 378), (230, 378)])
    polygon(pen, [(140, cy), (250, cy + 100), (250, cy - 100)])
    polygon(pen, [(660, cy), (550, cy + 100), (550, cy - 100)])


def options_dots(pen):
    for x in (170, 400, 630):
        circle(pen, x, CAP_HEIGHT / 2, 65)


def notdef(pen):
    polygon(pen, [(50, 0), (50, CAP_HEIGHT), (550, CAP_HEIGHT), (550, 0)])
    polygon(pen, [(110, 60), (110, CAP_HEIGHT - 60), (490, CAP_HEIGHT - 60), (490, 60)], clockwise=False)


def build(output_path):
    drawings = {".notdef": (notdef, 600), "space": (lambda pen: None, 250),
                "A": (product_mark, ADVANCE), "D": (options_dots, ADVANCE)}
    order = list(drawings)
    char_strings = {name: fontbuild.cff_charstring(draw, advance) for name, (draw, advance) in drawings.items()}

    fb = FontBuilder(UNITS_PER_EM, isTTF=False)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0x20: "space", 0x41: "A", 0x44: "D"})
    family = "Swivel Plugin Symbols"
    fb.setupCFF("SwivelPluginSymbols-Regular",
                {"FullName": family, "FamilyName": family, "Weight": "Regular", "version": VERSION,
                 "Notice": "Drawn for Swivel."},
                char_strings, {})
    metrics = {}
    for name in order:
        bounds = char_strings[name].calcBounds(None)
        metrics[name] = (drawings[name][1], bounds[0] if bounds else 0)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, sTypoLineGap=0, usWinAscent=800, usWinDescent=200,
                sxHeight=500, sCapHeight=CAP_HEIGHT, fsType=0)
    fb.setupPost()
    fontbuild.set_names(fb.font, family, VERSION, "The task-button symbols of the Swivel editor.",
                        "Drawn for Swivel from plain geometry (circles and polygons); no font was copied.",
                        "Free to use with Swivel and its derivatives.")
    fontbuild.finish(fb.font, output_path, VERSION)
    return (FILE_NAME, "6",
            "CFF outlines (the file starts \"OTTO\"); \"A\" is the product mark and \"D\" the options "
            "symbol, both drawn in the generator from circles and polygons.", [])

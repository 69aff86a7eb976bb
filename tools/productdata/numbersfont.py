"""The numbers and symbols font (font ids 3, 4 and 5): tabular digits and the
text characters of value texts, narrow figures under the stylistic set
'ss01', the unit glyphs, the check mark, sharp and flat, and the icons of
menus, toolbars and buttons in the private-use area."""

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

import fontbuild
import sources
import units

FILE_NAME = "LyrNumbersCompressed.ttf"
VERSION = "1.000"
UNITS_PER_EM = 2816  # the text font's, so that its letters need no scaling
TEXT_WEIGHT = 650
NARROW_WEIGHT = 800
NARROW_WIDTH = 0.7

TEXT_CODE_POINTS = list(range(0x20, 0x7F)) + [0xA0, 0xB0, 0xB1, 0xD7, 0x2009, 0x2013, 0x2022, 0x2026, 0x2212]
NARROW_CODE_POINTS = list(range(0x30, 0x3A)) + [0x2B, 0x2C, 0x2D, 0x2E, 0x2212]
SYMBOL_CODE_POINTS = [0x2714, 0x266F, 0x266D]  # check mark, sharp, flat

#: Private-use code point -> Fork Awesome icon id, by what the product shows with it.
ICONS = {
    0xE104: "cog",                 # Preferences; the preset view's menu button
    0xE110: "undo",                # Undo
    0xE111: "repeat",              # Redo
    0xE113: "chevron-down",        # an open preset section
    0xE114: "chevron-right",       # a closed preset section
    0xE118: "sliders",             # Advanced Controls
    0xE11B: "book",                # Manual
    0xE11C: "globe",               # Language
    0xE11D: "link",                # Copy as URL, Settings URL
    0xE11E: "stethoscope",         # Diagnostics
    0xE11F: "refresh",             # Reset Meters
    0xE120: "keyboard-o",          # MIDI Learn
    0xE207: "long-arrow-right",    # copy A to B
    0xE208: "long-arrow-left",     # copy B to A
    0xE238: "angle-right",         # sub-menu arrow
    0xE23A: "minus",               # Zoom out
    0xE23B: "plus",                # Zoom in; new preset
    0xE80A: "caret-left",          # previous preset
    0xE80B: "caret-right",         # next preset
    0xE80C: "caret-down",          # step down
    0xE80D: "caret-up",            # step up
    0xE906: "times",               # Dismiss
    0xE907: "star",                # the default preset
}


def glyph_name(code_point):
    return f"uni{code_point:04X}"


class Builder:
    def __init__(self):
        self.order = [".notdef"]
        self.cmap = {}
        self.glyphs = {".notdef": notdef_glyph()}
        self.advances = {".notdef": 1400}

    def add(self, name, glyph, advance, code_point=None):
        self.order.append(name)
        self.glyphs[name] = glyph
        self.advances[name] = advance
        if code_point is not None:
            self.cmap[code_point] = name


def notdef_glyph():
    pen = TTGlyphPen(None)
    for (left, bottom, right, top), clockwise in (((100, 0, 1300, 2048), True), ((250, 150, 1150, 1898), False)):
        corners = [(left, bottom), (left, top), (right, top), (right, bottom)]
        if not clockwise:
            corners.reverse()
        pen.moveTo(corners[0])
        for corner in corners[1:]:
            pen.lineTo(corner)
        pen.closePath()
    return pen.glyph()


def tabular_figures(font):
    """Figure glyph -> its tabular form, from the font's 'tnum' feature."""
    mapping = {}
    gsub = font["GSUB"].table
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag != "tnum":
            continue
        for index in record.Feature.LookupListIndex:
            for subtable in gsub.LookupList.Lookup[index].SubTable:
                if subtable.LookupType == 7:
                    subtable = subtable.ExtSubTable
                mapping.update(getattr(subtable, "mapping", {}))
    return mapping


def source_glyphs(font, code_points):
    """(code point, glyph name) of each character, figures in their tabular form."""
    cmap = font.getBestCmap()
    tabular = tabular_figures(font)
    return [(code_point, tabular.get(cmap[code_point], cmap[code_point])) for code_point in code_points]


def add_scaled(builder, font, code_points, width, suffix):
    """Copies characters at `width` times their width. The figures share one
    advance, the widest one's, each centred in it: the source's tabular
    figures differ by a few units once the weight is pinned."""
    glyph_set = font.getGlyphSet()
    glyphs = source_glyphs(font, code_points)
    figure_advance = max(font["hmtx"][source][0] for code_point, source in glyphs if is_figure(code_point))
    for code_point, source in glyphs:
        advance = font["hmtx"][source][0]
        shift = (figure_advance - advance) * width / 2 if is_figure(code_point) else 0
        if is_figure(code_point):
            advance = figure_advance
        glyph = fontbuild.truetype_glyph(glyph_set, source, (width, 0, 0, 1, shift, 0))
        builder.add(glyph_name(code_point) + suffix, glyph, round(advance * width),
                    code_point if not suffix else None)


def is_figure(code_point):
    return 0x30 <= code_point <= 0x39


def add_text(builder, text_font):
    add_scaled(builder, text_font, TEXT_CODE_POINTS, 1.0, "")


def add_narrow(builder, heavy_font):
    add_scaled(builder, heavy_font, NARROW_CODE_POINTS, NARROW_WIDTH, ".ss01")


def add_symbols(builder):
    font = sources.DEJAVU_BOLD.open()
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = UNITS_PER_EM / font["head"].unitsPerEm
    for code_point in SYMBOL_CODE_POINTS:
        source = cmap[code_point]
        glyph = fontbuild.truetype_glyph(glyph_set, source, (scale, 0, 0, scale, 0, 0))
        builder.add(glyph_name(code_point), glyph, round(font["hmtx"][source][0] * scale), code_point)


def add_icons(builder, cap_height):
    """Icons a little taller than the capitals and centred on them, so that
    centring by the cap height centres the icon."""
    font = sources.FORK_AWESOME.open()
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    code_points = sources.fork_awesome_code_points()
    em = font["head"].unitsPerEm
    icon_middle = (font["hhea"].ascent + font["hhea"].descent) / 2
    scale = 1.3 * cap_height / em
    for code_point, icon in ICONS.items():
        source = cmap[code_points[icon]]
        matrix = (scale, 0, 0, scale, 0, cap_height / 2 - icon_middle * scale)
        glyph = fontbuild.truetype_glyph(glyph_set, source, matrix)
        builder.add(glyph_name(code_point), glyph, round(font["hmtx"][source][0] * scale), code_point)


def add_units(builder, text_font, cap_height):
    glyph_set = text_font.getGlyphSet()
    cmap = text_font.getBestCmap()
    advances = {name: metrics[0] for name, metrics in text_font["hmtx"].metrics.items()}
    for texts, style in units.ALL_SETS:
        for code_point, text in texts.items():
            glyph, advance = units.unit_glyph(glyph_set, cmap, advances, text, style, UNITS_PER_EM, cap_height)
            builder.add(glyph_name(code_point), glyph, advance, code_point)


def narrow_feature():
    names = [glyph_name(c) for c in NARROW_CODE_POINTS]
    return ("languagesystem DFLT dflt;\nlanguagesystem latn dflt;\n"
            "feature ss01 {\n"
            f"    sub [{' '.join(names)}] by [{' '.join(n + '.ss01' for n in names)}];\n"
            "} ss01;\n")


def build(output_path):
    text_font = fontbuild.static_instance(sources.INTER, fontbuild.LATIN_TEXT,
                                          {"wght": TEXT_WEIGHT, "slnt": 0}, ["tnum"])
    heavy_font = fontbuild.static_instance(sources.INTER, NARROW_CODE_POINTS,
                                           {"wght": NARROW_WEIGHT, "slnt": 0}, ["tnum"])
    os2 = text_font["OS/2"]
    cap_height = os2.sCapHeight

    builder = Builder()
    add_text(builder, text_font)
    add_narrow(builder, heavy_font)
    add_symbols(builder)
    add_icons(builder, cap_height)
    add_units(builder, text_font, cap_height)

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(builder.order)
    fb.setupCharacterMap(builder.cmap)
    fb.setupGlyf(builder.glyphs)
    glyf = fb.font["glyf"]
    fb.setupHorizontalMetrics({name: (builder.advances[name], getattr(glyf[name], "xMin", 0))
                               for name in builder.order})
    hhea = text_font["hhea"]
    fb.setupHorizontalHeader(ascent=hhea.ascent, descent=hhea.descent)
    fb.setupNameTable({})
    fb.setupOS2(sTypoAscender=os2.sTypoAscender, sTypoDescender=os2.sTypoDescender, sTypoLineGap=0,
                usWinAscent=os2.usWinAscent, usWinDescent=os2.usWinDescent, sxHeight=os2.sxHeight,
                sCapHeight=cap_height, usWeightClass=TEXT_WEIGHT - 50, fsType=0)
    fb.setupPost()
    addOpenTypeFeaturesFromString(fb.font, narrow_feature(), tables=["GSUB"])
    fontbuild.set_names(
        fb.font, "Swivel Numbers", VERSION,
        "Figures, value texts, units and symbols of the Swivel editor.",
        "Figures and letters: Copyright 2016-2022 The Inter Project Authors. "
        "Check mark, sharp and flat: Copyright (c) 2003 by Bitstream, Inc., DejaVu changes are in public domain. "
        "Icons: Copyright 2018 Fork Awesome, based on Font Awesome by Dave Gandy.",
        "SIL Open Font License 1.1 (Inter, Fork Awesome) and the Bitstream Vera licence (DejaVu); "
        "see the licence files beside this font.")
    fontbuild.finish(fb.font, output_path, VERSION)

    inter, dejavu, fork = sources.INTER, sources.DEJAVU_BOLD, sources.FORK_AWESOME
    return (FILE_NAME, "3, 4, 5",
            f"Units per em {UNITS_PER_EM}. Default figures are the text font's tabular figures; 'ss01' "
            f"substitutes figures, sign and point drawn {NARROW_WIDTH:g} times as wide from a heavier cut.",
            [(inter, f"text and tabular figures at wght {TEXT_WEIGHT}, narrow figures at wght "
                     f"{NARROW_WEIGHT}, the letters of the unit glyphs"),
             (dejavu, "U+2714 check mark, U+266F sharp, U+266D flat"),
             (fork, "icons: " + ", ".join(f"U+{c:04X} {icon}" for c, icon in ICONS.items()))])

"""The text fonts: the installed variable text font (font ids 0 to 2 and 7 to
11), the second installed text font (font id 13) with the unit glyphs, and
the small custom embedded font (font id 12)."""

import shutil

import fontbuild
import sources
import units

VARIABLE_FILE_NAME = "InstalledTextVariable.ttf"
STATIC_FILE_NAME = "InstalledTextStatic.ttf"
CUSTOM_FILE_NAME = "CustomEmbedFont.ttf"
VERSION = "1.000"
STATIC_WEIGHT = 500
CUSTOM_WEIGHT = 400
TEXT_FEATURES = ["calt", "case", "ccmp", "kern", "liga", "locl", "mark", "mkmk", "tnum"]

INTER_COPYRIGHT = "Copyright 2016-2022 The Inter Project Authors."
INTER_LICENCE = "SIL Open Font License 1.1; see the licence file beside this font."


def build_variable(output_path):
    """The Debian variable text font as it is, under the product's file name."""
    shutil.copyfile(sources.INTER.path, output_path)
    return (VARIABLE_FILE_NAME, "0, 1, 2, 7, 8, 9, 10, 11; installed as textv.1",
            "A byte-for-byte copy of the source (axes wght 100-900 and slnt -10-0; it has no wdth axis).",
            [(sources.INTER, "the whole font, unchanged")])


def add_glyphs(font, new_glyphs):
    """Appends glyphs (name, glyph, advance, code point) to a TrueType font."""
    order = font.getGlyphOrder() + [name for name, _, _, _ in new_glyphs]
    font.setGlyphOrder(order)
    glyf = font["glyf"]
    glyf.glyphOrder = order
    for name, glyph, advance, _ in new_glyphs:
        glyf[name] = glyph
        glyph.recalcBounds(glyf)
        font["hmtx"][name] = (advance, getattr(glyph, "xMin", 0))
    for table in font["cmap"].tables:
        if table.isUnicode():
            for name, _, _, code_point in new_glyphs:
                table.cmap[code_point] = name


def unit_glyphs(font):
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    advances = {name: metrics[0] for name, metrics in font["hmtx"].metrics.items()}
    upm = font["head"].unitsPerEm
    cap_height = font["OS/2"].sCapHeight
    made = []
    for texts, style in units.ALL_SETS:
        for code_point, text in texts.items():
            glyph, advance = units.unit_glyph(glyph_set, cmap, advances, text, style, upm, cap_height)
            made.append((f"uni{code_point:04X}", glyph, advance, code_point))
    return made


def prepare(font):
    if "STAT" in font:
        del font["STAT"]  # names axis values of the variable source only


def build_static(output_path):
    font = fontbuild.static_instance(sources.INTER, fontbuild.LATIN_TEXT,
                                     {"wght": STATIC_WEIGHT, "slnt": 0}, TEXT_FEATURES)
    prepare(font)
    add_glyphs(font, unit_glyphs(font))
    fontbuild.set_names(font, "Swivel Text", VERSION,
                        "Text, figures and the unit glyphs of the Swivel editor's number boxes.",
                        INTER_COPYRIGHT, INTER_LICENCE)
    fontbuild.finish(font, output_path, VERSION)
    return (STATIC_FILE_NAME, "13; installed as text2v.1",
            f"A static cut of the text font at wght {STATIC_WEIGHT} (Latin-1 and common punctuation), with "
            "the unit glyph sets 1 (U+EB00-EB06), 2 (U+EC00-EC06) and the general set (U+E800-E809) "
            "made from its own letters.",
            [(sources.INTER, f"all glyphs, at wght {STATIC_WEIGHT}")])


def build_custom(output_path):
    font = fontbuild.static_instance(sources.INTER, list(range(0x20, 0x7F)),
                                     {"wght": CUSTOM_WEIGHT, "slnt": 0}, ["kern"])
    prepare(font)
    fontbuild.set_names(font, "Swivel Custom Embed", VERSION,
                        "A small embedded text font of the Swivel editor.", INTER_COPYRIGHT, INTER_LICENCE)
    fontbuild.finish(font, output_path, VERSION)
    return (CUSTOM_FILE_NAME, "12",
            f"A static cut of the text font at wght {CUSTOM_WEIGHT}, printable ASCII only, with kerning.",
            [(sources.INTER, f"all glyphs, at wght {CUSTOM_WEIGHT}")])

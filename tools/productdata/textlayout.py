"""Single-line text laid out in the text font and turned into outlines: glyph
advances from the horizontal metrics, pair kerning from the font's 'kern'
feature, and the glyphs walked into the drawing's points and verbs.

Labels are fitted into a box: first narrowed down to a minimum width factor,
then set smaller down to a minimum size, and a text of several words that
still does not fit is broken into two lines."""

import fontbuild
import sources
from outlines import Outline, OutlinePen

MIN_WIDTH_FACTOR = 0.82
LINE_SPACING = 1.15


class TextFace:
    """One static cut of the text font, ready to measure and draw text."""

    def __init__(self, weight):
        self.font = fontbuild.static_instance(sources.INTER, fontbuild.LATIN_TEXT,
                                              {"wght": weight, "slnt": 0}, ["kern"])
        self.glyph_set = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.hmtx = self.font["hmtx"]
        self.units_per_em = self.font["head"].unitsPerEm
        self.cap_height = self.font["OS/2"].sCapHeight
        self.descender = self.font["hhea"].descent
        self.pair_lookups = self._kerning_subtables()

    def _kerning_subtables(self):
        gpos = self.font["GPOS"].table
        lookups = []
        for record in gpos.FeatureList.FeatureRecord:
            if record.FeatureTag != "kern":
                continue
            for index in record.Feature.LookupListIndex:
                subtables = []
                for subtable in gpos.LookupList.Lookup[index].SubTable:
                    if gpos.LookupList.Lookup[index].LookupType == 9:
                        subtable = subtable.ExtSubTable
                    if subtable.LookupType == 2:
                        subtables.append(subtable)
                if subtables and index not in [i for i, _ in lookups]:
                    lookups.append((index, subtables))
        return [subtables for _, subtables in sorted(lookups)]

    def kerning(self, left, right):
        """The x-advance adjustment between two glyphs, in font units."""
        total = 0
        for subtables in self.pair_lookups:
            for subtable in subtables:
                if left not in subtable.Coverage.glyphs:
                    continue
                value = pair_value(subtable, left, right)
                if value is not None:
                    total += value
                    break
        return total

    def glyphs(self, text):
        """(glyph name, x position in font units) per character, and the total advance."""
        placed = []
        x = 0
        previous = None
        for char in text:
            name = self.cmap.get(ord(char))
            if name is None:
                raise SystemExit(f"the text font has no glyph for {char!r} (in {text!r})")
            if previous is not None:
                x += self.kerning(previous, name)
            placed.append((name, x))
            x += self.hmtx[name][0]
            previous = name
        return placed, x

    def width(self, text, size, width_factor=1.0):
        return self.glyphs(text)[1] * size / self.units_per_em * width_factor

    def outline(self, text, size, left, baseline, width_factor=1.0, outline=None):
        """The outline of a line of text with its origin at (left, baseline)."""
        outline = outline if outline is not None else Outline()
        scale = size / self.units_per_em
        for name, x in self.glyphs(text)[0]:
            def transform(gx, gy, x=x):
                return left + (x + gx) * scale * width_factor, baseline - gy * scale
            self.glyph_set[name].draw(OutlinePen(self.glyph_set, transform, outline))
        return outline


def pair_value(subtable, left, right):
    """The first glyph's x-advance adjustment of a pair-positioning subtable,
    or None when the subtable has no entry for the pair."""
    if subtable.Format == 1:
        index = subtable.Coverage.glyphs.index(left)
        for record in subtable.PairSet[index].PairValueRecord:
            if record.SecondGlyph == right:
                return getattr(record.Value1, "XAdvance", 0) or 0
        return None
    first = subtable.ClassDef1.classDefs.get(left, 0)
    second = subtable.ClassDef2.classDefs.get(right, 0)
    record = subtable.Class1Record[first].Class2Record[second]
    return getattr(record.Value1, "XAdvance", 0) or 0


class TextBox:
    """Where a label goes: a rectangle, the horizontal alignment ("left",
    "centre" or "right"), the largest and smallest text size."""

    def __init__(self, rect, align="centre", size=13.0, min_size=9.0):
        self.rect = rect
        self.align = align
        self.size = size
        self.min_size = min_size


def fit(face, lines, box):
    """(size, width factor) at which the widest line fits the box's width."""
    x, y, width, height = box.rect
    widest = max(face.width(line, box.size) for line in lines)
    line_count = len(lines)
    size = min(box.size, height / (LINE_SPACING * line_count + 0.25))
    natural = widest * size / box.size
    if natural <= width:
        return size, 1.0
    factor = max(MIN_WIDTH_FACTOR, width / natural)
    if natural * factor > width:
        size = size * width / (natural * factor)
    return size, factor


def lay_out(face, text, box):
    """The outline of a label fitted into its box, centred on the cap height
    vertically and aligned horizontally as the box says."""
    lines = [text]
    size, factor = fit(face, lines, box)
    words = text.split(" ")
    if size < box.min_size and len(words) > 1:
        split = split_in_two(face, words)
        size, factor = fit(face, split, box)
        lines = split
    x, y, width, height = box.rect
    cap = face.cap_height * size / face.units_per_em
    line_height = size * LINE_SPACING
    block = cap + line_height * (len(lines) - 1)
    baseline = y + (height - block) / 2 + cap
    outline = Outline()
    for line in lines:
        line_width = face.width(line, size, factor)
        if box.align == "left":
            left = x
        elif box.align == "right":
            left = x + width - line_width
        else:
            left = x + (width - line_width) / 2
        face.outline(line, size, left, baseline, factor, outline)
        baseline += line_height
    return outline


def split_in_two(face, words):
    """Two lines of the words, broken where the longer line is shortest."""
    best = None
    for i in range(1, len(words)):
        first, second = " ".join(words[:i]), " ".join(words[i:])
        longest = max(face.width(first, 1), face.width(second, 1))
        if best is None or longest < best[0]:
            best = (longest, [first, second])
    return best[1]

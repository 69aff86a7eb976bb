"""Outlines as the drawing document stores them: a list of points and a list
of verbs (0 move, 1 line, 2 quadratic curve, 4 cubic curve, 5 close).

Glyph outlines are walked with a fontTools pen. Contours keep the direction
the source font gives them, so the holes of a glyph stay holes under the
winding fill rule; the flip from the font's y-up to the drawing's y-down
reverses every contour alike and keeps that relation.
"""

from fontTools.pens.basePen import BasePen

MOVE, LINE, QUAD, CUBIC, CLOSE = 0, 1, 2, 4, 5

#: Decimal places kept in drawing units (1 unit = 1 window point).
PRECISION = 2


def number(value):
    """A coordinate rounded for the document: an int when it is whole."""
    rounded = round(float(value), PRECISION)
    if rounded == int(rounded):
        return int(rounded)
    return rounded


class Outline:
    """Points and verbs of one element's outline, in drawing units."""

    def __init__(self):
        self.points = []
        self.verbs = []

    def is_empty(self):
        return not self.verbs

    def extend(self, other):
        self.points.extend(other.points)
        self.verbs.extend(other.verbs)

    def move_to(self, x, y):
        self.verbs.append(MOVE)
        self.points.append([number(x), number(y)])

    def line_to(self, x, y):
        self.verbs.append(LINE)
        self.points.append([number(x), number(y)])

    def quad_to(self, x1, y1, x2, y2):
        self.verbs.append(QUAD)
        self.points.extend([[number(x1), number(y1)], [number(x2), number(y2)]])

    def cubic_to(self, x1, y1, x2, y2, x3, y3):
        self.verbs.append(CUBIC)
        self.points.extend([[number(x1), number(y1)], [number(x2), number(y2)], [number(x3), number(y3)]])

    def close(self):
        self.verbs.append(CLOSE)

    def bounds(self):
        """(left, top, right, bottom) of the points, or None when empty."""
        if not self.points:
            return None
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return min(xs), min(ys), max(xs), max(ys)


def rectangle(x, y, width, height):
    """A closed rectangle, drawn clockwise on screen."""
    outline = Outline()
    outline.move_to(x, y)
    outline.line_to(x + width, y)
    outline.line_to(x + width, y + height)
    outline.line_to(x, y + height)
    outline.close()
    return outline


def rounded_rectangle(x, y, width, height, radius):
    """A closed rectangle with circular corners (cubic arcs), clockwise on screen."""
    radius = max(0.0, min(radius, width / 2.0, height / 2.0))
    if radius == 0:
        return rectangle(x, y, width, height)
    k = 0.5522847498 * radius  # control-point distance of a quarter circle
    right, bottom = x + width, y + height
    outline = Outline()
    outline.move_to(x + radius, y)
    outline.line_to(right - radius, y)
    outline.cubic_to(right - radius + k, y, right, y + radius - k, right, y + radius)
    outline.line_to(right, bottom - radius)
    outline.cubic_to(right, bottom - radius + k, right - radius + k, bottom, right - radius, bottom)
    outline.line_to(x + radius, bottom)
    outline.cubic_to(x + radius - k, bottom, x, bottom - radius + k, x, bottom - radius)
    outline.line_to(x, y + radius)
    outline.cubic_to(x, y + radius - k, x + radius - k, y, x + radius, y)
    outline.close()
    return outline


class OutlinePen(BasePen):
    """Walks glyph outlines into an Outline, mapping font units through
    `transform(x, y) -> (x, y)`. Components are drawn through `glyph_set`."""

    def __init__(self, glyph_set, transform, outline=None):
        super().__init__(glyph_set)
        self.transform = transform
        self.outline = outline if outline is not None else Outline()

    def _moveTo(self, pt):
        self.outline.move_to(*self.transform(*pt))

    def _lineTo(self, pt):
        self.outline.line_to(*self.transform(*pt))

    def _qCurveToOne(self, pt1, pt2):
        self.outline.quad_to(*self.transform(*pt1), *self.transform(*pt2))

    def _curveToOne(self, pt1, pt2, pt3):
        self.outline.cubic_to(*self.transform(*pt1), *self.transform(*pt2), *self.transform(*pt3))

    def _closePath(self):
        self.outline.close()

    def _endPath(self):
        # Glyph contours are always closed; an open one is closed as well so
        # that every contour of an element is filled alike.
        self.outline.close()

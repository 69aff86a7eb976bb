"""The window drawing: backgrounds, dividers, shadows, group captions,
parameter labels and backgrounds, and the drawn value labels of the choice
parameters, written as the gzip-compressed JSON document the editor embeds.

The same builders make the translations file, which holds only the
language-keyed entries of one or more further languages."""

import gzip
import hashlib
import io
import json

import sources
from outlines import Outline, OutlinePen, rectangle, rounded_rectangle
from textlayout import TextBox, TextFace, lay_out

DEFAULT_LANGUAGE = "en"
PARAMETER_COUNT = 28
SHADOWS = {
    # tag: (outline area, clip area, radius, opacity)
    "sidebar_onto_main_shadow": ("sidebar", "main", 4, 0.3),
    "sidebar_onto_adv_shadow": ("sidebar", "advancedPane", 4, 0.3),
    "strip_onto_adv_shadow": ("advancedStrip", "advancedPane", 1.5, 0.5),
}


def argb(text):
    return int(text, 16)


class Palette:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            roles = json.load(f)["roles"]
        self.roles = {name: (argb(r["light"]), argb(r["dark"])) for name, r in roles.items()}

    def pair(self, role, parameter=None):
        if role == "parameter":
            light, dark = parameter["colour"]
            return argb(light), argb(dark)
        return self.roles[role]


class Paint:
    """How an element paints, in (light, dark) colour pairs: a solid fill or a
    two-stop linear gradient, an outline, a dash pattern for both."""

    def __init__(self, fill=None, stroke=None, stroke_width=1.0, gradient=None, dash=None):
        self.fill = fill
        self.stroke = stroke
        self.stroke_width = stroke_width
        self.gradient = gradient  # ((light, dark), (x1, y1), (light, dark), (x2, y2))
        self.dash = dash          # ([interval, ...], phase)

    def style(self, scheme):
        if self.gradient:
            start, p1, end, p2 = self.gradient
            style = {"fill": ["g", [[start[scheme], list(p1)], [end[scheme], list(p2)]]]}
        else:
            style = {"fill": ["f", self.fill[scheme] if self.fill else 0]}
        if self.stroke:
            style["stroke"] = [self.stroke[scheme], self.stroke_width]
        if self.dash:
            style["dash"] = [list(self.dash[0]), self.dash[1]]
        return style


def element(outline, tag, bounds, fill=None, stroke=None, stroke_width=1.0, paint=None, **keys):
    """An element with a default and, when the colours differ, a dark style.
    `fill` and `stroke` are (light, dark) colour pairs, or `paint` says it all;
    further element keys ("shake", "blur", "hideIfParametersVisible") are
    passed by name."""
    paint = paint or Paint(fill, stroke, stroke_width)
    light, dark = paint.style(0), paint.style(1)
    item = {"bounds": [float_or_int(v) for v in bounds], "default": light,
            "sk_pts": outline.points, "sk_verbs": outline.verbs, "tag": tag}
    if dark != light:
        item["dark"] = dark
    for key, value in keys.items():
        item[key] = value
    return item


def shadow_element(outline, tag, clip, radius, opacity, colour, window):
    style = {"fill": ["f", 0], "shadow": [radius, opacity, list(clip), colour]}
    return {"bounds": [0, 0, *window], "default": style,
            "sk_pts": outline.points, "sk_verbs": outline.verbs, "tag": tag}


def float_or_int(value):
    return int(value) if float(value).is_integer() else value


class DrawingBuilder:
    def __init__(self, layout, palette):
        self.layout = layout
        self.palette = palette
        self.window = layout["window"]
        self.faces = {}
        self.icons = None

    def face(self, weight_name):
        weight = self.layout["textWeights"][weight_name]
        if weight not in self.faces:
            self.faces[weight] = TextFace(weight)
        return self.faces[weight]

    def area(self, name):
        return self.layout["areas"][name]

    # --- backgrounds -------------------------------------------------------

    def fill_area(self, area, role, tag="background"):
        return element(rectangle(*self.area(area)), tag, [0, 0, *self.window],
                       fill=self.palette.pair(role))

    def dividers(self, which):
        return [element(rectangle(*rect), "divider", [0, 0, *self.window], fill=self.palette.pair("divider"))
                for rect in self.layout["dividers"][which]]

    def dashed_lines(self, which):
        dashes = self.layout["dashedLines"]
        paint = Paint(stroke=self.palette.pair("divider"), dash=(dashes["intervals"], 0))
        items = []
        for x1, y1, x2, y2 in dashes[which]:
            line = Outline()
            line.move_to(x1, y1)
            line.line_to(x2, y2)
            items.append(element(line, "clump-edges", [0, 0, *self.window], paint=paint))
        return items

    def caption_accents(self):
        """Short hand-drawn strokes under the group captions: jittered outlines."""
        accents = self.layout["captionAccents"]
        return [element(rectangle(*rect), "clump-edges", [0, 0, *self.window], fill=self.palette.pair("brand"),
                        shake=accents["shake"])
                for rect in accents["rects"]]

    def goniometer_well(self):
        x, y, w, h = self.area("goniometer")
        paint = Paint(gradient=(self.palette.pair("brandDeep"), (x, y), self.palette.pair("brand"), (x, y + h)))
        return element(rounded_rectangle(x, y, w, h, 4), "background", [0, 0, *self.window], paint=paint)

    def master_glow(self):
        """A soft dark disc under the master switch: a blurred fill."""
        glow = self.layout["masterGlow"]
        cx, cy = glow["centre"]
        r = glow["radius"]
        disc = rounded_rectangle(cx - r, cy - r, 2 * r, 2 * r, r)
        return element(disc, "background", [0, 0, *self.window], fill=self.palette.pair("brandDeep"),
                       blur=[glow["blur"]])

    def hidden_control_marks(self):
        """A dash in place of a control, drawn only while that control is hidden."""
        items = []
        for key, rect in self.layout["hiddenControlMarks"].items():
            items.append(element(rectangle(*rect), "?", [0, 0, *self.window], fill=self.palette.pair("divider"),
                                 hideIfParametersVisible=[int(key)]))
        return items

    def shadow(self, tag):
        outline_area, clip_area, radius, opacity = SHADOWS[tag]
        return shadow_element(rectangle(*self.area(outline_area)), tag, self.area(clip_area), radius, opacity,
                              self.palette.pair("shadow")[0], self.window)

    def main_background(self):
        items = [self.fill_area("main", "mainArea"), self.fill_area("banner", "brand"),
                 self.fill_area("sidebar", "brand")]
        items.append(self.goniometer_well())
        items.append(self.master_glow())
        items += self.dividers("main")
        items += self.hidden_control_marks()
        items.append(self.shadow("sidebar_onto_main_shadow"))
        return items

    def advanced_background(self):
        items = [self.fill_area("advancedPane", "advancedPane"), self.fill_area("advancedStrip", "brand")]
        items += self.dashed_lines("advanced")
        items += self.caption_accents()
        items.append(self.shadow("sidebar_onto_adv_shadow"))
        items.append(self.shadow("strip_onto_adv_shadow"))
        return items

    # --- parameter backgrounds --------------------------------------------

    def parameter_backgrounds(self):
        backgrounds = {}
        for index in range(PARAMETER_COUNT):
            kind = self.layout["parameterBackgrounds"].get(str(index))
            backgrounds[str(index)] = [] if kind is None else [self.parameter_background(index, kind)]
        return backgrounds

    def parameter_background(self, index, kind):
        parameter = self.layout["parameters"][str(index)]
        width, height = parameter["bounds"][2:]
        bounds = [0, 0, width, height]
        x, y, w, h = parameter["inner"]
        if kind == "well":
            outline = rounded_rectangle(x, y, w, h, parameter["cornerRadius"])
            return element(outline, "parameter-edges", bounds, fill=self.palette.pair("controlWell"),
                           stroke=self.palette.pair("divider"))
        if kind == "ring":
            outline = rounded_rectangle(x - 1, y - 1, w + 2, h + 2, (w + 2) / 2)
            return element(outline, "parameter-edges", bounds, stroke=self.palette.pair("textOnBrandDim"),
                           stroke_width=1.5)
        if kind == "ticks":
            ticks = self.layout["masterPanTicks"]
            outline = Outline()
            for tick_x in ticks["x"]:
                outline.extend(rectangle(tick_x - 0.5, ticks["y"], 1, ticks["height"]))
            return element(outline, "parameter-edges", bounds, fill=self.palette.pair("divider"))
        raise SystemExit(f"unknown parameter background {kind!r}")

    # --- texts --------------------------------------------------------------

    def text_element(self, text, placement, tag, colours):
        box = TextBox(placement["rect"], placement.get("align", "centre"), placement.get("size", 12),
                      placement.get("minSize", 8))
        outline = lay_out(self.face(placement.get("weight", "label")), text, box)
        return element(outline, tag, placement["rect"], fill=colours)

    def advanced_captions(self, texts):
        placements = self.layout["captionsAdvanced"]
        return [self.text_element(text, placement, "clump-edges", self.palette.pair(placement["colour"]))
                for text, placement in zip(texts, placements)]

    def parameter_labels(self, texts_by_parameter):
        labels = {}
        for key, texts in texts_by_parameter.items():
            placements = self.layout["parameterLabels"][key]
            labels[key] = [self.text_element(text, placement, "?", self.palette.pair("text"))
                           for text, placement in zip(texts, placements)]
        return labels

    def value_labels(self, texts_by_parameter):
        labels = {}
        for key, texts in texts_by_parameter.items():
            parameter = self.layout["parameters"][key]
            style = self.layout["valueLabels"].get(key, {})
            sizes = self.value_label_sizes(parameter, style, len(texts))
            colours = style.get("colours", ["parameter"] * len(texts))
            labels[key] = {}
            for value, text in enumerate(texts):
                colour = self.palette.pair(colours[value % len(colours)], parameter)
                labels[key][str(value)] = [self.value_label(text, sizes[value], style, colour)]
        return labels

    @staticmethod
    def value_label_sizes(parameter, style, count):
        if style.get("boxes") == "options":
            return [option[2:] for option in parameter["options"]]
        return [parameter["inner"][2:]] * count

    def value_label(self, text, size, style, colour):
        """One value's label: the text centred in a box of the button's size
        with its origin at (0, 0), under an icon when the style has one."""
        width, height = size
        if "icon" not in style:
            placement = {"rect": [0, 0, width, height], "size": 13, "minSize": 9}
            return self.text_element(text, placement, "?", colour)
        outline = self.icon_outline(style["icon"], width / 2, height * 0.42, height * 0.46)
        box = TextBox([0, height * 0.68, width, height * 0.26], "centre", 10, 7)
        outline.extend(lay_out(self.face("caption"), text, box))
        return element(outline, "?", [0, 0, width, height], fill=colour)

    def icon_outline(self, icon, centre_x, centre_y, size):
        """An icon of the icon font centred on a point, `size` high."""
        if self.icons is None:
            font = sources.FORK_AWESOME.open()
            self.icons = (font, font.getGlyphSet(), font.getBestCmap(), sources.fork_awesome_code_points())
        font, glyph_set, cmap, code_points = self.icons
        name = cmap[code_points[icon]]
        em = font["head"].unitsPerEm
        middle = (font["hhea"].ascent + font["hhea"].descent) / 2
        scale = size / em
        half_width = font["hmtx"][name][0] * scale / 2

        def transform(x, y):
            return centre_x - half_width + x * scale, centre_y - (y - middle) * scale

        pen = OutlinePen(glyph_set, transform)
        glyph_set[name].draw(pen)
        return pen.outline

    # --- documents ------------------------------------------------------------

    def language_entries(self, language, texts):
        """The language-keyed entries of one language's texts."""
        entries = {}
        if "captionsAdvanced" in texts:
            entries["clump-labels-adv"] = {language: self.advanced_captions(texts["captionsAdvanced"])}
        if "captions" in texts:
            raise SystemExit("the main window has no captions to translate")
        if "parameterLabels" in texts:
            labels = self.parameter_labels(texts["parameterLabels"])
            entries["param-labels"] = {key: {language: items} for key, items in labels.items()}
        if "valueLabels" in texts:
            labels = self.value_labels(texts["valueLabels"])
            entries["param-string-translations"] = {
                key: {value: {language: items} for value, items in values.items()}
                for key, values in labels.items()}
        return entries

    def document(self):
        entries = self.language_entries(DEFAULT_LANGUAGE, self.layout["texts"])
        labels = entries["param-labels"]
        document = {
            "bg": self.main_background(),
            "bg-adv": self.advanced_background(),
            "clump-labels": {DEFAULT_LANGUAGE: []},
            "clump-labels-adv": entries["clump-labels-adv"],
            "param-labels": {str(i): labels.get(str(i), {DEFAULT_LANGUAGE: []}) for i in range(PARAMETER_COUNT)},
            "param-bgs": self.parameter_backgrounds(),
            "param-string-translations": entries["param-string-translations"],
            "hud-controls": {},
            "flags": {"arm": []},
        }
        document["md5"] = hashlib.md5(serialise(document)).hexdigest()
        return document

    def translations(self, languages):
        merged = {}
        for language, texts in sorted(languages.items()):
            merge(merged, self.language_entries(language, texts))
        return merged


def merge(target, source):
    for key, value in source.items():
        if isinstance(value, dict) and isinstance(target.get(key), dict):
            merge(target[key], value)
        else:
            target[key] = value


def serialise(document):
    return json.dumps(document, sort_keys=True, separators=(",", ":"), ensure_ascii=True).encode("ascii")


def write_gzip_json(document, path):
    """Compact JSON in a gzip file whose header holds no name and no time."""
    buffer = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=buffer, mtime=0, compresslevel=9) as stream:
        stream.write(serialise(document))
    with open(path, "wb") as f:
        f.write(buffer.getvalue())

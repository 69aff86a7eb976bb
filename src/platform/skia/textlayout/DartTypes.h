#pragma once

#include "platform/skia/core/SkRect.h"

#include <cstddef>
#include <cstdint>

namespace skia::textlayout
{
/** Where lines sit inside the layout width. */
enum class TextAlign
{
    kLeft,
    kRight,
    kCenter
};

/** The direction of a run of text. */
enum class TextDirection
{
    kRtl,
    kLtr
};

/** Which side of a position a caret belongs to: kDownstream, the text
    after it; kUpstream, the text before it. */
enum Affinity
{
    kUpstream,
    kDownstream
};

/** A position in the text (UTF-16 code units) and its affinity. */
struct PositionWithAffinity
{
    int32_t position = 0;
    Affinity affinity = kDownstream;

    PositionWithAffinity() = default;
    PositionWithAffinity (int32_t p, Affinity a) : position (p), affinity (a) {}
};

/** How tall the boxes of getRectsForRange are: the fonts' ascent and
    descent around the baseline (kTight), or the whole line (kMax). */
enum class RectHeightStyle
{
    kTight,
    kMax
};

/** How wide the boxes of getRectsForRange are: just the glyphs. */
enum class RectWidthStyle
{
    kTight
};

/** A box around part of a laid-out text, in the paragraph's coordinates. */
struct TextBox
{
    SkRect rect;
    TextDirection direction;

    TextBox (SkRect r, TextDirection d) : rect (r), direction (d) {}
};

/** A half-open range [start, end). */
template <typename T>
struct SkRange
{
    T start {};
    T end {};

    SkRange() = default;
    SkRange (T s, T e) : start (s), end (e) {}
    T width() const { return end - start; }
    bool operator== (const SkRange& other) const { return start == other.start && end == other.end; }
};
} // namespace skia::textlayout

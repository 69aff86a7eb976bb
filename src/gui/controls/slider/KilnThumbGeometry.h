#pragma once

#include "product/KilnGeometry.h"
#include "product/KilnParameterInfo.h"

#include <array>

/** A 2 x 3 affine transform: x' = a x + c y + tx, y' = b x + d y + ty. */
struct KilnAffine
{
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    /** The point mapped by the transform. */
    std::array<float, 2> map (float x, float y) const noexcept { return { a * x + c * y + tx, b * x + d * y + ty }; }

    /** The point mapped back; the identity's answer for a transform that
        cannot be inverted. */
    std::array<float, 2> unmap (float x, float y) const noexcept;

    /** This transform applied after `first`. */
    KilnAffine after (const KilnAffine& first) const noexcept;

    static KilnAffine translation (float dx, float dy) noexcept { return { 1, 0, 0, 1, dx, dy }; }
    static KilnAffine rotation (float radians) noexcept;
};

/** What a slider's thumb is laid out and drawn from; it never changes after
    the slider is built, so the painter reads its own copy freely.

    The descriptor fields the thumb uses are copied in (horizontal, reversed,
    style, corner radius, inner rectangle): the painter never reads through
    a pointer into the control. */
struct KilnSliderGeometry
{
    /** The range roles: a standalone slider, or a range control's thumbs. */
    enum RangeRole
    {
        standalone = 0,
        lowerThumb = 1,
        upperThumb = 2
    };

    /** The control styles whose thumbs are laid out and drawn apart from
        the others (the descriptor's control style). */
    static constexpr int shownValueStyle = 10;
    static constexpr int besideTextStyle = 11;

    int rangeRole = standalone;
    float thumbWidth = 0.0f;   ///< the constructor's width (the control width of a standalone slider)
    float thumbHeight = 20.0f; ///< 20, or the thumb width for control style 10
    KilnRectF track;           ///< the descriptor's inner rectangle
    float rangePadding = 0.0f; ///< 11 in a range role
    bool horizontal = true;
    bool reversed = false;
    int style = 0; ///< the descriptor's control style
    float cornerRadius = 0.0f;
    float controlWidth = 0.0f; ///< the descriptor's bounds' width

    /** The geometry of a slider in `role` with `width` for descriptor `row`. */
    static KilnSliderGeometry of (const KilnParameterInfo& row, int role, float width);

    float trackLength() const noexcept { return horizontal ? track.width : track.height; }
};

/** The thumb's rectangle in the slider's own, untransformed coordinates. */
struct KilnThumbBox
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    float centreX() const noexcept { return x + width / 2.0f; }
    float centreY() const noexcept { return y + height / 2.0f; }

    static KilnThumbBox around (float centreX, float centreY, float width, float height) noexcept
    {
        return { centreX - width / 2.0f, centreY - height / 2.0f, width, height };
    }
};

/** The transform that puts the thumb box where it is drawn, in this order:
    - range roles: no rotation; x moved by thumb width x 0.165 x t, with
      t = (track middle - thumb centre x) / (track width / 2) when
      `withRangeOffset` (else 0); y moved to the slider's top (upper thumb)
      or bottom (lower thumb) by half the range padding, 5 and the thumb
      height over 12 (style 10) or 4;
    - control style 11: moved right by half the thumb width;
    - horizontal: turned by -44 degrees (0 for style 10) about (thumb
      centre x, 0), which lands on the track's vertical middle;
    - vertical: moved right to the track's horizontal middle. */
KilnAffine thumbTransform (const KilnSliderGeometry& geometry, const KilnThumbBox& thumb, float sliderHeight,
                           bool withRangeOffset);

/** Where the thumb's centre goes for the shown normalised value `value`
    (value 1 at the top of a vertical track; a reversed horizontal slider runs
    from the right), for a thumb of `width`. A style-10 thumb keeps
    `ringOutset` + half its width inside the control. */
std::array<float, 2> thumbTargetCentre (const KilnSliderGeometry& geometry, float value, float width, float ringOutset);

/** Whether a point of the slider lies in the thumb's rounded rectangle after
    the transform, or within `tolerance` pixels of it. A thumb box with a size
    that is not a positive finite number takes no point. */
bool isInsideThumb (const KilnSliderGeometry& geometry, const KilnAffine& transform, const KilnThumbBox& thumb, float x,
                    float y, float tolerance);

/** The centre of the bounding box of the thumb's four transformed corners. */
std::array<float, 2> transformedThumbCentre (const KilnAffine& transform, const KilnThumbBox& thumb);

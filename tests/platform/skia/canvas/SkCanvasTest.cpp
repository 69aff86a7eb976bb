/*
 * Draws small shapes through the Skia canvas interface into in-memory rasters and compares single
 * pixels with coverage worked out by hand. Two tables hold most of the cases: each entry pairs a
 * drawing function with what must come out, and a loop runs it on a new raster. The remaining
 * tests issue their calls directly, to cover bad input, blur limits, reported state and rounded
 * corners. Shapes are placed so that the probed pixels have a known coverage, and colours read
 * back are premultiplied. Drawing has to be finished, with its layers restored, before pixels are
 * read.
 */
#include "platform/skia/canvas/SkSurface.h"
#include "platform/skia/core/SkRRect.h"
#include "platform/skia/effects/SkCornerPathEffect.h"
#include "platform/skia/effects/SkDashPathEffect.h"
#include "platform/skia/effects/SkDiscretePathEffect.h"
#include "platform/skia/effects/SkGradientShader.h"
#include "platform/skia/effects/SkMaskFilter.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using swivel_test::RasterCanvas;

/** Anti-aliased edges may differ from exact area coverage by a couple of levels. */
constexpr int aaTolerance = 2;

/** Cairo samples the coverage of a clip that is not a rectangle more coarsely
    than a fill: its edges may be off by up to 10 levels (a half-covered row
    gives 119). */
constexpr int clipEdgeTolerance = 10;

// The defaults give an opaque black fill. A stroke of width 0 is a hairline, one device pixel wide
// under whatever matrix is set. The width matters for fill paints too, because drawPoints strokes
// with it regardless of the style.
SkPaint antiAliased (SkColor colour = SK_ColorBLACK, SkPaint::Style style = SkPaint::kFill_Style, SkScalar width = 0)
{
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setColor (colour);
    paint.setStyle (style);
    paint.setStrokeWidth (width);
    return paint;
}

// One on length and one off length make a pattern that repeats every on + off units. The phase is
// where in that pattern the stroke begins, and it may be negative.
sk_sp<SkPathEffect> dash (SkScalar on, SkScalar off, SkScalar phase)
{
    const SkScalar intervals[2] = { on, off };
    return SkDashPathEffect::Make (intervals, 2, phase);
}

/** 255 times the area of a Gaussian left of x, for an edge at `edge`. */
double blurredEdge (double x, double edge, double sigma)
{
    // On the edge itself this gives half, 127.5. One sigma to the right, 84% of the bell lies to
    // the left, so the result is about 214.5.
    return 255.0 * 0.5 * std::erfc ((edge - x) / (sigma * std::sqrt (2.0)));
}

// A scene's draw runs once on a blank canvas of the given size, then its check reads the result.
// The name labels both the failures and the picture written, so keep it distinct.
struct Scene
{
    std::string name;
    int width, height;
    std::function<void (SkCanvas&)> draw;
    std::function<void (const RasterCanvas&)> check;
};

// Shared by two scenes that must produce the same device image. Row 20 is about 30 pixels from the
// shape's top and bottom edges, far beyond the blur's reach, so the profile depends on x alone.
void checkBlurredEdge (const RasterCanvas& r)
{
    // The shape's left edge is at device x = 32, sigma 2 device pixels (three
    // box blurs, a few levels from the Gaussian).
    for (int x = 20; x < 44; ++x)
        EXPECT_NEAR (r.alpha (x, 20), blurredEdge (x + 0.5, 32, 2), 7) << "x " << x;
    // Pixels 31 - k and 32 + k have centres equally far from the edge, so their levels must add up
    // to full coverage. For k = 0 the Gaussian gives about 102 and 153, together 255.
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR (r.alpha (31 - k, 20) + r.alpha (32 + k, 20), 255, 4) << "k " << k;
    // The centre of pixel 25 is 6.5 pixels outside the edge, 3.25 sigma, where the Gaussian is
    // down to about 0.15 of a level.
    EXPECT_LE (r.alpha (32 - 7, 20), 1) << "spill beyond three sigma";
    // The centre of pixel 29 is 1.25 sigma outside, where about 27 levels are expected. This
    // catches a blur that is missing or too narrow.
    EXPECT_GT (r.alpha (32 - 3, 20), 20) << "spill within two sigma";
}

// The lambdas capture nothing, so entries do not depend on each other or on their order. Each
// check repeats in device pixels what its draw sets up in local units, so change the two together.
const std::vector<Scene> scenes = {
    { "aa-rect-at-fractional-position", 40, 30,
      [] (SkCanvas& c) { c.drawRect (SkRect::MakeLTRB (10.5f, 10.25f, 30.5f, 20.75f), antiAliased()); },
      [] (const RasterCanvas& r) {
          // Column 10 is covered from 10.5 to 11, half of it: 0.5 * 255 rounds to 128.
          EXPECT_NEAR (r.alpha (10, 15), 128, aaTolerance);
          EXPECT_EQ (r.alpha (11, 15), 255);
          EXPECT_NEAR (r.alpha (30, 15), 128, aaTolerance);
          EXPECT_EQ (r.alpha (9, 15), 0);
          EXPECT_EQ (r.alpha (31, 15), 0);
          // Row 10 is covered from 10.25 down and row 20 as far as 20.75, so both have three
          // quarters: 0.75 * 255 = 191.
          EXPECT_NEAR (r.alpha (20, 10), 191, aaTolerance);
          EXPECT_NEAR (r.alpha (20, 20), 191, aaTolerance);
          // The corner pixel multiplies both fractions: 0.5 * 0.75 * 255 is about 96.
          EXPECT_NEAR (r.alpha (10, 10), 96, aaTolerance);
          EXPECT_EQ (r.alpha (20, 9), 0);
          EXPECT_EQ (r.alpha (20, 21), 0);
      } },
    { "hairlines-are-one-device-pixel", 30, 30,
      [] (SkCanvas& c) {
          const SkPaint hairline = antiAliased (SK_ColorBLACK, SkPaint::kStroke_Style, 0);
          c.drawLine (5, 10.5f, 25, 10.5f, hairline);
          // Dividing the coordinates by 3 puts the second line at device y 20.5, from x 6 to 24. A
          // width that followed the matrix would spread into rows 19 and 21.
          c.scale (3, 3);
          c.drawLine (2, 20.5f / 3, 8, 20.5f / 3, hairline);
      },
      [] (const RasterCanvas& r) {
          for (int x = 5; x < 25; ++x)
              EXPECT_EQ (r.alpha (x, 10), 255) << "x " << x;
          // One level of slack, since 20.5 / 3 * 3 need not come back as exactly 20.5 in floating
          // point.
          for (int x = 6; x < 24; ++x)
              EXPECT_NEAR (r.alpha (x, 20), 255, 1) << "x " << x;
          // A one-pixel line centred on y 10.5 fills row 10 exactly, so the neighbouring rows must
          // stay empty.
          for (int y : { 9, 11, 19, 21 })
              EXPECT_EQ (r.alpha (15, y), 0) << "y " << y;
          EXPECT_EQ (r.alpha (25, 10), 0) << "butt end";
      } },
    { "stroke-miter-and-bevel-joins-butt-caps", 100, 50,
      [] (SkCanvas& c) {
          SkPath corner;
          // The path turns at (10, 10), and its stroke reaches 3 pixels to either side. The paint
          // keeps the default join and cap, so this first shape tests those defaults.
          corner.moveTo (10, 40).lineTo (10, 10).lineTo (40, 10);
          c.drawPath (corner, antiAliased (SK_ColorBLACK, SkPaint::kStroke_Style, 6));
          SkPaint bevel = antiAliased (SK_ColorBLACK, SkPaint::kStroke_Style, 6);
          bevel.setStrokeJoin (SkPaint::kBevel_Join);
          c.translate (50, 0);
          c.drawPath (corner, bevel);
      },
      [] (const RasterCanvas& r) {
          EXPECT_EQ (r.alpha (7, 7), 255) << "miter corner";
          // The bevel cuts from (57, 10) to (60, 7). Pixel (57, 7) lies wholly beyond that cut,
          // while the miter fills it.
          EXPECT_LE (r.alpha (57, 7), 30) << "bevel corner";
          EXPECT_EQ (r.alpha (10, 39), 255);
          // The path ends at y 40. A square or round cap would run on for up to 3 more pixels and
          // mark this row.
          EXPECT_EQ (r.alpha (10, 40), 0) << "butt cap";
          EXPECT_EQ (r.alpha (39, 10), 255);
          EXPECT_EQ (r.alpha (40, 10), 0) << "butt cap";
      } },
    { "clip-with-fractional-edges", 30, 30,
      [] (SkCanvas& c) {
          // The clip is a rectangle, so its edges are held to the tighter tolerance. Column 20 is
          // a quarter covered (64) and row 20 three quarters (191).
          c.clipRect (SkRect::MakeLTRB (10.5f, 10.5f, 20.25f, 20.75f), true);
          c.drawColor (SK_ColorBLACK);
      },
      [] (const RasterCanvas& r) {
          EXPECT_NEAR (r.alpha (10, 15), 128, aaTolerance);
          EXPECT_EQ (r.alpha (15, 15), 255);
          EXPECT_NEAR (r.alpha (20, 15), 64, aaTolerance);
          EXPECT_NEAR (r.alpha (15, 20), 191, aaTolerance);
          for (int y = 0; y < 30; ++y)
              for (int x = 0; x < 30; ++x)
              {
                  // Rows and columns 10 and 20 are partly covered, so they count as inside here
                  // and are measured by the probes above.
                  const bool outside = x < 10 || x > 20 || y < 10 || y > 20;
                  EXPECT_TRUE (! outside || r.alpha (x, y) == 0) << x << ", " << y;
              }
      } },
    { "layer-alpha-over-overlapping-squares", 50, 50,
      [] (SkCanvas& c) {
          // Both squares are opaque inside the layer, and the alpha is applied once on restore.
          // Drawing them at half alpha without a layer would leave about 192 where they overlap.
          c.saveLayerAlpha (nullptr, 128);
          c.drawRect (SkRect::MakeLTRB (10, 10, 30, 30), antiAliased (0xFFFF0000));
          c.drawRect (SkRect::MakeLTRB (20, 20, 40, 40), antiAliased (0xFFFF0000));
          c.restore();
      },
      [] (const RasterCanvas& r) {
          // This pixel belongs to the first square only. Comparing the others with it proves that
          // the overlap and the second square have the very same value.
          const uint32_t expected = r.pixel (15, 15);
          EXPECT_NEAR (int (expected >> 24), 128, 1);
          for (int y = 10; y < 40; ++y)
              for (int x = 10; x < 40; ++x)
              {
                  const bool covered = (x < 30 && y < 30) || (x >= 20 && y >= 20);
                  EXPECT_TRUE (! covered || r.pixel (x, y) == expected) << x << ", " << y;
              }
      } },
    { "dashed-strokes-from-phase", 40, 30,
      [] (SkCanvas& c) {
          SkPaint paint = antiAliased (SK_ColorBLACK, SkPaint::kStroke_Style, 2);
          paint.setPathEffect (dash (4, 2, 0));
          c.drawLine (0, 10, 40, 10, paint);
          // Phase -1 begins one unit before the pattern restarts, the same as phase 5 in a pattern
          // of 6. Pixel 0 is therefore a gap and the first dash covers pixels 1 to 4.
          paint.setPathEffect (dash (4, 2, -1));
          c.drawLine (0, 20, 40, 20, paint);
      },
      [] (const RasterCanvas& r) {
          for (int x = 0; x < 40; ++x)
          {
              // A stroke of width 2 about y 10 fills rows 9 and 10 completely, so the levels are
              // exactly 255 or 0.
              EXPECT_EQ (r.alpha (x, 9), x % 6 < 4 ? 255 : 0) << "phase 0, x " << x;
              EXPECT_EQ (r.alpha (x, 19), (x + 5) % 6 < 4 ? 255 : 0) << "phase -1, x " << x;
          }
      } },
    { "dashed-fill-is-filled-whole", 40, 40,
      [] (SkCanvas& c) {
          SkPaint paint = antiAliased();
          // A dash applies to strokes only. With a fill paint it must leave the rectangle whole,
          // without gaps.
          paint.setPathEffect (dash (3, 3, 0));
          c.drawRect (SkRect::MakeLTRB (10, 10, 30, 30), paint);
      },
      [] (const RasterCanvas& r) {
          for (int y = 10; y < 30; ++y)
              for (int x = 10; x < 30; ++x)
                  EXPECT_EQ (r.alpha (x, y), 255) << x << ", " << y;
      } },
    { "round-rect-dash-starts-up-the-left-side", 60, 50,
      [] (SkCanvas& c) {
          SkPaint paint = antiAliased (SK_ColorBLACK, SkPaint::kStroke_Style, 2);
          // The gap is longer than the whole outline, so a single dash of 6 appears. Its place
          // reveals the contour's starting point and its direction.
          paint.setPathEffect (dash (6, 1000, 0));
          SkPath ring;
          ring.addRRect (SkRRect::MakeRectXY (SkRect::MakeLTRB (10, 10, 50, 40), 5, 5));
          c.drawPath (ring, paint);
      },
      [] (const RasterCanvas& r) {
          // The contour starts at (10, 35), where the bottom-left corner of radius 5 meets the
          // left side, and runs up to y 29. That makes rows 29 to 34.
          for (int y = 29; y < 35; ++y)
              EXPECT_EQ (r.alpha (9, y), 255) << "y " << y;
          EXPECT_EQ (r.alpha (9, 27), 0);
          // On the corner just below the start. It would be inked if the contour ran the other way
          // round.
          EXPECT_EQ (r.alpha (9, 36), 0);
          EXPECT_EQ (r.alpha (30, 9), 0);
      } },
    { "blur-spill-profile", 64, 40,
      [] (SkCanvas& c) {
          SkPaint paint = antiAliased();
          paint.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, 2));
          // The rectangle passes the canvas on the top, right and bottom, so only its left edge
          // shows in the blur.
          c.drawRect (SkRect::MakeLTRB (32, -10, 100, 50), paint);
      },
      checkBlurredEdge },
    { "blur-sigma-scales-with-the-matrix", 64, 40,
      [] (SkCanvas& c) {
          SkPaint paint = antiAliased();
          // Sigma 1 under a scale of 2 is 2 device pixels, and the rectangle maps to (32, -10,
          // 100, 50). That is the previous scene's shape, so the same check applies. The filter is
          // set before the scale, so sigma must be mapped when drawing.
          paint.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, 1));
          c.scale (2, 2);
          c.drawRect (SkRect::MakeLTRB (16, -5, 50, 25), paint);
      },
      checkBlurredEdge },
    { "linear-gradient-ends-and-middle", 100, 20,
      [] (SkCanvas& c) {
          // The ramp runs from x 10 to 90. The null positions space the colours evenly, and the
          // clamp mode extends the end colours over the 10 pixels at each side.
          const SkPoint line[2] = { { 10, 0 }, { 90, 0 } };
          const SkColor greys[2] = { SK_ColorBLACK, SK_ColorWHITE };
          SkPaint paint = antiAliased();
          paint.setShader (SkGradientShader::MakeLinear (line, greys, nullptr, 2, SkTileMode::kClamp));
          c.drawRect (SkRect::MakeLTRB (0, 0, 100, 10), paint);
          const SkColor fade[2] = { 0x00FF0000, 0xFF0000FF };
          paint.setShader (SkGradientShader::MakeLinear (line, fade, nullptr, 2, SkTileMode::kClamp));
          c.drawRect (SkRect::MakeLTRB (0, 10, 100, 20), paint);
      },
      [] (const RasterCanvas& r) {
          EXPECT_EQ (r.pixel (5, 5), 0xFF000000u) << "clamped start";
          EXPECT_EQ (r.pixel (95, 5), 0xFFFFFFFFu) << "clamped end";
          // The centre of pixel 50 is at 50.5, which is 40.5 / 80 = 0.506 along the ramp: 0.506 *
          // 255 is about 129.
          EXPECT_NEAR (r.red (50, 5), 129, 2);
          EXPECT_NEAR (r.green (50, 5), 129, 2);
          // Unpremultiplied interpolation: half-way red is still half there.
          EXPECT_NEAR (r.alpha (50, 15), 129, 2);
          // Red is 0.494 before it is multiplied by the alpha of 0.506, which gives 64.
          // Interpolating premultiplied colours would give 0, as the transparent end would
          // contribute no red.
          EXPECT_NEAR (r.red (50, 15), 64, 3);
          EXPECT_NEAR (r.blue (50, 15), 65, 3);
          EXPECT_EQ (r.alpha (5, 15), 0);
      } },
    { "jitter-stays-within-its-deviation", 100, 40,
      [] (SkCanvas& c) {
          SkPaint paint = antiAliased (SK_ColorBLACK, SkPaint::kStroke_Style, 0);
          // Segments of about 5 units are displaced by up to 3. The exact shape is not checked,
          // only its bounds and that it moved at all.
          paint.setPathEffect (SkDiscretePathEffect::Make (5, 3));
          c.drawLine (0, 20.5f, 100, 20.5f, paint);
      },
      [] (const RasterCanvas& r) {
          int offLine = 0;
          for (int y = 0; y < 40; ++y)
              for (int x = 0; x < 100; ++x)
                  if (r.alpha (x, y) > 0)
                  {
                      // The line at 20.5 moves at most 3 up or down, and the hairline adds half a
                      // pixel: 17 to 24. The limits leave a spare row on each side.
                      EXPECT_TRUE (y >= 16 && y <= 24) << x << ", " << y;
                      offLine += y != 20 ? 1 : 0;
                  }
          // An effect that did nothing would keep all the ink in row 20 and pass the bounds check,
          // so enough pixels must have left it.
          EXPECT_GT (offLine, 20);
      } },
    { "clear-and-source-colour-replace-inside-the-clip", 30, 30,
      [] (SkCanvas& c) {
          c.drawColor (0xFFFF0000);
          c.save();
          c.clipRect (SkRect::MakeLTRB (10, 10, 20, 20));
          c.clear (SK_ColorTRANSPARENT);
          // Clips intersect, so this narrows the clip to a quarter of the cleared square. Pixel
          // (17, 17) is cleared but does not get the green.
          c.clipRect (SkRect::MakeLTRB (10, 10, 15, 15));
          c.drawColor (0x80008000, SkBlendMode::kSrc);
          c.restore();
      },
      [] (const RasterCanvas& r) {
          EXPECT_EQ (r.pixel (5, 5), 0xFFFF0000u);
          EXPECT_EQ (r.pixel (17, 17), 0u);
          EXPECT_NEAR (r.alpha (12, 12), 128, 1);
          // The colour's green of 128 is stored premultiplied: 128 * 128 / 255 is about 64.
          EXPECT_NEAR (r.green (12, 12), 64, 1);
          EXPECT_EQ (r.red (12, 12), 0);
          EXPECT_EQ (r.pixel (25, 25), 0xFFFF0000u);
      } },
    { "clear-blend-stroke-erases-a-ring-from-a-filled-disc", 40, 40,
      [] (SkCanvas& c) {
          c.drawCircle (20, 20, 15, antiAliased (0xFF3060C0));
          // The ring covers distances from 6.5 to 9.5 from the centre. The probes lie at about
          // 8.5, 0.7 and 12.5: on it, inside it, and between it and the disc's rim.
          auto ring = antiAliased (SK_ColorBLACK, SkPaint::kStroke_Style, 3);
          ring.setBlendMode (SkBlendMode::kClear);
          c.drawCircle (20, 20, 8, ring);
      },
      [] (const RasterCanvas& r) {
          EXPECT_EQ (r.alpha (28, 20), 0) << "on the ring: erased, not painted black";
          EXPECT_EQ (r.pixel (20, 20), 0xFF3060C0u) << "inside the ring: untouched";
          EXPECT_EQ (r.pixel (32, 20), 0xFF3060C0u) << "outside the ring: untouched";
          EXPECT_EQ (r.alpha (2, 2), 0);
      } },
    { "rrect-clip-intersect-anti-aliased", 40, 40,
      [] (SkCanvas& c) {
          // The top edge at 10.5 halves row 10, while the other sides fall on whole pixels and can
          // be compared exactly.
          c.clipRRect (SkRRect::MakeRectXY (SkRect::MakeLTRB (10, 10.5f, 30, 30), 6, 6), SkClipOp::kIntersect, true);
          c.drawColor (SK_ColorBLACK);
      },
      [] (const RasterCanvas& r) {
          EXPECT_EQ (r.alpha (20, 20), 255);
          EXPECT_NEAR (r.alpha (20, 10), 128, clipEdgeTolerance) << "half-covered top row";
          EXPECT_EQ (r.alpha (10, 20), 255);
          EXPECT_EQ (r.alpha (9, 20), 0);
          EXPECT_EQ (r.alpha (10, 11), 0) << "outside the rounded corner";
          EXPECT_EQ (r.alpha (30, 20), 0);
      } },
    { "rrect-clip-difference-cuts-a-hole", 40, 40,
      [] (SkCanvas& c) {
          c.clipRect (SkRect::MakeLTRB (2, 2, 38, 38));
          // Difference takes the shape away from the clip set just before, so what stays is the 2
          // to 38 square less the hole. The hole ends at y 30.5, which leaves half of row 30
          // paintable.
          c.clipRRect (SkRRect::MakeRectXY (SkRect::MakeLTRB (10, 10, 30, 30.5f), 4, 4), SkClipOp::kDifference, true);
          c.drawColor (SK_ColorBLACK);
      },
      [] (const RasterCanvas& r) {
          EXPECT_EQ (r.alpha (20, 20), 0) << "the hole";
          EXPECT_EQ (r.alpha (5, 20), 255);
          EXPECT_EQ (r.alpha (1, 20), 0) << "outside the earlier clip";
          EXPECT_NEAR (r.alpha (20, 30), 128, clipEdgeTolerance) << "half-covered edge";
          EXPECT_GT (r.alpha (10, 10), 100) << "the rounded corner stays";
          EXPECT_EQ (r.alpha (9, 20), 255);
      } },
    { "round-rectangles-circles-and-rect-paths", 60, 40,
      [] (SkCanvas& c) {
          c.drawRRect (SkRRect::MakeRectXY (SkRect::MakeLTRB (2, 2, 22, 22), 5, 5), antiAliased());
          c.drawCircle (40, 12, 8, antiAliased (0xFF0000FF));
          SkPath both;
          // Left and right, and top and bottom, are given in reverse. The path must still cover x
          // 2 to 30 and y 26 to 30, next to a second contour in the same path.
          both.addRect (SkRect::MakeLTRB (30, 30, 2, 26)).addCircle (50, 32, 3);
          c.drawPath (both, antiAliased (0xFFFF0000));
      },
      [] (const RasterCanvas& r) {
          EXPECT_EQ (r.alpha (12, 12), 255);
          EXPECT_EQ (r.alpha (2, 2), 0) << "rounded corner";
          EXPECT_EQ (r.alpha (2, 12), 255);
          EXPECT_EQ (r.blue (40, 12), 255);
          EXPECT_EQ (r.alpha (31, 12), 0) << "x 32 is the circle's left edge";
          EXPECT_NEAR (r.alpha (32, 12), 244, aaTolerance) << "covered but for a sliver";
          EXPECT_EQ (r.alpha (33, 5), 0) << "outside the circle";
          EXPECT_EQ (r.red (10, 28), 255) << "a sorted rectangle";
          EXPECT_EQ (r.red (50, 32), 255);
          EXPECT_EQ (r.alpha (50, 36), 0);
      } },
    { "save-layer-takes-the-paints-alpha", 20, 20,
      [] (SkCanvas& c) {
          SkPaint half;
          half.setAlpha (128);
          c.saveLayer (nullptr, &half);
          c.drawRect (SkRect::MakeLTRB (0, 0, 15, 15), antiAliased());
          c.drawRect (SkRect::MakeLTRB (5, 5, 20, 20), antiAliased());
          c.restore();
          c.saveLayer (nullptr, nullptr);
          // These pixels were untouched by the earlier squares, so the value read is this layer's
          // alone.
          c.drawRect (SkRect::MakeLTRB (0, 18, 2, 20), antiAliased());
          c.restore();
      },
      [] (const RasterCanvas& r) {
          EXPECT_NEAR (r.alpha (2, 2), 128, 1);
          EXPECT_NEAR (r.alpha (10, 10), 128, 1) << "the overlap composited once";
          EXPECT_EQ (r.alpha (0, 19), 255) << "no paint: opaque";
      } },
    { "rotate-about-a-point-turns-clockwise", 40, 40,
      [] (SkCanvas& c) {
          // A bar along x through (20, 20), turned a quarter about its middle.
          c.save();
          // The bar maps to x 18 to 22 and y 5 to 35. It looks the same turned either way, so the
          // diamond is what shows the direction.
          c.rotate (90, 20, 20);
          c.drawRect (SkRect::MakeLTRB (5, 18, 35, 22), antiAliased());
          c.restore();
          // A square at the origin turned 45 degrees: a diamond below it.
          c.translate (20, 0);
          // Translating first puts the pivot at (20, 0). A turn the other way would centre the
          // diamond near (22.8, 0) and ink pixel (23, 1).
          c.rotate (45);
          c.drawRect (SkRect::MakeWH (4, 4), antiAliased (0xffff0000));
      },
      [] (const RasterCanvas& r) {
          EXPECT_EQ (r.alpha (20, 8), 255) << "the bar now runs down";
          EXPECT_EQ (r.alpha (20, 32), 255);
          EXPECT_EQ (r.alpha (8, 20), 0) << "and no longer across";
          EXPECT_EQ (r.red (20, 3), 255) << "the diamond's middle, 2.8 px below its top corner";
          EXPECT_EQ (r.alpha (23, 1), 0) << "right of its top corner";
      } },
    { "point-modes-pairs-polygon-and-squares", 60, 40,
      [] (SkCanvas& c) {
          const SkPaint paint = antiAliased (SK_ColorBLACK, SkPaint::kFill_Style, 2);
          // In lines mode these are two pairs and a leftover point. The polygon call passes only
          // the first four, so it bridges the gap from x 25 to 35.
          const SkPoint five[5] = { { 5, 5 }, { 25, 5 }, { 35, 5 }, { 55, 5 }, { 30, 30 } };
          c.drawPoints (SkCanvas::kLines_PointMode, 5, five, paint);
          c.translate (0, 10);
          c.drawPoints (SkCanvas::kPolygon_PointMode, 4, five, paint);
          c.translate (0, -10);
          // Width 4 about (10, 30) gives a square from 8 to 12 and 28 to 32. The probes check
          // pixels just inside and just outside it.
          const SkPaint wide = antiAliased (SK_ColorBLACK, SkPaint::kFill_Style, 4);
          const SkPoint one[1] = { { 10, 30 } };
          c.drawPoints (SkCanvas::kPoints_PointMode, 1, one, wide);
      },
      [] (const RasterCanvas& r) {
          EXPECT_EQ (r.alpha (15, 4), 255) << "a pair, stroked whatever the style";
          EXPECT_EQ (r.alpha (45, 5), 255);
          EXPECT_EQ (r.alpha (30, 4), 0) << "pairs are not joined";
          EXPECT_EQ (r.alpha (30, 14), 255) << "the polygon is";
          EXPECT_EQ (r.alpha (30, 29), 0) << "the odd last point is left out";
          EXPECT_EQ (r.alpha (8, 28), 255) << "a butt-capped point is a square";
          EXPECT_EQ (r.alpha (11, 31), 255);
          EXPECT_EQ (r.alpha (7, 30), 0);
          EXPECT_EQ (r.alpha (12, 30), 0);
          EXPECT_EQ (r.alpha (10, 27), 0);
      } },
};
} // namespace

TEST (SkCanvasTest, ScenesPutPixelsWhereSkiaPutsThem)
{
    for (const auto& scene : scenes)
    {
        SCOPED_TRACE (scene.name);
        // A new raster for each scene, so no matrix, clip or ink carries over from the one before.
        RasterCanvas raster (scene.width, scene.height);
        scene.draw (*raster.canvas());
        raster.writePng (scene.name);
        scene.check (raster);
    }
}

// The bad calls pile up on one canvas and a single scan then looks for ink, so nothing valid may
// be drawn before that scan. Matrix and clip changes sit between save and restore to keep one bad
// state from hiding the next case.
TEST (SkCanvasTest, InvalidAndNonFiniteInputDrawsNothingAndLeavesTheCanvasUsable)
{
    RasterCanvas raster (20, 20);
    SkCanvas& c = *raster.canvas();
    const SkPaint fill = antiAliased();
    const SkPaint stroke = antiAliased (SK_ColorBLACK, SkPaint::kStroke_Style, 2);
    const SkScalar nan = NAN;

    SkPath broken;
    broken.moveTo (1, 1).lineTo (nan, 5).lineTo (15, 15).close();
    const uint8_t badVerbs[2] = { 1, 1 };
    const SkPoint points[2] = { { 0, 0 }, { 19, 19 } };
    c.drawPath (SkPath(), fill);
    c.drawPath (broken, fill);
    c.drawPath (broken, stroke);
    c.drawPath (SkPath::Make (points, 2, badVerbs, 2, nullptr, 0, SkPathFillType::kWinding), stroke);
    c.drawRect (SkRect::MakeLTRB (nan, 0, 10, 10), fill);
    c.drawRect (SkRect::MakeLTRB (5, 5, 5, 15), fill);
    c.drawLine (0, 0, nan, 10, stroke);
    c.save();
    // A zero x scale flattens everything to no width and has no inverse. Both drawing and clipping
    // must cope with it.
    c.scale (0, 1);
    c.drawRect (SkRect::MakeWH (20, 20), fill);
    c.clipRect (SkRect::MakeWH (10, 10), true);
    c.restore();
    c.save();
    c.translate (nan, 0);
    c.drawRect (SkRect::MakeWH (20, 20), fill);
    c.restore();
    c.save();
    // A clip that is not finite must let nothing through. Were it ignored, drawColor would fill
    // the whole surface.
    c.clipRect (SkRect::MakeLTRB (0, 0, nan, 10), true);
    c.drawColor (SK_ColorBLACK);
    c.restore();
    c.restore(); // one more than was saved
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ (raster.pixel (x, y), 0u) << x << ", " << y;

    // Shows that the restores, the surplus one included, brought back a working matrix and an open
    // clip. Under any of the bad states above this square would not appear.
    c.drawRect (SkRect::MakeWH (2, 2), fill);
    EXPECT_EQ (raster.alpha (1, 1), 255) << "the canvas still draws";
}

TEST (SkCanvasTest, BlurredMasksStayWithinTheClipPlusTheReach)
{
    RasterCanvas raster (32, 32);
    SkCanvas& c = *raster.canvas();
    SkPaint paint = antiAliased();

    // A shape far larger than the surface, blurred: the mask is the clip plus 3 sigma.
    paint.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, 2));
    // The corner pixel must be full as well: if the mask stopped at the clip, the blur would treat
    // the clip's edge as the shape's edge and fade there.
    c.drawRect (SkRect::MakeLTRB (-1e30f, -1e30f, 1e30f, 1e30f), paint);
    EXPECT_EQ (raster.alpha (16, 16), 255);
    EXPECT_EQ (raster.alpha (0, 0), 255);

    // A huge sigma is limited; the little square all but vanishes.
    c.clear (SK_ColorTRANSPARENT);
    paint.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, 1e30f));
    c.drawRect (SkRect::MakeLTRB (10, 10, 20, 20), paint);
    EXPECT_LE (raster.alpha (15, 15), 2);

    // A sigma the matrix makes infinite draws the shape unblurred.
    c.clear (SK_ColorTRANSPARENT);
    paint.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, 1e20f));
    c.save();
    // 1e20 * 1e20 exceeds the largest float and becomes infinity, yet the rectangle itself maps to
    // an ordinary 10 to 20 square.
    c.scale (1e20f, 1e20f);
    c.drawRect (SkRect::MakeLTRB (1e-19f, 1e-19f, 2e-19f, 2e-19f), paint);
    c.restore();
    EXPECT_EQ (raster.alpha (15, 15), 255);
    // Directly outside the edge, where a blur would have left some ink.
    EXPECT_EQ (raster.alpha (9, 15), 0);

    // No blur at all for a sigma that is not finite.
    EXPECT_EQ (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, NAN), nullptr);
    EXPECT_EQ (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, 0), nullptr);
}

TEST (SkCanvasTest, ReportsTheSurfaceSizeTheMatrixAndNoGpuContext)
{
    // Unequal sides, so that swapped width and height would be noticed.
    RasterCanvas raster (37, 21);
    SkCanvas& c = *raster.canvas();
    EXPECT_EQ (c.getBaseLayerSize(), SkISize::Make (37, 21));
    EXPECT_EQ (c.recordingContext(), nullptr);
    EXPECT_EQ (c.getLocalToDevice(), SkM44());

    c.translate (3, 4);
    // Scaling after the translation leaves the offsets at 3 and 4. The opposite order would turn
    // them into 6 and 20.
    c.scale (2, 5);
    c.saveLayerAlpha (nullptr, 128);
    EXPECT_EQ (c.getBaseLayerSize(), SkISize::Make (37, 21)) << "inside a layer";
    const SkM44 m = c.getLocalToDevice();
    // Written by rows, with the translation in the last column. The layer opened above must not
    // alter the matrix.
    const SkScalar expected[4][4] = { { 2, 0, 0, 3 }, { 0, 5, 0, 4 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } };
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ (m.rc (r, col), expected[r][col]) << r << ", " << col;
    // Dropping the z row and column must give the same matrix as the 3 x 3 accessor.
    EXPECT_EQ (m.asM33(), c.getTotalMatrix());
    c.restore();
}

namespace
{
/** Dots whose centres and radius are given in device pixels. */
struct DotCase
{
    std::string name;
    // Expected results, not input for the draw: under a scale of 2 the point (8, 7) is listed here
    // as (16, 14). Discs must lie within the 40 x 30 raster and not overlap, or the area sum
    // fails.
    std::vector<SkPoint> centres;
    // Half the stroke width times the matrix scale: width 4 under a scale of 2 gives 4.
    SkScalar radius;
    std::function<void (SkCanvas&)> draw;
};

// The round cap is what turns a segment without length into a disc whose diameter is the stroke
// width.
SkPaint roundCapped (SkScalar width)
{
    SkPaint paint = antiAliased (SK_ColorBLACK, SkPaint::kStroke_Style, width);
    paint.setStrokeCap (SkPaint::kRound_Cap);
    return paint;
}

const std::vector<DotCase> dotCases = {
    { "points mode", { { 10.5f, 10.5f }, { 25.2f, 12.7f } }, 3, [] (SkCanvas& c) {
         const SkPoint pts[2] = { { 10.5f, 10.5f }, { 25.2f, 12.7f } };
         c.drawPoints (SkCanvas::kPoints_PointMode, 2, pts, roundCapped (6));
     } },
    { "zero-length line", { { 15.3f, 15.6f } }, 3.5f, [] (SkCanvas& c) { c.drawLine (15.3f, 15.6f, 15.3f, 15.6f, roundCapped (7)); } },
    { "zero-length pair in lines mode", { { 20, 20 } }, 4, [] (SkCanvas& c) {
         const SkPoint pair[2] = { { 20, 20 }, { 20, 20 } };
         c.drawPoints (SkCanvas::kLines_PointMode, 2, pair, roundCapped (8));
     } },
    { "points mode under a scale", { { 16, 14 } }, 4, [] (SkCanvas& c) {
         c.scale (2, 2);
         const SkPoint pts[1] = { { 8, 7 } };
         c.drawPoints (SkCanvas::kPoints_PointMode, 1, pts, roundCapped (4));
     } },
};
} // namespace

TEST (SkCanvasTest, RoundCappedPointsAndZeroLengthLinesAreDiscs)
{
    for (const auto& dot : dotCases)
    {
        SCOPED_TRACE (dot.name);
        RasterCanvas raster (40, 30);
        dot.draw (*raster.canvas());
        double ink = 0;
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x)
            {
                SkScalar nearest = 1e9f;
                for (const SkPoint centre : dot.centres)
                    nearest = std::min (nearest, (SkPoint { x + 0.5f, y + 0.5f } - centre).length());
                // A pixel's centre is within 0.71 of all of it.
                if (nearest <= dot.radius - 0.75f)
                {
                    EXPECT_GE (raster.alpha (x, y), 255 - aaTolerance) << x << ", " << y;
                }
                // Pixels within 0.75 of the rim are partly covered and get no check of their own.
                // They count only through the ink total.
                if (nearest >= dot.radius + 0.75f)
                {
                    EXPECT_EQ (raster.alpha (x, y), 0) << x << ", " << y;
                }
                // Adding up the coverage measures the painted area in pixels, rim included.
                ink += raster.alpha (x, y) / 255.0;
            }
        const double discs = double (dot.centres.size()) * M_PI * dot.radius * dot.radius;
        // Two discs of radius 3 have an area of 56.5, with 1.7 allowed either way. Squares of the
        // same width would have 72.
        EXPECT_NEAR (ink, discs, discs * 0.03) << "the area of a disc, not of a square";
    }
}

// Compares the fill's top-left corner with a sampled curve, then probes the stroke at a few
// telling points.
TEST (SkCanvasTest, CornerEffectRoundsFillsAndStrokesAlongItsCurve)
{
    RasterCanvas raster (60, 100);
    SkCanvas& c = *raster.canvas();
    SkPaint fill = antiAliased();
    fill.setPathEffect (SkCornerPathEffect::Make (10));
    c.drawRect (SkRect::MakeLTRB (10, 10, 50, 50), fill);
    SkPaint stroke = antiAliased (SK_ColorBLACK, SkPaint::kStroke_Style, 2);
    stroke.setPathEffect (SkCornerPathEffect::Make (10));
    // An open path with a single turn at (50, 60), so only that corner is rounded.
    const SkPoint corner[3] = { { 10, 60 }, { 50, 60 }, { 50, 95 } };
    c.drawPath (SkPath().addPoly (corner, 3, false), stroke);
    raster.writePng ("corner-effect-fill-and-stroke");

    // The top-left corner of the fill follows the quadratic from (20, 10)
    // through the control point (10, 10) to (10, 20): a pixel is empty, or
    // full, when its centre lies 0.75 or more outside, or inside, of it
    // (inside: further from the corner than the curve along the same ray).
    const SkPoint cornerPoint { 10, 10 };
    std::vector<SkPoint> curve;
    for (int i = 0; i <= 1000; ++i)
    {
        const float t = i / 1000.0f;
        // The usual quadratic weights. At t = 0.5 they give (12.5, 12.5), the point of the curve
        // nearest to the corner.
        curve.push_back (SkPoint { 20, 10 } * ((1 - t) * (1 - t)) + cornerPoint * (2 * t * (1 - t)) + SkPoint { 10, 20 } * (t * t));
    }
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
        {
            const SkPoint centre { x + 0.5f, y + 0.5f };
            const SkVector ray = centre - cornerPoint;
            // The starting angle of 10 is larger than any difference within this quarter turn, so
            // the first sample always replaces it.
            SkScalar distance = 1e9f, bestAngle = 10, curveReach = 0;
            for (const SkPoint onCurve : curve)
            {
                distance = std::min (distance, (onCurve - centre).length());
                const SkVector toCurve = onCurve - cornerPoint;
                // All directions lie between 0 and 90 degrees, so the angles can be subtracted
                // without handling wrap-around.
                const SkScalar angle = std::abs (std::atan2 (toCurve.fY, toCurve.fX) - std::atan2 (ray.fY, ray.fX));
                if (angle < bestAngle)
                {
                    bestAngle = angle;
                    curveReach = toCurve.length();
                }
            }
            // Pixel (10, 10) is 0.7 from the corner along a ray that meets the curve at 3.5, so it
            // is outside. Pixel (14, 14), at 6.4, is inside.
            const bool inside = ray.length() > curveReach;
            if (! inside && distance >= 0.75f)
            {
                EXPECT_EQ (raster.alpha (x, y), 0) << x << ", " << y;
            }
            if (inside && distance >= 0.75f)
            {
                EXPECT_GE (raster.alpha (x, y), 255 - aaTolerance) << x << ", " << y;
            }
        }
    EXPECT_EQ (raster.alpha (30, 30), 255);
    EXPECT_EQ (raster.alpha (49, 30), 255) << "straight sides stay";

    // The stroke leaves the corner and runs through the curve's middle (47.5, 62.5).
    EXPECT_EQ (raster.alpha (50, 60), 0);
    // The curve's middle is this pixel's centre, so the stroke covers nearly all of it. The slack
    // allows for the slanted edges.
    EXPECT_GE (raster.alpha (47, 62), 200);
    EXPECT_EQ (raster.alpha (30, 60), 255);
    EXPECT_EQ (raster.alpha (50, 80), 255);
}

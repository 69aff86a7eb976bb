/*
 * Drives a goniometer with blocks of synthetic stereo samples, frame advances and drawing, and
 * judges it mostly by the pixels on a raster canvas. GoniometerScene holds the state: fed counts
 * samples delivered and frames counts advances, and together they decide how many blocks the next
 * frame brings. Its advance() moves the meter without drawing, while frame() also draws. The tests
 * cover the trace's shape, gain, fading afterglow, rest state, hit area and allocations.
 */
#include "dsp/meter/MeterMessaging.h"
#include "gui/sketch/meters/LYRGoniometer.h"
#include "platform/skia/effects/SkCornerPathEffect.h"

#include "support/AllocationCounter.h"
#include "support/GoniometerPixels.h"
#include "support/PngOverBackground.h"
#include "support/RasterCanvas.h"
#include "support/StereoTestSignals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using swivel_test::GoniometerLine;
using swivel_test::StereoSignal;

// At 800 samples a frame this stands for 48,000 samples a second.
constexpr float frameStep = 1.0f / 60.0f;
constexpr float side = 54.0f; // the sidebar's goniometer square

// A goniometer fed block by block as the meter transport would feed it, and
// drawn frame by frame onto a raster canvas of its area at a scale.
struct GoniometerScene
{
    explicit GoniometerScene (float scaleToUse)
        : scale (scaleToUse), raster (int (side * scaleToUse), int (side * scaleToUse))
    {
    }

    // Samples are read at fed + k, so the signal runs on without a jump from one block to the
    // next.
    void deliver (StereoSignal signal, unsigned int channels = 2)
    {
        MeterMessaging::AudioBlock block (channels, 256);
        for (unsigned int c = 0; c < channels; ++c)
            for (unsigned int k = 0; k < 256; ++k)
                block.buffer[c][k] = swivel_test::stereoSample (signal, c, fed + k);
        block.numSamples = 256;
        goniometer.handleMeterData (block);
        fed += 256;
    }

    // One frame: the blocks that arrived meanwhile and the advance.
    void advance (StereoSignal signal, unsigned int channels = 2)
    {
        // Delivery stays at least 1792 samples ahead of the frame clock. The first frame wants
        // 2592 and gets 11 blocks (2816); later frames get three, or four now and then, since 800
        // / 256 is 3.125.
        const int64_t wanted = int64_t (frames + 1) * 800 + 1792;
        while (fed < wanted)
            deliver (signal, channels);
        ++frames;
        goniometer.advance (frameStep);
    }

    // One frame drawn.
    void frame (StereoSignal signal, unsigned int channels = 2)
    {
        advance (signal, channels);
        draw();
    }

    void draw()
    {
        // The scale below multiplies the current matrix, so without this reset it would grow from
        // frame to frame.
        raster.canvas()->resetMatrix();
        raster.canvas()->clear (SK_ColorTRANSPARENT);
        raster.canvas()->scale (scale, scale);
        goniometer.drawAll (raster.canvas(), false);
    }

    swivel_test::GoniometerPixels pixels() const { return swivel_test::goniometerPixels (raster, 0, 0, side, scale); }

    float scale;
    swivel_test::RasterCanvas raster;
    LYRGoniometer goniometer { 4, ForgeSketchAudioParams::defaultRecord() };
    int64_t fed = 0;
    int frames = 0;
};

std::string pictureName (const char* what, float scale)
{
    return std::string ("goniometer-") + what + "-x" + std::to_string (int (scale));
}
} // namespace

TEST (Goniometer, EachStereoPictureDrawsItsLine)
{
    struct Case
    {
        StereoSignal signal;
        GoniometerLine line;
    };
    const Case lines[] = {
        { StereoSignal::mono, GoniometerLine::vertical },
        { StereoSignal::hardLeft, GoniometerLine::falling },
        { StereoSignal::hardRight, GoniometerLine::rising },
        { StereoSignal::antiPhase, GoniometerLine::horizontal },
    };
    for (float scale : { 1.0f, 2.0f })
        for (const auto& c : lines)
        {
            SCOPED_TRACE (pictureName (swivel_test::stereoSignalName (c.signal), scale));
            GoniometerScene scene (scale);
            for (int k = 0; k < 30; ++k)
                scene.frame (c.signal);
            swivel_test::writePngOver (scene.raster, pictureName (swivel_test::stereoSignalName (c.signal), scale), swivel_test::windowDark);
            const auto seen = scene.pixels();
            EXPECT_GT (seen.bright.size(), 20u);
            EXPECT_EQ (seen.offLine (c.line), 0);
            EXPECT_GT (seen.reach(), 8.0f) << "the trace leaves the centre";

            // Once the gain has settled (2 s rising time constant) the
            // loudest point lies at 0.89 of the half-width.
            for (int k = 0; k < 900; ++k)
                scene.advance (c.signal);
            // The 900 frames above span 15 s, more than seven time constants, and are not drawn;
            // this one puts the settled trace on the raster.
            scene.frame (c.signal);
            const auto settled = scene.pixels();
            EXPECT_EQ (settled.offLine (c.line), 0);
            // 0.89 * 27 is about 24. The bound is the same at both scales, so reach is in unscaled
            // units.
            EXPECT_NEAR (settled.reach(), 0.89f * side / 2.0f, 1.5f);
        }
}

TEST (Goniometer, NoiseFillsEveryQuadrantAndSilenceLeavesTheCross)
{
    for (float scale : { 1.0f, 2.0f })
    {
        GoniometerScene noise (scale);
        for (int k = 0; k < 30; ++k)
            noise.frame (StereoSignal::noise);
        swivel_test::writePngOver (noise.raster, pictureName ("noise", scale), swivel_test::windowDark);
        for (int count : noise.pixels().quadrants())
            EXPECT_GT (count, 5) << scale;

        GoniometerScene silence (scale);
        for (int k = 0; k < 30; ++k)
            silence.frame (StereoSignal::silence);
        swivel_test::writePngOver (silence.raster, pictureName ("silence", scale), swivel_test::windowDark);
        EXPECT_TRUE (silence.pixels().bright.empty());
        const int middle = int (side * scale / 2.0f);
        // 20 % of 255 is 51; at scale 2 the line covers twice the pixels, giving 102 across it.
        const int crossAlpha = int (51 * scale);
        EXPECT_NEAR (swivel_test::lineAlphaAcross (silence.raster, middle / 2, middle, true), crossAlpha, 4) << "the cross, white at 20 %";
        EXPECT_NEAR (swivel_test::lineAlphaAcross (silence.raster, middle, middle / 2, false), crossAlpha, 4);
        // A quarter of the way in from both edges lies off both arms, so nothing may be drawn
        // there.
        EXPECT_EQ (silence.raster.alpha (middle / 2, middle / 2), 0);
    }
}

TEST (Goniometer, OneChannelDrawsAsMono)
{
    GoniometerScene scene (2.0f);
    for (int k = 0; k < 10; ++k)
        scene.frame (StereoSignal::mono, 1);
    const auto seen = scene.pixels();
    EXPECT_GT (seen.bright.size(), 20u);
    EXPECT_EQ (seen.offLine (GoniometerLine::vertical), 0);
}

TEST (Goniometer, AfterglowFadesOnceTheSignalStops)
{
    GoniometerScene scene (2.0f);
    for (int k = 0; k < 20; ++k)
        scene.frame (StereoSignal::hardRight);
    // Where the trace lies, off the cross: along the rising diagonal.
    const auto brightest = [&scene] {
        // Raster rows run downwards, so +d and -d climb the rising diagonal. At scale 2 d goes
        // from 6 to 49: it starts clear of the cross and stops short of the edge.
        int most = 0;
        for (int d = 6; d < int (side * scene.scale / 2.0f) - 4; ++d)
            most = std::max (most, scene.raster.alpha (int (side * scene.scale / 2.0f) + d, int (side * scene.scale / 2.0f) - d));
        return most;
    };
    int previous = brightest();
    EXPECT_GT (previous, 200);
    // The window still holds the signal for two frames; then only silence.
    for (int k = 0; k < 2; ++k)
        scene.frame (StereoSignal::silence);
    // Read anew after those two frames, so the first ratio starts from the last picture that had a
    // trace.
    previous = brightest();
    for (int k = 1; k <= 4; ++k)
    {
        scene.frame (StereoSignal::silence);
        EXPECT_TRUE (scene.goniometer.getTrace().isSilent());
        swivel_test::writePngOver (scene.raster, "goniometer-afterglow-" + std::to_string (k) + "-x2", swivel_test::windowDark);
        // From a previous 255 the reading may lie between 140 and 180. Each frame is held against
        // the one before, so a fade that stalls fails as well as one that ends at once.
        const int now = brightest();
        // 70 % opacity, a little less where the shrinking filters a dot.
        EXPECT_LE (now, int (previous * 0.7f) + 2) << "frame " << k;
        EXPECT_GE (now, int (previous * 0.55f)) << "frame " << k;
        previous = now;
    }
}

TEST (Goniometer, SilenceBringsTheTraceToRestWhereSilentFramesLeaveItsLayersClean)
{
    GoniometerScene scene (2.0f);
    for (int k = 0; k < 20; ++k)
        scene.frame (StereoSignal::noise);
    EXPECT_FALSE (scene.goniometer.isAtRest());
    // The count only bounds the wait, 300 frames being 5 s; the ASSERT below tells coming to rest
    // from running out.
    int frames = 0;
    while (! scene.goniometer.isAtRest() && frames++ < 300)
        scene.frame (StereoSignal::silence);
    ASSERT_TRUE (scene.goniometer.isAtRest()) << "the afterglow never came to rest";
    const auto picture = [&scene] {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < scene.raster.height(); ++y)
            for (int x = 0; x < scene.raster.width(); ++x)
                pixels.push_back (scene.raster.pixel (x, y));
        return pixels;
    };
    const auto resting = picture();

    // Advanced without drawing, so the layers' states are read as advance() left them.
    scene.advance (StereoSignal::silence);
    for (const auto& layer : scene.goniometer.layers)
        EXPECT_EQ (layer.redrawState, LYRSketch::clean) << "a silent frame at rest changes nothing";
    scene.draw();
    EXPECT_EQ (picture(), resting);

    // The window reaches the noise within three frames.
    for (int k = 0; k < 3 && scene.goniometer.layers[3].redrawState == LYRSketch::clean; ++k)
        scene.advance (StereoSignal::noise);
    EXPECT_FALSE (scene.goniometer.isAtRest());
    EXPECT_EQ (scene.goniometer.layers[3].redrawState, LYRSketch::dirty) << "a loud frame draws again";
}

TEST (Goniometer, AQuietGapMovesTheGainAsSilentFramesOfItsLengthWould)
{
    GoniometerScene framed (1.0f), skipped (1.0f);
    // Mono, then three frames of silence that bring the window to it.
    for (auto* scene : { &framed, &skipped })
    {
        for (int k = 0; k < 10; ++k)
            scene->advance (StereoSignal::mono);
        for (int k = 0; k < 3; ++k)
            scene->advance (StereoSignal::silence);
    }
    // Both scenes have had the same input up to here, so one gain serves as the start for both.
    const float before = framed.goniometer.getTrace().getGain();
    for (int k = 0; k < 60; ++k)
        framed.advance (StereoSignal::silence);
    MeterMessaging::QuietGap gap;
    // The same 48,000 samples as the 60 frames above, given in one call instead of stepped
    // through; skipped is not advanced over them.
    gap.samples = 60 * 800;
    skipped.goniometer.handleMeterData (gap);
    const float after = framed.goniometer.getTrace().getGain();
    EXPECT_GT (after, 2.0f * before) << "a second of silence raises the gain";
    EXPECT_NEAR (skipped.goniometer.getTrace().getGain(), after, after * 2e-3f) << "the frames round 48,000 steps";
}

TEST (Goniometer, MeteringOffDrawsOnlyTheCross)
{
    GoniometerScene scene (1.0f);
    scene.goniometer.metering = false;
    for (int k = 0; k < 10; ++k)
        scene.frame (StereoSignal::noise);
    EXPECT_TRUE (scene.pixels().bright.empty());
    EXPECT_NEAR (swivel_test::lineAlphaAcross (scene.raster, 10, 27, true), 51, 4) << "the cross";
    EXPECT_TRUE (scene.goniometer.isAtRest()) << "blocks leave the cross as it is";

    scene.goniometer.metering = true;
    // Switching metering on ends the rest by itself, before a new block or frame arrives.
    EXPECT_FALSE (scene.goniometer.isAtRest());
    scene.frame (StereoSignal::noise);
    EXPECT_FALSE (scene.pixels().bright.empty());
}

TEST (Goniometer, LiesInTheSidePanelTakesOnlyAudioBlocksAndIsHitInItsTopBand)
{
    GoniometerScene scene (1.0f);
    EXPECT_TRUE (scene.goniometer.inSidePanel) << "the host never gives it the dark flag";

    // Derives from MeterData but is neither an audio block nor a QuietGap, the two kinds handed
    // over in the tests above, and is refused with an exception.
    struct OtherData : MeterData
    {
    };
    EXPECT_THROW (scene.goniometer.handleMeterData (OtherData()), std::bad_cast);

    struct Hit
    {
        float x, y;
        bool hit;
    };
    // The band is 54 wide and 20 high with its far edges included: 20 and 54 hit, 20.5 and 54.5
    // miss. The last point lies in the square but under the band.
    for (const auto& h : { Hit { 10, 0, true }, Hit { 10, 20, true }, Hit { 10, 20.5f, false }, Hit { -1, 5, false },
                           Hit { 54, 5, true }, Hit { 54.5f, 5, false }, Hit { 27, 40, false } })
        EXPECT_EQ (scene.goniometer.hitTest ({ h.x, h.y }), h.hit) << h.x << ", " << h.y;

    // The dark look of the cross is black at 20 %.
    scene.goniometer.dark = true;
    scene.goniometer.redrawAll = true;
    scene.draw();
    EXPECT_NEAR (swivel_test::lineAlphaAcross (scene.raster, 10, 27, true), 51, 4);
    // Alpha is 51 for white and black alike; only the colour channel tells them apart.
    EXPECT_EQ (scene.raster.red (10, 27), 0);
}

TEST (Goniometer, AFrameAllocatesNothingButItsPathDrawing)
{
    // The first frames run uncounted, so one-off set-up in them does not enter the comparison.
    GoniometerScene scene (2.0f);
    for (int k = 0; k < 5; ++k)
        scene.frame (StereoSignal::noise);

    // Repeats the feeding rule of advance() outside the count, because deliver() builds an
    // AudioBlock each time.
    while (scene.fed < int64_t (scene.frames + 1) * 800 + 1792)
        scene.deliver (StereoSignal::noise);
    scene.raster.canvas()->resetMatrix();
    scene.raster.canvas()->clear (SK_ColorTRANSPARENT);
    scene.raster.canvas()->scale (2.0f, 2.0f);
    swivel_test::countingAllocations = true;
    scene.goniometer.advance (frameStep);
    scene.goniometer.drawAll (scene.raster.canvas(), false);
    swivel_test::countingAllocations = false;
    // With a silent trace there would be no drawn path to set against the one below.
    ASSERT_FALSE (scene.goniometer.getTrace().isSilent());
    // exchange also zeroes the counter, so the second measurement starts from 0.
    const int frameAllocations = std::exchange (swivel_test::allocationsCounted, 0);
    const int frameFrees = std::exchange (swivel_test::freesCounted, 0);

    // What the drawing layer spends on the same frame's path: building it,
    // filling it through the corner effect, and drawing its points as dots.
    const auto n = scene.goniometer.getTrace().getSampleCount();
    std::vector<SkPoint> points (n);
    for (unsigned int i = 0; i < n; ++i)
        points[i] = { scene.goniometer.getTrace().getPoints()[2 * i], scene.goniometer.getTrace().getPoints()[2 * i + 1] };
    // Same size and scale as the scene's raster, so that filling the path costs the same.
    swivel_test::RasterCanvas scratch (108, 108);
    scratch.canvas()->scale (2.0f, 2.0f);
    // Made before counting starts, so its own allocation is left out.
    const auto cornerEffect = SkCornerPathEffect::Make (2.0f);
    swivel_test::countingAllocations = true;
    {
        // The braces destroy path and paint while counting is still on, so their frees are
        // included.
        SkPaint paint;
        paint.setAntiAlias (true);
        paint.setPathEffect (cornerEffect);
        SkPath path;
        path.addPoly (points.data(), int (n), false);
        scratch.canvas()->drawPath (path, paint);
        paint.setPathEffect (nullptr);
        paint.setStrokeCap (SkPaint::kRound_Cap);
        paint.setStrokeWidth (1.0f);
        scratch.canvas()->drawPoints (SkCanvas::kPoints_PointMode, n, points.data(), paint);
    }
    swivel_test::countingAllocations = false;
    EXPECT_EQ (frameAllocations, std::exchange (swivel_test::allocationsCounted, 0));
    EXPECT_EQ (frameFrees, std::exchange (swivel_test::freesCounted, 0));
}

/*
 * Tests how a sketch draws its layers into CPU pixels and composites them onto a frame canvas.
 * Each test adds FillLayers to a sketch, runs passes of renderLayers, compositeLayers and
 * advanceTransition in that order, and reads the layers' draw counters, the canvas pixels or the
 * frame still owed. A clock moved by hand takes the place of real time, so the draw-time budget
 * gives the same result on each run.
 */
#include "gui/sketch/SketchTestLayers.h"
#include "support/AllocationCounter.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

using sketch_test::FillLayer;

namespace
{
// Both colours are opaque, so a composited pixel can be compared with them directly, without
// premultiplying.
constexpr SkColor cpuGreen = 0xff20b040;
constexpr SkColor cpuPurple = 0xff473c8a;

/** A sketch on the CPU path with the test clock, and a frame canvas. */
struct CPUPathSketch : ::testing::Test
{
    CPUPathSketch() { sketch.setClock (&sketch_test::readTestClock); }

    std::shared_ptr<FillLayer> add (int id, SkColor colour, KilnRectF area, int32_t placement = 0)
    {
        // The fill is in the layer's own coordinates, from 0, 0; only the area carries the
        // position on the frame.
        auto layer = std::make_shared<FillLayer> (id, colour, SkRect::MakeXYWH (0, 0, area.width, area.height));
        layer->setArea (area, placement);
        sketch.addSketch (layer);
        return layer;
    }

    /** One pass: render, composite onto the frame, advance the transition. */
    void frame (bool rebuild = false, float scale = 1.0f)
    {
        sketch.renderLayers ({ nullptr, scale, true }, rebuild);
        // The canvas outlives the pass: without clearing, a layer that is no longer composited
        // would still show its old pixels.
        canvas.canvas()->clear (SK_ColorTRANSPARENT);
        sketch.compositeLayers (*canvas.canvas());
        sketch.advanceTransition();
        sketch_test::advanceTestClock (16.0f);
    }

    KilnSketchAbstract sketch { { 709, 402, false } };
    swivel_test::RasterCanvas canvas { 200, 120 };
};
} // namespace

TEST_F (CPUPathSketch, LayersAreDrawnIntoPixelsAndCompositedAtTheirPosition)
{
    auto green = add (0, cpuGreen, { 10, 20, 30, 40 });
    auto slides = add (1, cpuPurple, { 100, 20, 30, 40 }, KilnSketchAbstract::slidingPlacement);
    frame (true);

    EXPECT_TRUE (sketch.isOnCPUPath());
    ASSERT_NE (green->backing, nullptr);
    EXPECT_EQ (green->backing->texture, nullptr) << "no texture on the CPU path";
    // The first and last pixels of the area, 10 + 30 - 1 = 39 and 20 + 40 - 1 = 59; x 40 is just
    // outside.
    EXPECT_EQ (canvas.pixel (10, 20), cpuGreen);
    EXPECT_EQ (canvas.pixel (39, 59), cpuGreen);
    EXPECT_EQ (canvas.alpha (40, 20), 0);
    EXPECT_EQ (canvas.alpha (110, 30), 0) << "a sliding layer is composited only into a render target";
    EXPECT_EQ (slides->draws, 0);
}

TEST_F (CPUPathSketch, ALayerIsRedrawnOnlyWhenDirtyAndCompositedEveryFrame)
{
    auto green = add (0, cpuGreen, { 10, 20, 30, 40 });
    frame (true);
    EXPECT_EQ (green->draws, 1);
    frame();
    frame();
    EXPECT_EQ (green->draws, 1);
    // The canvas was cleared before this pass, so the colour comes from the kept backing and not
    // from a new draw.
    EXPECT_EQ (canvas.pixel (20, 30), cpuGreen);
    green->markAllDirty();
    frame();
    EXPECT_EQ (green->draws, 2);
}

TEST_F (CPUPathSketch, AMeteredLayerReturnsAsSoonAsMeteringIsOn)
{
    auto green = add (4, cpuGreen, { 10, 20, 30, 40 });
    frame (true);
    EXPECT_EQ (canvas.pixel (20, 30), cpuGreen);

    green->metering = false;
    green->redrawAll = true; // settings changes redraw every layer
    frame();
    EXPECT_EQ (canvas.alpha (20, 30), 0);

    green->metering = true;
    green->redrawAll = true;
    frame();
    EXPECT_EQ (canvas.pixel (20, 30), cpuGreen);
}

TEST_F (CPUPathSketch, ALayerThatThrowsIsNeverCompositedAgainAndTheOthersGoOn)
{
    auto thrower = add (0, cpuPurple, { 10, 20, 30, 40 });
    auto green = add (1, cpuGreen, { 100, 20, 30, 40 });
    thrower->throwOnDraw = true;
    EXPECT_NO_THROW (frame (true));

    EXPECT_TRUE (sketch.getFailedLayers().contains (0));
    EXPECT_EQ (canvas.alpha (20, 30), 0);
    EXPECT_EQ (canvas.pixel (110, 30), cpuGreen);

    // The layer could now draw without throwing, so its absence shows that the failure is
    // remembered, even across a rebuild. The one draw counted below is the attempt that threw.
    thrower->throwOnDraw = false;
    thrower->markAllDirty();
    frame (true);
    EXPECT_EQ (thrower->draws, 1) << "a failed layer is never drawn again";
    EXPECT_EQ (canvas.alpha (20, 30), 0);
    EXPECT_EQ (sketch.getDrawList().size(), 1u);
}

TEST_F (CPUPathSketch, ALayerWithoutASurfaceNeitherDrawsNorCompositesAndRetriesWhenItsSizeChanges)
{
    auto empty = add (0, cpuGreen, { 10, 20, 30, 40 });
    // A width of 0 leaves no pixels to allocate, so the backing object exists but is not usable.
    empty->setArea ({ 10, 20, 0, 40 });
    frame (true);
    frame (true);
    ASSERT_NE (empty->backing, nullptr);
    EXPECT_FALSE (empty->backing->isUsable());
    // The backing remembers the area and scale it could not be made for; the changed area below
    // then gets a new attempt, without a rebuild.
    EXPECT_TRUE (empty->backing->wasUnmadeFor ({ 10, 20, 0, 40 }, 1.0f));
    EXPECT_EQ (empty->draws, 0);
    EXPECT_EQ (canvas.inkBounds().right, -1);

    empty->setArea ({ 10, 20, 30, 40 });
    frame();
    EXPECT_TRUE (empty->backing->isUsable());
    EXPECT_EQ (empty->draws, 1);
    EXPECT_EQ (canvas.pixel (20, 30), cpuGreen);
}

TEST_F (CPUPathSketch, TheDrawTimeBudgetSkipsFramesUntilTheDecayingAverageFallsBelowIt)
{
    auto slow = add (0, cpuGreen, { 10, 20, 30, 40 });
    frame (true);
    slow->averageDrawTime = 6.0f;

    struct Step
    {
        bool drawn;
        float averageAfter;
    };
    // A pass multiplies the average by about 0.7356: 6 becomes 4.414, 3.247, then 2.389. The third
    // pass draws, but that draw costs no time, so the average goes on falling.
    const Step steps[] = { { false, 4.4138532f }, { false, 3.2470024f }, { true, 2.3886092f } };
    for (const auto& step : steps)
    {
        const int drawsBefore = slow->draws;
        // Dirty before every pass, so a missing draw can only come from the budget.
        slow->markAllDirty();
        frame();
        EXPECT_EQ (slow->draws - drawsBefore, step.drawn ? 1 : 0);
        EXPECT_NEAR (slow->averageDrawTime, step.averageAfter, 1e-4f);
    }

    slow->drawMilliseconds = 10.0f;
    // One draw of 10 ms lifts the average over the budget and one skipped pass brings it back
    // under, hence every second frame.
    const bool expected[] = { true, false, true, false, true };
    for (const bool drawn : expected)
    {
        const int drawsBefore = slow->draws;
        slow->markAllDirty();
        frame();
        EXPECT_EQ (slow->draws - drawsBefore, drawn ? 1 : 0) << "average " << slow->averageDrawTime;
    }
}

TEST_F (CPUPathSketch, ARenderScaleChangeRecreatesEveryBackingAtTheNewSize)
{
    auto green = add (0, cpuGreen, { 10.25f, 20, 30, 40 });
    frame (true, 1.0f);
    EXPECT_EQ (green->backing->position.x, 10.0f);
    // At scale 1 the layer spans 10.25 to 40.25, widened to the whole pixels 10 to 41: 31.
    EXPECT_EQ (green->backing->pixelWidth(), 31) << "the fraction makes the pixels one wider";
    EXPECT_EQ (green->backing->pixelHeight(), 40);

    frame (true, 2.0f);
    EXPECT_EQ (green->backing->position.x, 20.0f);
    EXPECT_EQ (green->backing->position.y, 40.0f);
    // At scale 2 it spans 20.5 to 80.5, so pixels 20 to 81: 61, not twice 31.
    EXPECT_EQ (green->backing->pixelWidth(), 61);
    EXPECT_EQ (green->backing->pixelHeight(), 80);
    EXPECT_EQ (green->draws, 2);
}

TEST_F (CPUPathSketch, AFrameWithNothingDirtyAllocatesNothing)
{
    add (0, cpuGreen, { 10, 20, 30, 40 });
    add (4, cpuPurple, { 100, 20, 30, 40 });
    frame (true);
    frame();

    swivel_test::countingAllocations = true;
    // The steps are called one by one because frame would also clear the canvas and move the clock
    // while allocations are counted.
    sketch.renderLayers ({ nullptr, 1.0f, true }, false);
    sketch.compositeLayers (*canvas.canvas());
    sketch.advanceTransition();
    swivel_test::countingAllocations = false;
    EXPECT_EQ (swivel_test::allocationsCounted, 0);
    EXPECT_EQ (swivel_test::freesCounted, 0);
}

TEST_F (CPUPathSketch, WhatAFrameOwesThePictureFollowsTheLayersStatesAndTheBudget)
{
    auto plain = add (0, cpuGreen, { 10, 20, 30, 40 });
    auto forcedOnly = add (1, cpuPurple, { 100, 20, 30, 40 });
    forcedOnly->forcedOnly = true;
    frame (true);
    EXPECT_EQ (sketch.owedFrame(), KilnSketchAbstract::OwedFrame::none) << "everything drawn";

    struct Case
    {
        const char* what;
        std::function<void()> change;
        KilnSketchAbstract::OwedFrame owed;
    };
    // The cases share both layers and run in this order, so each has to leave nothing owed to the
    // next.
    const Case cases[] = {
        { "a dirty draw layer", [&] { plain->layers[0].redrawState = LYRSketch::dirty; }, KilnSketchAbstract::OwedFrame::now },
        { "redrawAll", [&] { plain->redrawAll = true; }, KilnSketchAbstract::OwedFrame::now },
        { "a forced draw layer of a forced-only layer", [&] { forcedOnly->layers[0].redrawState = LYRSketch::forced; },
          KilnSketchAbstract::OwedFrame::now },
        { "a dirty draw layer of a forced-only layer", [&] { forcedOnly->layers[0].redrawState = LYRSketch::dirty; },
          KilnSketchAbstract::OwedFrame::atFullRedraw },
        { "a draw layer silenced by metering", [&] {
             plain->layers[0].metered = true;
             plain->metering = false;
             plain->layers[0].redrawState = LYRSketch::dirty;
         },
          KilnSketchAbstract::OwedFrame::none },
    };
    for (const auto& c : cases)
    {
        c.change();
        EXPECT_EQ (sketch.owedFrame(), c.owed) << c.what;
        // Metering is restored before the pass, so a draw layer that was dirty but silenced gets
        // drawn now and is not carried into later checks.
        plain->layers[0].metered = false;
        plain->metering = true;
        frame();
        if (c.owed == KilnSketchAbstract::OwedFrame::atFullRedraw)
        {
            sketch_test::advanceTestClock (1000.0f);
            frame();
        }
        EXPECT_EQ (sketch.owedFrame(), KilnSketchAbstract::OwedFrame::none) << c.what << " drawn by the next frame";
    }

    // A layer over its draw-time budget stays owed until it is drawn.
    plain->averageDrawTime = 6.0f;
    plain->markAllDirty();
    frame();
    EXPECT_EQ (sketch.owedFrame(), KilnSketchAbstract::OwedFrame::now) << "skipped by the budget";
    int frames = 0;
    // The left side ends the loop before frames is raised again: the first round is skipped by the
    // budget, the second draws, and frames stays 2. The limit of 10 keeps a layer that is never
    // drawn from looping forever.
    while (sketch.owedFrame() != KilnSketchAbstract::OwedFrame::none && frames++ < 10)
        frame();
    EXPECT_EQ (frames, 2) << "drawn once the average fell below the budget";
}

TEST_F (CPUPathSketch, RedrawingFirstNamesTheRedrawnAreasAndCompositingThenDrawsNothingAgain)
{
    auto green = add (0, cpuGreen, { 10.25f, 20, 30, 40 });
    auto purple = add (1, cpuPurple, { 100, 20, 30, 40 });
    frame (true, 2.0f);

    purple->markAllDirty();
    sketch.renderLayers ({ nullptr, 2.0f, true }, false);
    std::vector<KilnRectF> areas;
    // Draws the dirty layers and reports their areas in frame pixels: 100, 20, 30, 40 at scale 2
    // becomes 200, 40, 60, 80.
    sketch.redrawLayers (areas);
    ASSERT_EQ (areas.size(), 1u) << "only the dirty layer";
    EXPECT_EQ (areas[0].x, 200.0f);
    EXPECT_EQ (areas[0].y, 40.0f);
    EXPECT_EQ (areas[0].width, 60.0f);
    EXPECT_EQ (areas[0].height, 80.0f);
    // Taken after redrawLayers, so the comparison below covers compositing alone.
    const int draws = purple->draws;
    canvas.canvas()->clear (SK_ColorTRANSPARENT);
    sketch.compositeLayers (*canvas.canvas());
    EXPECT_EQ (purple->draws, draws) << "not drawn a second time";
    EXPECT_EQ (green->draws, 1);
    // Purple starts at x 200, just past the 200-px canvas, so the pixel is taken from green.
    EXPECT_EQ (canvas.pixel (25, 45), cpuGreen) << "every layer still composited";
    sketch.advanceTransition();

    areas.clear();
    sketch.renderLayers ({ nullptr, 2.0f, true }, false);
    sketch.redrawLayers (areas);
    EXPECT_TRUE (areas.empty()) << "nothing changed";
}

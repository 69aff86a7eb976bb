/*
 * Checks how layers are ordered in a sketch and how a single layer decides what to draw, what to
 * composite and when to dim. A fill layer that counts its draws and a small raster canvas make
 * drawing and compositing separately visible: the counter tells whether the draw function ran, the
 * canvas's alpha whether the result arrived. Hiding can come from the layer itself or from a map
 * of parameters, and both meet in one effective flag.
 */
#include "gui/sketch/SketchTestLayers.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <vector>

using sketch_test::FillLayer;

namespace
{
constexpr SkColor layerRed = 0xffd02020;
constexpr SkColor layerBlue = 0xff2040d0;

// The order number is set before the layer goes to addSketch, which is where it takes its place in
// the list.
std::shared_ptr<FillLayer> makeOrdered (int order)
{
    auto layer = std::make_shared<FillLayer> (0, layerRed, SkRect::MakeXYWH (0, 0, 10, 10));
    layer->order = order;
    return layer;
}
} // namespace

TEST (LYRSketchOrder, LayersKeepTheirOrderNumbersOrderAndEqualNumbersTheOrderAdded)
{
    KilnSketchAbstract sketch ({ 709, 402, false });
    const std::vector<int> orders { 3, 1, 3, 0, 1, 3 };
    // Plain pointers are enough for comparing identity, because the sketch keeps the layers alive
    // after the loop's own reference is gone.
    std::vector<LYRSketch*> added;
    for (const int order : orders)
    {
        auto layer = makeOrdered (order);
        added.push_back (layer.get());
        sketch.addSketch (layer);
    }
    // Sorted by number: 0 is the fourth added, the two 1s are the second and fifth, and the three
    // 3s the first, third and sixth, with equal numbers in the order of adding.
    const std::vector<LYRSketch*> expected { added[3], added[1], added[4], added[0], added[2], added[5] };
    std::vector<LYRSketch*> actual;
    for (const auto& layer : sketch.getLayerSketches())
        actual.push_back (layer.get());
    EXPECT_EQ (actual, expected);
}

TEST (LYRSketchLayers, SetDrawLayerAddsEmptyLayersUpToItsIndex)
{
    LYRSketch sketch (4);
    sketch.setDrawLayer (3, [] (SkCanvas*) {});
    ASSERT_EQ (sketch.layers.size(), 4u);
    for (unsigned i = 0; i < 3; ++i)
    {
        // The filler layers have no draw function and start clean, so they must not ask to be
        // drawn. The layer that was set starts forced, so its first draw takes place.
        EXPECT_FALSE (sketch.layers[i].draw);
        EXPECT_EQ (sketch.layers[i].redrawState, LYRSketch::clean);
        EXPECT_FALSE (sketch.layerNeedsDrawing (sketch.layers[i], true));
    }
    EXPECT_EQ (sketch.layers[3].redrawState, LYRSketch::forced);
    EXPECT_TRUE (sketch.layers[3].metered) << "the side panel's area is metered";
}

TEST (LYRSketchArea, SidePanelContainmentAndMissingAreas)
{
    EXPECT_TRUE (LYRSketch (4).inSidePanel);
    EXPECT_FALSE (LYRSketch (0).inSidePanel);
    EXPECT_THROW (LYRSketch (9), std::out_of_range);
    LYRSketch indicator (1);
    // The hit area still includes x = 98 but not 98.5.
    EXPECT_TRUE (indicator.hitTest ({ 98, 198 }));
    EXPECT_FALSE (indicator.hitTest ({ 98.5f, 10 }));
}

namespace
{
// The first four flags and the state are the input. Drawn and composited are separate results,
// because a clean layer shows its stored picture and a hidden one can be drawn without being
// shown.
struct DrawRuleCase
{
    const char* name;
    bool metered, metering, redrawAll, hidden;
    int state;
    bool drawn, composited;
};
} // namespace

TEST (LYRSketchDrawAll, DrawsOnlyDirtyLayersAndCompositesTheVisibleOnes)
{
    // Metering switched off keeps a metered layer off the canvas even when redraw-all makes it
    // draw. A hidden dirty layer is still drawn.
    const DrawRuleCase cases[] = {
        { "clean", false, true, false, false, LYRSketch::clean, false, true },
        { "dirty", false, true, false, false, LYRSketch::dirty, true, true },
        { "metered while metering is off", true, false, false, false, LYRSketch::dirty, false, false },
        { "metered under redraw-all", true, false, true, false, LYRSketch::clean, true, false },
        { "metered, metering back on", true, true, false, false, LYRSketch::clean, false, true },
        { "hidden and dirty", false, true, false, true, LYRSketch::dirty, true, false },
    };
    for (const auto& rule : cases)
    {
        SCOPED_TRACE (rule.name);
        swivel_test::RasterCanvas backing (40, 40);
        FillLayer sketch (0, layerRed, SkRect::MakeXYWH (5, 5, 20, 20));
        sketch.drawAll (backing.canvas(), false); // the first draw: every layer is new
        auto& layer = sketch.layers[0];
        layer.metered = rule.metered;
        sketch.metering = rule.metering;
        sketch.redrawAll = rule.redrawAll;
        layer.hidden = rule.hidden;
        layer.redrawState = rule.state;
        const int drawsBefore = sketch.draws;
        // Removes what the first draw left behind, so ink found afterwards comes from the second
        // one.
        backing.canvas()->clear (SK_ColorTRANSPARENT);

        sketch.drawAll (backing.canvas(), false);
        EXPECT_EQ (sketch.draws - drawsBefore, rule.drawn ? 1 : 0);
        // Point (10, 10) lies inside the fill, which runs from 5 to 25.
        EXPECT_EQ (backing.alpha (10, 10), rule.composited ? 255 : 0);
    }
}

TEST (LYRSketchDrawAll, AnEffectivelyHiddenSketchIsDimmedAsOneGroup)
{
    swivel_test::RasterCanvas plain (60, 40);
    swivel_test::RasterCanvas dimmed (60, 40);
    FillLayer sketch (0, layerRed, SkRect::MakeXYWH (5, 5, 30, 30));
    // Red spans x 5 to 35 and blue 20 to 50, so x = 10 and 45 show one colour each and x = 25
    // both.
    sketch.addFillLayer (layerBlue, SkRect::MakeXYWH (20, 10, 30, 20));
    sketch.drawAll (plain.canvas(), false);

    sketch.setHidden (true);
    EXPECT_TRUE (sketch.effectiveHidden);
    EXPECT_TRUE (sketch.recomposite);
    sketch.drawAll (dimmed.canvas(), false);

    EXPECT_NEAR (dimmed.alpha (10, 20), LYRSketch::dimmedAlpha, 1) << "red alone";
    EXPECT_NEAR (dimmed.alpha (45, 20), LYRSketch::dimmedAlpha, 1) << "blue alone";
    // Dimming red and blue one by one would add up to a higher alpha here than at the other two
    // points.
    EXPECT_NEAR (dimmed.alpha (25, 20), LYRSketch::dimmedAlpha, 1) << "the overlap is no darker";
    EXPECT_NEAR (dimmed.blue (25, 20), plain.blue (25, 20) * LYRSketch::dimmedAlpha / 255, 2);
    // A Skia canvas starts with a save count of 1, so a higher one would mean a layer left open.
    EXPECT_EQ (dimmed.canvas()->getSaveCount(), 1) << "the group is closed";

    swivel_test::RasterCanvas sideBySide (120, 40);
    plain.surface().draw (sideBySide.canvas(), 0, 0, SkSamplingOptions());
    dimmed.surface().draw (sideBySide.canvas(), 60, 0, SkSamplingOptions());
    sideBySide.writePng ("sketch-dimmed-group");
}

TEST (LYRSketchHidden, AHiddenMapEntryWithEveryFlagClearUnhidesUnlessTheLayerHidesItself)
{
    KilnSketchAbstract sketch ({ 709, 402, false });
    auto byParameters = std::make_shared<FillLayer> (4, layerRed, SkRect::MakeWH (5, 5));
    auto selfHidden = std::make_shared<FillLayer> (0, layerRed, SkRect::MakeWH (5, 5));
    sketch.addSketch (byParameters);
    sketch.addSketch (selfHidden);
    selfHidden->setHidden (true);

    // The outer keys are area numbers, not positions: area 4 was added first and area 0 second. A
    // single true flag is enough to hide a layer.
    sketch.applyHiddenLayers ({ { 4, { { 0, true } } }, { 0, { { 3, true } } } });
    EXPECT_TRUE (byParameters->hiddenByParameters);
    EXPECT_TRUE (byParameters->effectiveHidden);
    EXPECT_TRUE (byParameters->recomposite);

    // Cleared by hand so that the next call has to set the flag again where the visible state
    // really changes.
    byParameters->recomposite = selfHidden->recomposite = false;
    sketch.applyHiddenLayers ({ { 4, { { 0, false }, { 5, false } } }, { 0, { { 3, false } } } });
    EXPECT_FALSE (byParameters->effectiveHidden);
    EXPECT_TRUE (byParameters->recomposite);
    EXPECT_TRUE (selfHidden->effectiveHidden) << "its own flag still hides it";
    // This layer was hidden before and still is, so nothing has to be composited again.
    EXPECT_FALSE (selfHidden->recomposite);
}

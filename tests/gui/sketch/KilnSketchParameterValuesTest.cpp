/*
 * Feeds value pairs into parameter slots and checks, frame by frame, what the display values make
 * of them: the current value, the shown value that glides towards it, and the flags that describe
 * a change. In a frame, update reads the slots and computes the shown values, and
 * advanceTransition then moves the progress on for the next frame. The last tests cover the
 * snapping of plain values and the compare-exchange of a slot's pair.
 */
#include "gui/foundation/animation/KilnExpSeries.h"
#include "gui/sketch/KilnSketchParameterValues.h"
#include "gui/sketch/SnappedPlainValue.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterIndex.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct SketchValuesFixture : ::testing::Test
{
    SketchValuesFixture()
    {
        // Both halves of a slot start equal, so no slot has a second value waiting; 0.25 is the
        // starting point the tests below count from.
        for (auto& slot : slots)
            slot.exchange (0.25f, 0.25f);
    }

    KilnSketchParameterValues values;
    // Twenty-eight entries, for the indexes 0 to 27; snappedPlainValue rejects index 28 further
    // down.
    KilnSketchParameterValues::Slots slots {
        KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0),
        KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0),
        KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0),
        KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0),
        KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0),
        KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0),
        KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0), KilnAtomicFloatPair (0, 0)
    };
};
} // namespace

TEST_F (SketchValuesFixture, TransitionConstantsSpanSixFrames)
{
    EXPECT_NEAR (values.getStep(), 1.0f / 6.0f, 1e-6f);
    // Multiplying by e^(-5/6), about 0.4346, in six frames leaves e^-5 of the distance, less than
    // one percent. Before the first update the progress is already 1, meaning that nothing glides.
    EXPECT_NEAR (values.getCoefficient(), std::exp (-5.0 / 6.0), 2e-6);
    EXPECT_FALSE (values.isTransitionActive());
    EXPECT_EQ (values.getProgress(), 1.0f);
}

TEST_F (SketchValuesFixture, FirstUpdateShowsTheValuesAtOnceWithEveryChangedFlag)
{
    slots[KilnParam::LevelPanAmt].exchange (0.5f, 0.5f);
    // The first update has no earlier picture to glide from, so shown and current values agree at
    // once and no transition starts.
    EXPECT_FALSE (values.update (false, slots));

    for (unsigned i = 0; i < KilnSketchParameterValues::count; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_TRUE (*values.currentView[i].changed);
        EXPECT_TRUE (*values.shownView[i].changed);
        EXPECT_EQ (values.normalisedShown[i], values.normalisedCurrent[i]);
        EXPECT_EQ (*values.shownView[i].plain, snappedPlainValue (i, values.normalisedCurrent[i]));
    }
    EXPECT_FLOAT_EQ (*values.shownView[KilnParam::LevelPanAmt].plain, 50.0f);
    EXPECT_FALSE (values.isTransitionActive());

    values.update (false, slots);
    EXPECT_FALSE (*values.currentView[0].changed) << "the flags describe one frame";
}

TEST_F (SketchValuesFixture, ASlotHoldingTwoValuesPassesThroughTheSecondAndEndsOnTheFirst)
{
    values.update (false, slots);
    const unsigned pan = KilnParam::MasterPan;
    // The pair's first half is the final value and the second one passed on the way, so one update
    // goes from 0.25 to 0.1 and on to 0.75. That is why the same frame both falls and rises.
    slots[pan].exchange (0.75f, 0.1f);
    values.update (true, slots);

    EXPECT_TRUE (*values.currentView[pan].fell) << "0.25 to the second value 0.1";
    EXPECT_TRUE (*values.currentView[pan].rose) << "0.1 to the first value 0.75";
    EXPECT_TRUE (*values.currentView[pan].changed);
    EXPECT_EQ (values.normalisedCurrent[pan], 0.75f);
    EXPECT_EQ (slots[pan].load().second, 0.75f) << "the slot collapsed to its first value";
    EXPECT_TRUE (*values.shownView[pan].rose);
    EXPECT_TRUE (*values.shownView[pan].fell);

    values.update (true, slots);
    EXPECT_FALSE (*values.currentView[pan].rose) << "the second value is applied only once";
    EXPECT_FALSE (*values.currentView[pan].fell);
}

TEST_F (SketchValuesFixture, AChangeGlidesOverSixFramesByTheFormulaAndThenSnaps)
{
    const unsigned amount = KilnParam::LevelPanAmt;
    values.update (false, slots);
    slots[amount].exchange (0.9f, 0.9f);

    const double c = values.getCoefficient();
    double expected = 0.25;
    bool finishedReported = false;
    int framesWithGlide = 0;
    // The limit of ten frames ends the loop even if the finish is not reported.
    for (int frame = 0; frame < 10 && ! finishedReported; ++frame)
    {
        SCOPED_TRACE (frame);
        // The first argument is true just in the frame that brings the change; the glide has to
        // run on by itself afterwards.
        finishedReported = values.update (frame == 0, slots);
        if (finishedReported)
            break;
        const float progressBefore = values.getProgress();
        if (progressBefore < 1.0f)
        {
            // The expected value is carried along separately. The first frame gives 0.5654 * 0.9 +
            // 0.4346 * 0.25, about 0.6175.
            expected = (1.0 - c) * 0.9 + c * expected;
            ++framesWithGlide;
            EXPECT_NEAR (values.normalisedShown[amount], expected, 2e-6);
            // While gliding, the plain value is the linear one, off the grid; it is snapped once
            // the progress reaches 1.
            EXPECT_FLOAT_EQ (*values.shownView[amount].plain, parameterFromNormalisedLinear (amount, values.normalisedShown[amount]));
            EXPECT_TRUE (*values.shownView[amount].changed);
        }
        else
        {
            // An exact comparison: the end of the glide sets the target itself, not the last step
            // of the formula.
            EXPECT_EQ (values.normalisedShown[amount], 0.9f);
            EXPECT_EQ (*values.shownView[amount].plain, snappedPlainValue (amount, 0.9f));
        }
        EXPECT_NEAR (progressBefore, std::min (1.0, frame / 6.0), 1e-5);
        // Comes after the checks because it changes the progress, which is expected to be frame /
        // 6 while this frame is looked at.
        values.advanceTransition();
    }
    EXPECT_EQ (framesWithGlide, 6);
    EXPECT_TRUE (finishedReported);
    EXPECT_FALSE (values.isTransitionActive());
    EXPECT_NEAR (0.9 - expected, (0.9 - 0.25) * std::exp (-5.0), 1e-5) << "e^-5 of the distance is left after six frames";
}

TEST_F (SketchValuesFixture, PlainValuesAreTheRoundedOnesWithoutAGlide)
{
    const unsigned width = KilnParam::StereoWidth;
    slots[width].exchange (0.123456f, 0.123456f);
    values.update (false, slots);
    // This is a first update, so there is no glide, and the snapped value is both current and
    // shown.
    EXPECT_EQ (values.plainCurrent[width], snappedPlainValue (width, 0.123456f));
    EXPECT_EQ (values.plainShown[width], values.plainCurrent[width]);
    EXPECT_NE (values.plainShown[width], parameterFromNormalisedLinear (width, 0.123456f))
        << "the linear value lies between grid points";
}

TEST (SnappedPlainValue, MapsLinearlyAndSnapsOnTheFineGrid)
{
    // Tries the middle, the lower end and the upper end of three different ranges.
    EXPECT_FLOAT_EQ (snappedPlainValue (KilnParam::LevelPanAmt, 0.5f), 50.0f);
    EXPECT_FLOAT_EQ (snappedPlainValue (KilnParam::MasterPan, 0.0f), -100.0f);
    EXPECT_FLOAT_EQ (snappedPlainValue (KilnParam::PanGlideTime, 1.0f), 2500.0f);
    EXPECT_THROW (snappedPlainValue (28, 0.5f), std::out_of_range);
}

TEST (KilnAtomicFloatPairCompareExchange, SwapsOnlyTheExpectedPair)
{
    KilnAtomicFloatPair pair (0.5f, 0.25f);
    // The first half matches and the second does not, so the swap must compare both. The failed
    // call writes the found pair into stale, which lets the same variable succeed in the second
    // call.
    KilnAtomicFloatPair::Pair stale { 0.5f, 0.125f };
    EXPECT_FALSE (pair.compareExchange (stale, { 0.5f, 0.5f }));
    EXPECT_EQ (stale.second, 0.25f) << "a failed swap reports the pair found";
    EXPECT_EQ (pair.load().second, 0.25f);
    EXPECT_TRUE (pair.compareExchange (stale, { 0.5f, 0.5f }));
    EXPECT_EQ (pair.load().second, 0.5f);
}

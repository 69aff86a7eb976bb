// The wheel's accumulator over sequences of events (time, deltas, smooth,
// inertial, reversed, step mode) driving a value on a grid: the pause that
// restarts a trackpad's distance, dropped events, directions and scales,
// the step when a notch's drag would not move the snapped value, the pace
// of stepped controls and a value that is not a number.

#include "gui/controls/base/KilnWheelAccumulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace
{
constexpr float notchDelta = 50.0f / 256.0f; // one notch of JUCE's X11 wheel

/** A normalised value on a grid of eighths: a drag moves it by its pixels
    over `pixelsPerRange`, snapped to the grid and kept in 0..1; a step moves
    it by one eighth. Records the drags and steps asked of it. */
struct GridValue
{
    float value = 0.5f;
    float pixelsPerRange = 100.0f;
    std::vector<float> drags;
    std::vector<int> steps; ///< +1 up, -1 down

    static float onGrid (float v) { return std::clamp (std::round (v * 8.0f) / 8.0f, 0.0f, 1.0f); }

    KilnWheelTarget target()
    {
        return { [this] { return value; },
                 [this] (float pixels) {
                     drags.push_back (pixels);
                     return value = onGrid (value + pixels / pixelsPerRange);
                 },
                 [this] (KilnStepDirection direction) {
                     steps.push_back (direction == KilnStepDirection::up ? 1 : -1);
                     value = onGrid (value + (direction == KilnStepDirection::up ? 0.125f : -0.125f));
                 } };
    }
};

KilnWheelEvent notchAt (int64_t timeMs, float deltaY = notchDelta)
{
    KilnWheelEvent event;
    event.timeMs = timeMs;
    event.deltaY = deltaY;
    return event;
}

KilnWheelEvent smoothAt (int64_t timeMs, float deltaX, float deltaY)
{
    KilnWheelEvent event;
    event.timeMs = timeMs;
    event.deltaX = deltaX;
    event.deltaY = deltaY;
    event.smooth = true;
    return event;
}

/** Feeds the events in order and applies every distance that moves the value;
    returns those distances. */
std::vector<float> feed (KilnWheelAccumulator& wheel, GridValue& grid, const std::vector<KilnWheelEvent>& events, bool buttonDown = false)
{
    std::vector<float> moved;
    for (const auto& event : events)
        if (const auto motion = wheel.take (event, buttonDown))
        {
            moved.push_back (motion->pixels);
            wheel.apply (*motion, grid.target());
        }
    return moved;
}
} // namespace

TEST (WheelAccumulator, ATrackpadsDistanceGathersAcrossEventsCloserThanThePause)
{
    struct Row
    {
        int64_t pause;
        bool moves;
    };
    for (const Row row : { Row { 150, true }, Row { 151, false }, Row { 1, true } })
    {
        KilnWheelAccumulator wheel;
        GridValue grid;
        const float step = 0.003f; // 0.384 pixels: below the threshold of 0.5 alone
        const auto moved = feed (wheel, grid, { smoothAt (1000, 0.0f, step), smoothAt (1000 + row.pause, 0.0f, step) });
        EXPECT_EQ (moved.size(), row.moves ? 1u : 0u) << "pause " << row.pause;
        if (row.moves)
            EXPECT_FLOAT_EQ (moved[0], 2.0f * step * 128.0f);
        else
            EXPECT_FLOAT_EQ (wheel.gatheredY(), step * 128.0f) << "started again from zero";
    }
}

TEST (WheelAccumulator, DropsAnEventAtThePreviousTimeAndAnyWhileAButtonIsHeld)
{
    KilnWheelAccumulator wheel;
    GridValue grid;
    grid.pixelsPerRange = 10.0f; // a notch moves the value

    EXPECT_EQ (feed (wheel, grid, { notchAt (1000) }).size(), 1u);
    EXPECT_TRUE (feed (wheel, grid, { notchAt (1000) }).empty()) << "the same time stamp";
    EXPECT_TRUE (feed (wheel, grid, { notchAt (1050) }, true).empty()) << "a button is held";
    EXPECT_EQ (wheel.getLastEventMs(), 1000) << "a dropped event leaves the time alone";

    // A held button drops the trackpad's deltas without losing what gathered.
    feed (wheel, grid, { smoothAt (1100, 0.0f, 0.003f) });
    feed (wheel, grid, { smoothAt (1110, 0.0f, 0.003f) }, true);
    EXPECT_FLOAT_EQ (wheel.gatheredY(), 0.384f);
    EXPECT_EQ (feed (wheel, grid, { smoothAt (1120, 0.0f, 0.003f) }).size(), 1u);
    EXPECT_EQ (grid.drags.size(), 2u);
}

TEST (WheelAccumulator, DirectionAndScaleFollowTheEventAndTheControl)
{
    using G = KilnGranularity;
    struct Row
    {
        KilnWheelEvent event;
        bool invertWheel;
        std::optional<float> pixels;
    };
    const auto with = [] (KilnWheelEvent event, auto change) {
        change (event);
        return event;
    };
    // clang-format off
    const Row rows[] = {
        { notchAt (1000), false, 5.0f },
        { with (notchAt (1000), [] (auto& e) { e.reversed = true; }), false, -5.0f },
        { notchAt (1000), true, -5.0f },
        { with (notchAt (1000), [] (auto& e) { e.reversed = true; }), true, 5.0f },
        { with (notchAt (1000, 0.0f), [] (auto& e) { e.deltaX = notchDelta; }), false, -5.0f },    // a horizontal notch counts negatively
        { with (notchAt (1000, 0.1f), [] (auto& e) { e.deltaX = 0.2f; }), false, -5.12f },        // the larger axis
        { with (notchAt (1000, 0.2f), [] (auto& e) { e.deltaX = 0.2f; }), false, 5.12f },         // a tie goes to the vertical
        { with (notchAt (1000), [] (auto& e) { e.inertial = true; }), false, 2.5f },
        { with (notchAt (1000), [] (auto& e) { e.mode = G::fine; }), false, 1.25f },
        { with (notchAt (1000), [] (auto& e) { e.mode = G::coarse; }), false, 5.0f },
        { with (notchAt (1000), [] (auto& e) { e.mode = G::fine; e.inertial = true; }), false, 0.625f },
        { notchAt (1000, 0.0f), false, std::nullopt },
        { smoothAt (1000, 0.0f, 0.01f), false, 1.28f },
        { smoothAt (1000, 0.01f, 0.0f), false, 1.28f },                                            // a horizontal stroke counts positively
        { smoothAt (1000, 0.0f, -0.01f), true, 1.28f },
        { with (smoothAt (1000, 0.0f, 0.01f), [] (auto& e) { e.reversed = true; }), false, -1.28f },
        { with (smoothAt (1000, 0.0f, 0.01f), [] (auto& e) { e.mode = G::fine; }), false, std::nullopt }, // 0.32: gathering
        { with (smoothAt (1000, 0.0f, 0.01f), [] (auto& e) { e.inertial = true; }), false, 0.64f },
    };
    // clang-format on
    int rowNumber = 0;
    for (const auto& row : rows)
    {
        KilnWheelAccumulator wheel (row.invertWheel, false);
        const auto motion = wheel.take (row.event, false);
        ASSERT_EQ (motion.has_value(), row.pixels.has_value()) << "row " << rowNumber;
        if (motion)
        {
            EXPECT_FLOAT_EQ (motion->pixels, *row.pixels) << "row " << rowNumber;
            EXPECT_EQ (motion->smooth, row.event.smooth);
        }
        ++rowNumber;
    }

    KilnWheelAccumulator wheel;
    wheel.take (smoothAt (1000, 0.0f, 0.001f), false);
    ASSERT_NE (wheel.gatheredY(), 0.0f);
    EXPECT_FALSE (wheel.take (notchAt (1010, 0.0f), false)) << "a notch of nothing";
    EXPECT_EQ (wheel.gatheredY(), 0.0f) << "and it forgets what gathered";
}

TEST (WheelAccumulator, ANotchWhoseDragWouldNotMoveTheSnappedValueTakesExactlyOneStep)
{
    KilnWheelAccumulator wheel;
    GridValue coarse; // a notch's 5 pixels move the value by 0.05: less than half an eighth
    feed (wheel, coarse, { notchAt (1000), notchAt (1200, -notchDelta), notchAt (1400, -notchDelta) });
    EXPECT_EQ (coarse.drags, (std::vector<float> { 5.0f, -5.0f, -5.0f }));
    EXPECT_EQ (coarse.steps, (std::vector<int> { 1, -1, -1 }));
    EXPECT_FLOAT_EQ (coarse.value, 0.375f);
    EXPECT_EQ (wheel.getLastStepMs(), 1400);

    GridValue fine; // 5 pixels are 0.5: the drag moves it and nothing steps
    fine.pixelsPerRange = 10.0f;
    feed (wheel, fine, { notchAt (1600) });
    EXPECT_TRUE (fine.steps.empty());
    EXPECT_FLOAT_EQ (fine.value, 1.0f);

    GridValue trackpad; // a trackpad steps once its distance reaches the threshold
    feed (wheel, trackpad, { smoothAt (2000, 0.0f, 0.003f), smoothAt (2010, 0.0f, 0.003f), smoothAt (2020, 0.0f, 0.003f) });
    EXPECT_EQ (trackpad.steps, (std::vector<int> { 1 }));
    EXPECT_FLOAT_EQ (wheel.gatheredY(), 0.384f) << "the third event gathers afresh";
}

TEST (WheelAccumulator, ASteppedControlStepsAtMostOncePer151MsAndNeverDrags)
{
    KilnWheelAccumulator wheel (false, true);
    GridValue notched;
    feed (wheel, notched, { notchAt (1000), notchAt (1100), notchAt (1150), notchAt (1251) });
    EXPECT_TRUE (notched.drags.empty());
    EXPECT_EQ (notched.steps, (std::vector<int> { 1, 1 })) << "at 1000 and 1251 only";
    EXPECT_EQ (wheel.getLastStepMs(), 1251);

    // A trackpad's distance gathers to 3 pixels and, within the pause, keeps gathering.
    KilnWheelAccumulator trackpad (false, true);
    GridValue smooth;
    std::vector<KilnWheelEvent> strokes;
    for (int64_t t = 2000; t <= 2100; t += 10)
        strokes.push_back (smoothAt (t, 0.0f, 0.01f)); // 1.28 pixels each
    feed (trackpad, smooth, strokes);
    EXPECT_EQ (smooth.steps, (std::vector<int> { 1 })) << "the third stroke steps, the rest wait";
    EXPECT_GT (trackpad.gatheredY(), 3.0f);
    feed (trackpad, smooth, { smoothAt (2171, 0.0f, 0.01f) });
    EXPECT_EQ (smooth.steps.size(), 2u) << "151 ms after the step";
    EXPECT_EQ (trackpad.gatheredY(), 0.0f);

    // At the end it moves towards, a trackpad's distance is forgotten.
    KilnWheelAccumulator atTop (false, true);
    GridValue top;
    top.value = 1.0f;
    feed (atTop, top, { smoothAt (3000, 0.0f, 0.03f), smoothAt (3010, 0.0f, 0.03f) });
    EXPECT_EQ (top.steps.size(), 1u);
    EXPECT_EQ (atTop.gatheredY(), 0.0f);
}

TEST (WheelAccumulator, AValueThatIsNotANumberStopsASteppedControl)
{
    KilnWheelAccumulator wheel (false, true);
    GridValue grid;
    grid.value = std::numeric_limits<float>::quiet_NaN();
    feed (wheel, grid, { notchAt (1000), smoothAt (1200, 0.0f, 0.05f) });
    EXPECT_TRUE (grid.steps.empty());
    EXPECT_TRUE (grid.drags.empty());
    EXPECT_EQ (wheel.gatheredY(), 0.0f);
}

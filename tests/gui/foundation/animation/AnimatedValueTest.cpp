// Animated values frame by frame: the step from the duration and the frame
// rate, the easing coefficient from e^-5, first-frame suppression, repeats,
// the stop request, and the finished signal on the next editor tick.

#include "gui/foundation/animation/AnimatedValue.h"

#include "gui/foundation/animation/KilnExpSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
/** One frame after advance(): the progress and whether the value is active. */
struct Frame
{
    float progress;
    bool active;
    bool operator== (const Frame&) const = default;
};

std::ostream& operator<< (std::ostream& out, const Frame& frame)
{
    return out << "{" << frame.progress << ", " << (frame.active ? "active" : "idle") << "}";
}

std::vector<Frame> advanceFrames (AnimatedValue& value, int numFrames)
{
    std::vector<Frame> frames;
    for (int i = 0; i < numFrames; ++i)
    {
        value.advance();
        frames.push_back ({ value.progress.load(), value.active.load() });
    }
    return frames;
}

/** What the rules give for one run of `runs` repeats: progress climbs by the
    step (capped at 1), a frame at 1 starts the next run at 0, and the frame
    at 1 after the last run ends it. */
std::vector<Frame> expectedTrace (float step, int runs)
{
    std::vector<Frame> frames;
    for (int run = 0; run < runs; ++run)
    {
        float progress = 0.0f;
        while (progress < 1.0f)
        {
            progress = std::fmin (progress + step, 1.0f);
            frames.push_back ({ progress, true });
        }
        frames.push_back ({ run + 1 < runs ? 0.0f : 1.0f, run + 1 < runs });
    }
    return frames;
}

/** A value past its first-frame suppression, as after the first editor tick. */
void settle (AnimatedValue& value)
{
    value.onEditorTick();
}
} // namespace

TEST (AnimatedValue, StartsAtRestWithTheDefaultTiming)
{
    AnimatedValue value;
    EXPECT_FALSE (value.active.load());
    EXPECT_EQ (value.progress.load(), 1.0f);
    EXPECT_EQ (value.getDuration(), 150.0f);
    EXPECT_EQ (value.getFramesPerSecond(), 60.0f);
    EXPECT_EQ (value.getRatio(), expSeries (-5.0f));
    EXPECT_EQ (value.step.load(), 1.0f / (60.0f * 150.0f / 1000.0f));
    EXPECT_EQ (value.coefficient.load(), std::pow (expSeries (-5.0f), value.step.load()));
    EXPECT_TRUE (value.snapNext.load());
    EXPECT_TRUE (value.animated.load());
}

TEST (AnimatedValue, RunsFollowTheRulesForSeveralDurationsAndRepeats)
{
    const struct
    {
        float durationMs;
        int repeatCount;
    } cases[] = { { 150.0f, 0 }, { 500.0f, 0 }, { 90.0f, 0 }, { 90.0f, 2 }, { 250.0f, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.durationMs << " ms, " << c.repeatCount << " repeats");
        AnimatedValue value;
        value.setDuration (c.durationMs);
        value.repeatCount = c.repeatCount;
        settle (value);

        value.restart();
        value.onEditorTick(); // the editor's tick clears the restart mark
        EXPECT_EQ (value.progress.load(), 0.0f);

        const float step = 1.0f / (60.0f * c.durationMs / 1000.0f);
        ASSERT_EQ (value.step.load(), step);
        const auto expected = expectedTrace (step, c.repeatCount + 1);
        EXPECT_EQ (advanceFrames (value, static_cast<int> (expected.size())), expected);
        EXPECT_TRUE (value.notify.load());
        EXPECT_EQ (value.repeatCounter.load(), 0);
    }
}

TEST (AnimatedValue, TheFirstFrameShowsTheEndAndAnUnanimatedValueJumps)
{
    AnimatedValue fresh;
    fresh.restart();
    EXPECT_EQ (fresh.progress.load(), 1.0f) << "first-frame suppression";
    EXPECT_EQ (advanceFrames (fresh, 1), (std::vector<Frame> { { 1.0f, true } })) << "the restart mark keeps it";
    EXPECT_EQ (advanceFrames (fresh, 1), (std::vector<Frame> { { 1.0f, false } }));

    AnimatedValue jumping;
    jumping.animated = false;
    settle (jumping);
    jumping.restart();
    EXPECT_EQ (jumping.progress.load(), 1.0f);
    EXPECT_EQ (jumping.smooth (0.0f, 1.0f), 1.0f) << "takes the target at once";
}

TEST (AnimatedValue, AStopRequestEndsTheRunAndItsRepeats)
{
    AnimatedValue value;
    value.repeatCount = 5;
    settle (value);
    value.restart();
    advanceFrames (value, 3);
    value.onEditorTick(); // clears the restart mark

    value.requestStop();
    EXPECT_EQ (advanceFrames (value, 2), (std::vector<Frame> { { 1.0f, true }, { 1.0f, false } }));
    EXPECT_FALSE (value.stopRequested.load());
    EXPECT_TRUE (value.notify.load());
}

TEST (AnimatedValue, SmoothingEasesByTheCoefficientWhileRunning)
{
    AnimatedValue value;
    settle (value);
    EXPECT_EQ (value.smooth (0.25f, 1.0f), 1.0f) << "at rest: the target";

    value.restart();
    const float c = value.coefficient.load();
    EXPECT_EQ (value.smooth (0.25f, 1.0f), 1.0f + c * (0.25f - 1.0f));
}

TEST (AnimatedValue, TheTickEmitsTheFinishedSignalOncePerEndedRun)
{
    AnimatedValue value;
    int finished = 0;
    value.finishedSignal.connect ([&finished] { ++finished; });
    settle (value);

    value.restart();
    value.onEditorTick();
    advanceFrames (value, 20);
    EXPECT_EQ (finished, 0) << "the render thread only marks it";
    value.onEditorTick();
    value.onEditorTick();
    EXPECT_EQ (finished, 1);
}

TEST (AnimatedValue, TimingIsRecomputedOnlyWhenItChanges)
{
    AnimatedValue value;
    value.step = 0.5f; // a marker: an unchanged setting must not recompute
    value.setDuration (150.0f);
    value.setRatio (value.getRatio());
    EXPECT_EQ (value.step.load(), 0.5f);

    value.setDuration (300.0f);
    EXPECT_EQ (value.step.load(), 1.0f / 18.0f);
    value.setRatio (0.5f);
    EXPECT_EQ (value.coefficient.load(), std::pow (0.5f, 1.0f / 18.0f));
}

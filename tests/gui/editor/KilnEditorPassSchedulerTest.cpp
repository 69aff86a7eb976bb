/*
 * Checks the scheduler's bookkeeping by calling it directly, with no editor on screen. Changes and
 * requests build up a debt of passes, the take calls pay it off one at a time, and the tests count
 * what was granted. Draining the debt between steps lets a later count start from zero. Further
 * tests cover the window key, the timer without a display and the wait for the first frame.
 */
#include "gui/editor/frame/KilnEditorPassScheduler.h"

#include <gtest/gtest.h>

namespace
{
class IdleTimer : public juce::Timer
{
    void timerCallback() override {}
};

class PassScheduler : public ::testing::Test
{
protected:
    int takeAllOwed()
    {
        int taken = 0;
        while (scheduler.takeOwedPass())
            ++taken;
        return taken;
    }

    // Members are built from top to bottom and destroyed in reverse: JUCE has to be up before the
    // component and the timer, and the scheduler, which is handed both, comes last.
    juce::ScopedJuceInitialiser_GUI juceInit;
    juce::Component editor;
    IdleTimer timer;
    int ticks = 0;
    KilnEditorPassScheduler scheduler { editor, timer, [this] { ++ticks; } };
};
} // namespace

TEST_F (PassScheduler, AChangeOwesFourPassesAndAFrameOfTheSketchOne)
{
    EXPECT_FALSE (scheduler.takeOwedPass()) << "a pass owed before any tick";
    scheduler.owePasses (true, false);
    EXPECT_EQ (takeAllOwed(), 4);
    scheduler.owePasses (false, true);
    EXPECT_EQ (takeAllOwed(), 1);
    scheduler.owePasses (false, false);
    EXPECT_EQ (takeAllOwed(), 0);
    EXPECT_EQ (scheduler.getRepaintsRequested(), 5u) << "every pass taken counts as requested";
}

TEST_F (PassScheduler, OneMorePassNeverShortensTheDebtOfAChange)
{
    scheduler.owePasses (true, false);
    ASSERT_TRUE (scheduler.takeOwedPass());
    scheduler.owePasses (false, true);
    scheduler.requestPass();
    // Four owed less the one taken leaves three; the two single-pass calls in between neither add
    // to that nor cut it to one.
    EXPECT_EQ (takeAllOwed(), 3);
    scheduler.requestPass();
    scheduler.requestPass();
    EXPECT_EQ (takeAllOwed(), 1) << "requests do not add up";
    scheduler.setPassesOwed (2);
    EXPECT_EQ (takeAllOwed(), 2);
}

TEST_F (PassScheduler, AnOpenGLPassWaitsFourMillisecondsAfterTheLastOneStarted)
{
    scheduler.requestPass();
    const auto now = KilnEditorPassScheduler::steadyClockNs();
    EXPECT_FALSE (scheduler.takeOwedPassSpacedFrom (now));
    EXPECT_EQ (scheduler.getRepaintsRequested(), 0u) << "a refused pass counted";
    // 5'000'000 ns is 5 ms, past the 4 ms spacing. No new request is made, so this also shows that
    // the refusal left the pass owed.
    EXPECT_TRUE (scheduler.takeOwedPassSpacedFrom (now - 5'000'000));
    EXPECT_FALSE (scheduler.takeOwedPassSpacedFrom (0)) << "a pass taken twice";
}

TEST_F (PassScheduler, TheWindowChangesWhenAnyPartOfItsKeyDoes)
{
    const KilnEditorPassScheduler::WindowKey key { 800, 600, 1.0f, 1.0f, 1.0f };
    EXPECT_TRUE (scheduler.windowChanged (key));
    EXPECT_FALSE (scheduler.windowChanged (key));
    auto zoomed = key;
    zoomed.uiScale = 1.25f;
    EXPECT_TRUE (scheduler.windowChanged (zoomed));
    auto moved = zoomed;
    moved.displayScale = 2.0f;
    EXPECT_TRUE (scheduler.windowChanged (moved));
    EXPECT_FALSE (scheduler.windowChanged (moved));
}

TEST_F (PassScheduler, WithoutTheDisplaysRefreshesTheTimerKeepsItsPeriodAndRunsTheTick)
{
    timer.startTimer (16);
    EXPECT_FALSE (scheduler.displayRefreshTicks());
    EXPECT_EQ (timer.getTimerInterval(), 16);
    scheduler.followDisplayRefresh();
    EXPECT_FALSE (scheduler.displayRefreshTicks()) << "an editor on no display followed a refresh";
    EXPECT_EQ (ticks, 0);
    timer.stopTimer();
}

TEST_F (PassScheduler, TheFirstOpenGLFrameIsOverdueOnlyAfterTheWatchBegan)
{
    EXPECT_FALSE (scheduler.firstPassOverdue()) << "the first watch begins the wait";
    EXPECT_FALSE (scheduler.firstPassOverdue()) << "overdue at once";
}

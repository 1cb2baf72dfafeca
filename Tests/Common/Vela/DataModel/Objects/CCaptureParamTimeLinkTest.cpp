/*
 * Checks a link that moves a target parameter to its source's value over time, using a fake clock
 * and a fake timer provider so that no test has to wait. A change of the source starts a
 * transition, and each tick places the target according to the time passed; a duration of zero or
 * less skips the ticks unless the link is paused. The expected numbers follow from a linear move
 * over 250 ms, the duration in force until a test sets another. Gestures, clamping and the timer
 * registration are covered as well.
 */
#include "Vela/DataModel/Objects/CCaptureParamTimeLink.h"

#include "FakeClock.h"
#include "FakeTimerProvider.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using namespace Vela::Testing;

// Counts the registrations, to see which calls touch the provider.
class CCountingTimerProvider : public CFakeTimerProvider
{
public:
    // Counts the call and then forwards it, so the fake still keeps the registration and its ticks
    // still reach the link.
    void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) override
    {
        ++adds;
        CFakeTimerProvider::AddTimer(periodMilliseconds, command);
    }

    int adds = 0;
};

class CCaptureParamTimeLinkTest : public testing::Test
{
protected:
    CCaptureParamTimeLinkTest()
    {
        // Both ranges must be opened before a value is set: the default range 0..0 would clamp
        // every value to 0.
        source.GetWritableInfo().SetMax(100.0);
        target.GetWritableInfo().SetMax(100.0);
        link.SetEnabled(true);
    }

    void TickAfter(int milliseconds)
    {
        // The clock moves before the tick, because the step works out its position from the time
        // it finds during the tick.
        clock.Advance(milliseconds);
        timers.Tick();
    }

    CFakeClock clock;
    CCountingTimerProvider timers;
    CCaptureParam source;
    CCaptureParam target;
    // Declared last and so destroyed first, while the timer provider it must leave and both
    // parameters still exist.
    CCaptureParamTimeLink link{timers, &source, &target, clock.Watch()};
};

TEST_F(CCaptureParamTimeLinkTest, MovesTheTargetLinearlyOverTheDuration)
{
    source.SetValue(80.0);
    EXPECT_EQ(0.0, target.GetValue());
    struct Step
    {
        int after;
        double value;
        bool inTransition;
    };
    // The rows are cumulative: at 50 ms the target has 80 * 50 / 250 = 16, at 150 ms 48, and at
    // 250 ms it arrives. The row at 300 ms shows that a later tick changes nothing.
    Step const steps[] = {
        {0, 0.0, true}, {50, 16.0, true}, {100, 48.0, true}, {100, 80.0, false}, {50, 80.0, false},
    };
    int elapsed = 0;
    for (Step const& step : steps)
    {
        elapsed += step.after;
        SCOPED_TRACE(elapsed);
        TickAfter(step.after);
        EXPECT_DOUBLE_EQ(step.value, target.GetValue());
        EXPECT_EQ(step.inTransition, link.IsInTransition());
    }
}

TEST_F(CCaptureParamTimeLinkTest, ALateTickEndsTheTransitionAtTheEndValue)
{
    source.SetValue(80.0);
    // 400 ms is 1.6 times the duration. Carrying the line on would overshoot the end value of 80.
    TickAfter(400);
    EXPECT_EQ(80.0, target.GetValue());
    EXPECT_FALSE(link.IsInTransition());
}

TEST_F(CCaptureParamTimeLinkTest, ANewValueRestartsFromWhereTheTargetStands)
{
    source.SetValue(80.0);
    TickAfter(125);
    EXPECT_EQ(40.0, target.GetValue());
    // The new move starts at 40 and gets the full 250 ms again: 20 after half of it, 0 at its end.
    source.SetValue(0.0);
    TickAfter(125);
    EXPECT_EQ(20.0, target.GetValue());
    TickAfter(125);
    EXPECT_EQ(0.0, target.GetValue());
}

TEST_F(CCaptureParamTimeLinkTest, ADurationOfZeroOrLessMovesInOneStep)
{
    link.SetDuration(0);
    source.SetValue(60.0);
    EXPECT_EQ(60.0, target.GetValue());

    link.SetDuration(250);
    source.SetValue(20.0);
    // A fifth of the way from 60 to 20: 60 - 40 * 50 / 250 = 52.
    TickAfter(50);
    EXPECT_EQ(52.0, target.GetValue());
    // Shortening the duration finishes a running transition inside the call, without a tick.
    link.SetDuration(-10);
    EXPECT_EQ(20.0, target.GetValue());
    EXPECT_FALSE(link.IsInTransition());
}

TEST_F(CCaptureParamTimeLinkTest, ADurationOfZeroWhilePausedLeavesTheTransitionToTheNextTick)
{
    source.SetValue(80.0);
    TickAfter(50);
    link.Pause(true);
    link.SetDuration(0);
    EXPECT_EQ(16.0, target.GetValue());
    EXPECT_TRUE(link.IsInTransition());
    // The link is still paused here, so a pause does not keep a tick from finishing a transition
    // already under way.
    TickAfter(1);
    EXPECT_EQ(80.0, target.GetValue());
}

TEST_F(CCaptureParamTimeLinkTest, TheTargetsGestureEndsAfterTheLastStep)
{
    CEventCounter begins(target.GetBeginCaptureEventProvider());
    CEventCounter ends(target.GetEndCaptureEventProvider());
    source.BeginCapture();
    source.SetValue(80.0);
    source.EndCapture();
    // Take returns the count since the previous Take, so the later checks see only new events. The
    // source's gesture is over by now, but the target's stays open while steps remain.
    EXPECT_EQ(1, begins.Take());
    EXPECT_EQ(0, ends.Take());
    EXPECT_TRUE(target.IsCaptured());
    TickAfter(200);
    EXPECT_EQ(0, ends.Take());
    TickAfter(50);
    EXPECT_EQ(1, ends.Take());
    EXPECT_FALSE(target.IsCaptured());

    // With nothing to move, the gesture ends with the source's.
    source.BeginCapture();
    source.EndCapture();
    EXPECT_EQ(1, begins.Take());
    EXPECT_EQ(1, ends.Take());
}

TEST_F(CCaptureParamTimeLinkTest, ATargetThatClampsEndsTheTransitionAndItsGestureAtTheLastStep)
{
    target.GetWritableInfo().SetMax(50.0);
    CEventCounter ends(target.GetEndCaptureEventProvider());
    source.BeginCapture();
    source.SetValue(80.0);
    source.EndCapture();
    TickAfter(125);
    EXPECT_EQ(40.0, target.GetValue());
    // The end value 80 is stored as 50. The transition must end by time: waiting for the target to
    // reach 80 would leave the gesture open for good.
    TickAfter(125);
    EXPECT_EQ(50.0, target.GetValue());
    EXPECT_FALSE(link.IsInTransition());
    EXPECT_EQ(1, ends.Take());
    EXPECT_FALSE(target.IsCaptured());
}

TEST_F(CCaptureParamTimeLinkTest, KeepsOneStepCommandRegisteredAtItsPeriod)
{
    ASSERT_EQ(1u, timers.periods.size());
    EXPECT_EQ(50, timers.periods.begin()->second);
    // Taken as a baseline, so the test does not depend on how many registrations the setup made.
    // Setting the same period adds none; a new period adds one and replaces the old entry.
    int const adds = timers.adds;
    link.SetRefreshTime(50);
    EXPECT_EQ(adds, timers.adds);
    link.SetRefreshTime(20);
    EXPECT_EQ(adds + 1, timers.adds);
    ASSERT_EQ(1u, timers.periods.size());
    EXPECT_EQ(20, timers.periods.begin()->second);
    EXPECT_EQ(20, link.GetRefreshTime());
}

TEST_F(CCaptureParamTimeLinkTest, LeavesTheTimerProviderWhenDestroyed)
{
    CFakeTimerProvider other;
    {
        // A link registers its timer on construction, even with no parameters and without being
        // enabled.
        CCaptureParamTimeLink const unconnected(other, nullptr, nullptr);
        EXPECT_EQ(1u, other.periods.size());
    }
    EXPECT_TRUE(other.periods.empty());
}
}
}

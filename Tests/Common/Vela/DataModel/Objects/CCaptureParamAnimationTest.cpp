/*
 * Tests an animation that moves a target parameter evenly towards each new goal instead of setting
 * it at once. The animation's own value is the goal, while the target trails behind it. The fake
 * clock tells how much time has passed and the fake timer triggers the step, so a running movement
 * needs both. In the other direction the animation takes over the target's description and values
 * written to the target by others. The expected numbers follow from a duration of 250 ms unless a
 * test sets another.
 */
#include "Vela/DataModel/Objects/CCaptureParamAnimation.h"

#include "FakeClock.h"
#include "FakeTimerProvider.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using namespace Vela::Testing;

// The animated parameter, set up before the animation connects to it.
class CTarget : public CCaptureParam
{
public:
    CTarget()
    {
        // The maximum comes before the value, which is clamped to the range.
        GetWritableInfo().SetMax(100.0);
        GetWritableInfo().SetName("depth");
        SetValue(20.0);
    }
};

class CCaptureParamAnimationTest : public testing::Test
{
protected:
    void TickAfter(int milliseconds)
    {
        // The clock has to move before the tick, because the step works out its position from the
        // elapsed time. A single late tick therefore covers all of the time since the last one.
        clock.Advance(milliseconds);
        timers.Tick();
    }

    CFakeClock clock;
    CFakeTimerProvider timers;
    CTarget target;
    // Built before the animation, so that a write to the target during connecting would be
    // counted.
    CEventCounter targetChanges{target.GetValueChangedEventProvider()};
    CCaptureParamAnimation animation{timers, &target, clock.Watch()};
};

TEST_F(CCaptureParamAnimationTest, ConnectingTakesTheTargetsDescriptionAndValueWithoutMovingIt)
{
    EXPECT_EQ(20.0, animation.GetValue());
    EXPECT_EQ(20.0, target.GetValue());
    EXPECT_EQ(0, targetChanges.Take());
    EXPECT_STREQ("depth", animation.GetInfo().GetName());
    EXPECT_EQ(100.0, animation.GetInfo().GetMax());
    EXPECT_TRUE(animation.IsEnabled());
    EXPECT_EQ(50, animation.GetRefreshTime());

    target.GetWritableInfo().SetMax(80.0);
    EXPECT_EQ(80.0, animation.GetInfo().GetMax());
}

TEST_F(CCaptureParamAnimationTest, MovesTheTargetToEachNewGoalOverTheDuration)
{
    CEventCounter changes(animation.GetValueChangedEventProvider());
    // This goal is the value already held, so it starts no movement and raises no event.
    animation.SetValue(20.0);
    TickAfter(50);
    EXPECT_EQ(0, changes.Take());
    EXPECT_EQ(0, targetChanges.Take());

    animation.SetValue(70.0);
    // The change is announced when the goal is set, before the target has moved at all.
    EXPECT_EQ(1, changes.Take());
    EXPECT_EQ(70.0, animation.GetValue());
    TickAfter(50);
    // 50 of 250 ms is a fifth of the way: 20 + 50 / 5 = 30.
    EXPECT_DOUBLE_EQ(30.0, target.GetValue());
    TickAfter(200);
    EXPECT_EQ(70.0, target.GetValue());
    EXPECT_EQ(70.0, animation.GetValue());
}

TEST_F(CCaptureParamAnimationTest, AdoptsAnotherWritersChangeAndStopsMoving)
{
    animation.SetValue(70.0);
    TickAfter(50);
    EXPECT_DOUBLE_EQ(30.0, target.GetValue());
    // A write by someone else in mid-movement cancels the goal of 70; the ticks below pass the
    // full duration and must not bring it back.
    target.SetValue(90.0);
    EXPECT_EQ(90.0, animation.GetValue());
    TickAfter(50);
    TickAfter(200);
    EXPECT_EQ(90.0, target.GetValue());
}

TEST_F(CCaptureParamAnimationTest, DisablingJumpsToTheGoalAndLaterGoalsArriveAtOnce)
{
    CEventCounter enableChanges(animation.GetEnableChangedEventProvider());
    animation.SetValue(70.0);
    TickAfter(50);
    // Disabling finishes the running movement without a tick, from 30 straight to 70.
    animation.SetEnabled(false);
    EXPECT_EQ(70.0, target.GetValue());
    EXPECT_EQ(1, enableChanges.Take());
    animation.SetValue(10.0);
    EXPECT_EQ(10.0, target.GetValue());

    // Stored while disabled, applied when enabled again.
    animation.SetDuration(500);
    animation.SetValue(30.0);
    EXPECT_EQ(30.0, target.GetValue());
    animation.SetEnabled(true);
    EXPECT_EQ(1, enableChanges.Take());
    animation.SetValue(80.0);
    TickAfter(250);
    // Half of the new 500 ms: 30 + 50 / 2 = 55.
    EXPECT_DOUBLE_EQ(55.0, target.GetValue());
}

TEST_F(CCaptureParamAnimationTest, ADurationOfZeroJumpsToTheGoal)
{
    animation.SetValue(70.0);
    TickAfter(50);
    // The new duration applies to the movement under way, so the target arrives without another
    // tick.
    animation.SetDuration(0);
    EXPECT_EQ(70.0, target.GetValue());
    animation.SetValue(40.0);
    EXPECT_EQ(40.0, target.GetValue());
}

TEST_F(CCaptureParamAnimationTest, PassesOneGestureToTheTargetEndingAfterTheLastMovement)
{
    CEventCounter begins(target.GetBeginCaptureEventProvider());
    CEventCounter ends(target.GetEndCaptureEventProvider());
    animation.BeginCapture();
    animation.SetValue(40.0);
    TickAfter(50);
    // The target is at 24 here, and the new goal starts a fresh 250 ms. The animation is released
    // at once, but the target's capture is held until it reaches 60, after the 200 and 50 ms
    // below.
    animation.SetValue(60.0);
    animation.EndCapture();
    EXPECT_EQ(1, begins.Take());
    EXPECT_EQ(0, ends.Take());
    EXPECT_FALSE(animation.IsCaptured());
    TickAfter(200);
    EXPECT_EQ(0, ends.Take());
    TickAfter(50);
    EXPECT_EQ(60.0, target.GetValue());
    EXPECT_EQ(1, ends.Take());
}

TEST_F(CCaptureParamAnimationTest, PausingHoldsNewGoalsUntilResumed)
{
    animation.Pause(true);
    animation.SetValue(50.0);
    // Time spent paused does not count. After resuming, 125 ms is half the way: 20 + 30 / 2 = 35.
    TickAfter(300);
    EXPECT_EQ(20.0, target.GetValue());
    animation.Pause(false);
    TickAfter(125);
    EXPECT_DOUBLE_EQ(35.0, target.GetValue());
    TickAfter(125);
    EXPECT_EQ(50.0, target.GetValue());
}

TEST_F(CCaptureParamAnimationTest, SetsTheStepPeriodThroughItsLink)
{
    animation.SetRefreshTime(20);
    EXPECT_EQ(20, animation.GetRefreshTime());
    // A single entry shows that the new period was given to the existing timer and no second one
    // was added.
    ASSERT_EQ(1u, timers.periods.size());
    EXPECT_EQ(20, timers.periods.begin()->second);
}

TEST_F(CCaptureParamAnimationTest, ADisconnectedAnimationOnlyChangesItsOwnValue)
{
    animation.Disconnect();
    animation.SetValue(70.0);
    TickAfter(300);
    EXPECT_EQ(70.0, animation.GetValue());
    EXPECT_EQ(20.0, target.GetValue());
    // The link is cut in both directions: the target's change does not reach the animation either.
    target.SetValue(30.0);
    EXPECT_EQ(70.0, animation.GetValue());
}
}
}

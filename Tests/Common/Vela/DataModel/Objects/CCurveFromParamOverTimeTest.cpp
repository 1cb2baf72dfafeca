/*
 * Checks a curve that samples a parameter on a timer and offers the samples as a function of time.
 * The fixture supplies a fake clock, fake timers and the source parameter; a test moves time with
 * TickAfter and then reads the curve. Time 0 is the newest sample, and negative times, in seconds,
 * lie in the past. Between two samples the curve is linear, and before the oldest it returns the
 * source's default. Duration and period together decide the size of the history, and changing
 * either one empties it.
 */
#include "Vela/DataModel/Objects/CCurveFromParamOverTime.h"

#include "FakeClock.h"
#include "FakeTimerProvider.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using namespace Vela::Testing;

class CCurveFromParamOverTimeTest : public testing::Test
{
protected:
    CCurveFromParamOverTimeTest()
    {
        source.GetWritableInfo().SetMax(100.0);
        // A default unlike the sampled values makes it plain when a read falls outside the
        // recorded samples.
        source.GetWritableInfo().SetDefault(42.0);
        source.GetWritableInfo().SetName("gain");
    }

    // Advances the clock by milliseconds and ticks the timers.
    void TickAfter(int milliseconds, double value)
    {
        clock.Advance(milliseconds);
        source.SetValue(value);
        timers.Tick();
    }

    CFakeClock clock;
    CFakeTimerProvider timers;
    CCaptureParam source;
};

TEST_F(CCurveFromParamOverTimeTest, SizesItsHistoryFromDurationAndPeriod)
{
    struct Case
    {
        int duration;
        int refresh;
        int slots;
        int period;
        bool capped; // more points asked for than the history holds
    };
    // The points asked for are duration / period, rounded up to a power of two: 10000 / 50 is 200,
    // which gives 256 slots. The ceiling is 2^20 slots. A duration of exactly 2^20 ms at 1 ms fits
    // and is not capped, while one millisecond more would need 2^21 slots and is.
    Case const cases[] = {
        {10000, 50, 256, 50, false},
        {5000, 50, 128, 50, false},
        {10000, 100, 128, 100, false},
        {5000, 100, 64, 100, false},
        {10000, 0, 16384, 1, false}, // a period below 1 ms counts as 1 ms
        {10000, -20, 16384, 1, false},
        {1 << 20, 1, 1 << 20, 1, false},
        {(1 << 20) + 1, 1, 1 << 20, 1, true},
        // Two billion milliseconds every millisecond would ask for 2^31 slots.
        {2000000000, 1, 1 << 20, 1, true},
        {std::numeric_limits<int>::max(), 1, 1 << 20, 1, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.duration << " ms every " << c.refresh << " ms");
        CCurveFromParamOverTime curve(source, timers, clock.Watch());
        curve.SetRefreshTime(c.refresh);
        curve.SetDuration(c.duration);
        auto const& history = dynamic_cast<Vela::Math::CSweptValues const&>(curve.GetValue());
        EXPECT_EQ(c.slots, history.GetHistory().GetSlotCount());
        EXPECT_EQ(c.capped, curve.IsHistoryCapped());
        EXPECT_EQ(c.period, curve.GetRefreshTime());
        // The assertion has to stop the test here if no timer is registered, since the next line
        // dereferences the first entry. One entry also shows that a new refresh time replaces the
        // old timer instead of adding a second.
        ASSERT_EQ(1u, timers.periods.size());
        EXPECT_EQ(c.period, timers.periods.begin()->second);
    }
    // The curve of each row is destroyed at the end of its pass, and its timer registration has to
    // go with it.
    EXPECT_TRUE(timers.periods.empty());
}

TEST_F(CCurveFromParamOverTimeTest, StartsWithTenSecondsEveryFiftyMillisecondsAndTheSourcesDescription)
{
    CCurveFromParamOverTime curve(source, timers, clock.Watch());
    auto const& history = dynamic_cast<Vela::Math::CSweptValues const&>(curve.GetValue());
    EXPECT_EQ(256, history.GetHistory().GetSlotCount());
    EXPECT_FLOAT_EQ(10.0, history.GetHistory().GetDuration());
    // Nothing has been sampled yet, so even time 0 gives the source's default.
    EXPECT_EQ(42.0, curve.GetValue().Evaluate(0.0));
    EXPECT_STREQ("time", curve.GetInfo().GetXAxisInfo().GetName());
    EXPECT_STREQ("s", curve.GetInfo().GetXAxisInfo().GetUnit());
    EXPECT_EQ(-10.0, curve.GetInfo().GetXAxisInfo().GetMin());
    EXPECT_EQ(0.0, curve.GetInfo().GetXAxisInfo().GetMax());
    // The source's own description becomes the Y axis; X is time, running from minus the duration
    // to 0.
    EXPECT_STREQ("gain", curve.GetInfo().GetYAxisInfo().GetName());
    EXPECT_EQ(100.0, curve.GetInfo().GetYAxisInfo().GetMax());
    EXPECT_FALSE(curve.IsCaptured());
}

TEST_F(CCurveFromParamOverTimeTest, SamplesEveryTickAndNotifiesAlsoWhenTheSampleIsRefused)
{
    CCurveFromParamOverTime curve(source, timers, clock.Watch());
    CEventCounter changes(curve.GetValueChangedEventProvider());
    TickAfter(50, 10.0);
    TickAfter(50, 20.0);
    EXPECT_EQ(2, changes.Take());
    EXPECT_EQ(20.0, curve.GetValue().Evaluate(0.0));
    // The samples are 10 at -0.05 s and 20 at 0, so -0.025 s is halfway, at 15. At -0.06 s the
    // time lies before the first sample, hence the default of 42.
    EXPECT_NEAR(15.0, curve.GetValue().Evaluate(-0.025), 1e-4);
    EXPECT_EQ(42.0, curve.GetValue().Evaluate(-0.06));

    // The same time stamp again: the sample is refused, the tick still announced.
    source.SetValue(30.0);
    timers.Tick();
    EXPECT_EQ(1, changes.Take());
    EXPECT_EQ(20.0, curve.GetValue().Evaluate(0.0));
}

TEST_F(CCurveFromParamOverTimeTest, ADurationChangeClearsTheHistoryWithoutNotifying)
{
    CCurveFromParamOverTime curve(source, timers, clock.Watch());
    TickAfter(50, 10.0);
    CEventCounter changes(curve.GetValueChangedEventProvider());
    curve.SetDuration(5000);
    // The curve is emptied silently, so a listener hears of it at the next tick.
    EXPECT_EQ(0, changes.Take());
    EXPECT_EQ(42.0, curve.GetValue().Evaluate(0.0));
    EXPECT_EQ(-5.0, curve.GetInfo().GetXAxisInfo().GetMin());
    auto const& history = dynamic_cast<Vela::Math::CSweptValues const&>(curve.GetValue());
    EXPECT_EQ(128, history.GetHistory().GetSlotCount());

    TickAfter(50, 10.0);
    curve.SetRefreshTime(100);
    // This reads through the reference taken before the period changed, so the history must be
    // resized in place rather than replaced by a new object. The size follows from 5000 / 100 = 50
    // points, rounded up to 64.
    EXPECT_EQ(64, history.GetHistory().GetSlotCount());
    EXPECT_EQ(42.0, curve.GetValue().Evaluate(0.0));
}

TEST_F(CCurveFromParamOverTimeTest, APauseIsJoinedByOneStraightSegment)
{
    CCurveFromParamOverTime curve(source, timers, clock.Watch());
    CEventCounter changes(curve.GetValueChangedEventProvider());
    TickAfter(50, 10.0);
    curve.SetPaused(true);
    EXPECT_TRUE(curve.IsPaused());
    // These four ticks move the clock by 200 ms but record nothing. With the 50 ms of the first
    // tick after the pause, they make the gap of 250 ms checked below.
    for (int i = 0; i < 4; ++i)
        TickAfter(50, 90.0);
    // The one notification is from the tick before the pause; paused ticks are silent.
    EXPECT_EQ(1, changes.Take());
    EXPECT_EQ(10.0, curve.GetValue().Evaluate(0.0));

    curve.SetPaused(false);
    TickAfter(50, 30.0);
    EXPECT_EQ(1, changes.Take());
    // The samples lie 250 ms apart: halfway between them the curve is halfway.
    EXPECT_EQ(30.0, curve.GetValue().Evaluate(0.0));
    // The line runs from 10 at -0.25 s to 30 at 0, so its middle at -0.125 s is 20.
    EXPECT_NEAR(20.0, curve.GetValue().Evaluate(-0.125), 1e-4);
    EXPECT_NEAR(10.0, curve.GetValue().Evaluate(-0.25), 1e-4);
}

TEST_F(CCurveFromParamOverTimeTest, DisconnectingStopsSamplingAndZeroesTheDefault)
{
    CCurveFromParamOverTime curve(source, timers, clock.Watch());
    TickAfter(50, 10.0);
    curve.Disconnect();
    CEventCounter changes(curve.GetValueChangedEventProvider());
    TickAfter(50, 20.0);
    EXPECT_EQ(0, changes.Take());
    // The recorded sample survives the disconnect. A time before it, such as -1 s, now gives 0 in
    // place of the source's 42.
    EXPECT_EQ(10.0, curve.GetValue().Evaluate(0.0));
    EXPECT_EQ(0.0, curve.GetValue().Evaluate(-1.0));

    CCaptureParam other;
    other.GetWritableInfo().SetMin(-5.0);
    other.GetWritableInfo().SetDefault(-3.0);
    // A new source brings its own default and Y axis range, so times without a sample change value
    // at once.
    curve.Connect(other);
    EXPECT_EQ(-3.0, curve.GetValue().Evaluate(-1.0));
    EXPECT_EQ(-5.0, curve.GetInfo().GetYAxisInfo().GetMin());
}
}
}

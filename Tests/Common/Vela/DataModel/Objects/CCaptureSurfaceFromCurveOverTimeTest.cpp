/*
 * Checks a surface that records a curve over time, driven by a fake clock and fake timers instead
 * of real waiting. TickAfter moves the clock, changes the source curve and fires the timers, upon
 * which the surface stores a copy of the curve. The copies live in a CSweptCurvesFunction, which
 * is evaluated at a time in seconds and a position on the curve. Time 0 is the newest copy and
 * negative times lie in the past.
 */
#include "Vela/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"

#include "FakeClock.h"
#include "FakeTimerProvider.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/CSweptCurvesFunction.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using namespace Vela::Math;
using namespace Vela::Testing;

class CCaptureSurfaceFromCurveOverTimeTest : public testing::Test
{
protected:
    CCaptureSurfaceFromCurveOverTimeTest()
    {
        using Vela::DataModel::Objects::kParamTypeReal;
        // These axes reappear on the surface shifted by one: time takes X, frequency moves to Y
        // and level to Z. The level's default of -6 is what the surface returns where it has no
        // sample.
        source.GetWritableInfo().SetXAxisInfo(
            CParamInfo(kParamTypeReal, "frequency", "Hz", nullptr, nullptr, nullptr, 20.0, 20000.0, 1000.0));
        source.GetWritableInfo().SetYAxisInfo(
            CParamInfo(kParamTypeReal, "level", "dB", nullptr, nullptr, nullptr, -60.0, 6.0, -6.0));
    }

    void TickAfter(int milliseconds, double value)
    {
        // The clock and the curve have to change before the tick, because the tick samples both.
        clock.Advance(milliseconds);
        source.SetValue(CConstantFunction(value));
        timers.Tick();
    }

    static CSweptCurvesFunction const& History(CCaptureSurfaceFromCurveOverTime const& surface)
    {
        return dynamic_cast<CSweptCurvesFunction const&>(surface.GetValue());
    }

    CFakeClock clock;
    CFakeTimerProvider timers;
    CCaptureCurve source;
};

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, SizesItsHistoryFromDurationAndPeriod)
{
    struct Case
    {
        int duration;
        int refresh;
        int slots;
    };
    // The slot count is the duration divided by the period, rounded up to a power of two: 10000 /
    // 100 asks for 100 points and gets 128, 10000 / 50 asks for 200 and gets 256.
    Case const cases[] = {
        {10000, 100, 128}, {5000, 100, 64}, {10000, 50, 256},
        {5000, 50, 128},   {1000, 0, 1024}, // a period below 1 ms counts as 1 ms
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.duration << " ms every " << c.refresh << " ms");
        CCaptureSurfaceFromCurveOverTime surface(source, timers, clock.Watch());
        EXPECT_EQ(128, History(surface).GetHistory().GetSlotCount());
        surface.SetRefreshTime(c.refresh);
        surface.SetDuration(c.duration);
        EXPECT_EQ(c.slots, History(surface).GetHistory().GetSlotCount());
    }
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, RecordsACopyOfTheCurvePerTickWithTheCurvesAxes)
{
    CCaptureSurfaceFromCurveOverTime surface(source, timers, clock.Watch());
    EXPECT_EQ(-6.0, surface.GetValue().Evaluate(0.0, 500.0));
    EXPECT_STREQ("time", surface.GetInfo().GetXAxisInfo().GetName());
    EXPECT_EQ(-10.0, surface.GetInfo().GetXAxisInfo().GetMin());
    EXPECT_STREQ("frequency", surface.GetInfo().GetYAxisInfo().GetName());
    EXPECT_STREQ("level", surface.GetInfo().GetZAxisInfo().GetName());

    CEventCounter changes(surface.GetValueChangedEventProvider());
    TickAfter(100, 1.0);
    TickAfter(100, 3.0);
    // The source moves on; the surface keeps its copies.
    source.SetValue(CConstantFunction(50.0));
    EXPECT_EQ(2, changes.Take());
    EXPECT_EQ(3.0, surface.GetValue().Evaluate(0.0, 500.0));
    // The samples 1 and 3 lie 100 ms apart, so 50 ms back is halfway between them, at 2. The next
    // check, 200 ms back, is earlier than the older sample and gives the default.
    EXPECT_NEAR(2.0, surface.GetValue().Evaluate(-0.05, 500.0), 1e-4);
    EXPECT_EQ(-6.0, surface.GetValue().Evaluate(-0.2, 500.0));
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, DisconnectAndDurationChangesNotifyAndClearAsSaid)
{
    CCaptureSurfaceFromCurveOverTime surface(source, timers, clock.Watch());
    TickAfter(100, 1.0);
    CEventCounter changes(surface.GetValueChangedEventProvider());
    surface.SetDuration(5000);
    EXPECT_EQ(1, changes.Take());
    EXPECT_EQ(-6.0, surface.GetValue().Evaluate(0.0, 500.0));
    EXPECT_EQ(64, History(surface).GetHistory().GetSlotCount());

    surface.Disconnect();
    EXPECT_EQ(1, changes.Take());
    // Without a source the default is 0 instead of the level's -6.
    EXPECT_EQ(0.0, surface.GetValue().Evaluate(0.0, 500.0));
    TickAfter(100, 1.0);
    EXPECT_EQ(0, changes.Take());

    surface.SetPaused(true);
    // Connecting announces a change even while paused and brings back the default of -6; the tick
    // that follows is neither recorded nor announced.
    surface.Connect(source);
    EXPECT_EQ(1, changes.Take());
    TickAfter(100, 1.0);
    EXPECT_EQ(0, changes.Take());
    EXPECT_EQ(-6.0, surface.GetValue().Evaluate(0.0, 500.0));
}
}
}

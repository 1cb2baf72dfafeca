/*
 * Tests a colour map that writes a curve's values, as colours, into a ring of history samples as
 * time goes by, and draws them with the newest at one edge. Nothing here waits for real time: Tick
 * moves the fake clock and then runs the registered timer commands, so a step covers exactly the
 * milliseconds a test names. Results are read from the history bitmap itself or from a drawing
 * onto a new canvas. MakeMap has to come first in a test, since the drawer and the history belong
 * to the map it creates.
 */
#include "Vela/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"

#include "ColorMapTesting.h"
#include "Support/CAllocationCounter.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/TFunction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Core::C2DSize;

// The map's clock, in nanoseconds, moved by hand.
std::uint64_t s_Now = 0;

// A free function over a global, because the watch is given a plain function pointer and so no
// fixture could be captured.
std::uint64_t ReadFakeClock()
{
    return s_Now;
}

// Timers that run when the test ticks them, on the test's thread, as the GUI's run loop would.
class CSteppedTimers : public System::ITimerProvider
{
public:
    // Keyed by the command, so adding one again replaces its period. The period is only recorded
    // for tests to read; Tick does not wait for it.
    void AddTimer(int periodMilliseconds, Core::ICommand* command) override { m_Periods[command] = periodMilliseconds; }
    void RemoveTimer(Core::ICommand* command, bool deleteCommand) override
    {
        // Erased before the delete, so the map holds no pointer to a destroyed command.
        m_Periods.erase(command);
        if (deleteCommand)
            delete command;
    }
    void Tick()
    {
        // Runs over a copy, so a command that adds or removes a timer while it executes does not
        // invalidate the iteration.
        for (auto const& timer : std::map<Core::ICommand*, int>(m_Periods))
            timer.first->Execute();
    }

    std::map<Core::ICommand*, int> m_Periods;
};

// A map of a curve over x and y in [0, 1], black to white over 5 s, stepped every 50 ms of the
// fake clock.
class CGUICurveOverTimeColorMapTest : public ::testing::Test
{
public:
    CGUICurveOverTimeColorMapTest()
    {
        // The clock is a global that outlives the fixture, so it is set back here or a test would
        // start where the one before it stopped.
        s_Now = 1000000000U;
        m_Curve.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 1.0));
        m_Curve.GetWritableInfo().SetYAxisInfo(MakeAxis(0.0, 1.0));
        SetCurve(0.5);
    }

    void SetCurve(double value) { m_Curve.SetValue(Math::CConstantFunction(value)); }
    // A new map of the size, drawn once as a shown widget is: its history starts now.
    void MakeMap(int width, int height)
    {
        // In a loop over cases the new map is built before the assignment destroys the old one.
        // The old map takes its timer out as it goes, so the next Tick reaches the new map alone.
        m_Map = std::make_unique<CGUICurveOverTimeColorMap>(m_Timers, m_Curve,
                                                            System::CPreciseCPUWatch(&ReadFakeClock, 1, 1));
        Drawer().GetRedrawEvent().AddListener(&m_Redraws);
        Drawer().SetSize(C2DSize(width, height));
        // The drawing comes before the clear, so that tests count only the redraws asked for after
        // the set-up.
        Draw();
        m_Redraws.m_Rectangles.clear();
    }
    CGUICurveOverTimeColorMapDrawer& Drawer() { return m_Map->GetColorMapDrawer(); }
    Graphics::IBitmap const& History() { return Drawer().GetHistoryBitmap(); }

    void Tick(int count = 1, int periodMilliseconds = 50)
    {
        for (int i = 0; i < count; ++i)
        {
            // The clock moves before the timers run, so the step sees the new time. The product is
            // taken in 64 bits: the stall of 50000 ms is 5 * 10^10 ns, too much for 32 bits.
            s_Now += std::uint64_t(periodMilliseconds) * 1000000U;
            m_Timers.Tick();
        }
    }
    // The history columns written so far, told by their pixels in the top row.
    int CountWrittenColumns()
    {
        // A sample not yet written has a zero top byte in its pixel; a written one is opaque.
        int count = 0;
        for (int x = 0; x < History().GetSize().GetWidth(); ++x)
            count += (PixelOf(History(), x, 0) >> 24U) != 0 ? 1 : 0;
        return count;
    }
    std::unique_ptr<CCanvas> Draw()
    {
        C2DSize const size = Drawer().GetSize();
        // A new canvas for each drawing: pixels the map leaves alone still read as
        // CCanvas::kMarker.
        auto canvas = std::make_unique<CCanvas>(size.GetWidth(), size.GetHeight());
        Drawer().Draw(canvas->GetSurface(), nullptr);
        return canvas;
    }

    // Declared before the map and so destroyed after it: the map's destructor still needs the
    // timers, and its drawer refers to the redraw recorder.
    CSteppedTimers m_Timers;
    Objects::CCaptureCurve m_Curve;
    Objects::CParamInfo const m_HugeAxis = MakeAxis(0.0, 1e9, Objects::kParamTypeInteger);
    CRedrawRecorder m_Redraws;
    std::unique_ptr<CGUICurveOverTimeColorMap> m_Map;
};

// 5000 ms over 250 columns are 20 ms a column, so a tick of 50 ms is worth 2.5 columns and has to
// alternate between 2 and 3.
TEST_F(CGUICurveOverTimeColorMapTest, A250PixelMapAddsTwoOrThreeColumnsPerTickAndFillsItsWidthInTheDuration)
{
    MakeMap(250, 40);
    int written = 0;
    for (int tick = 1; tick < 100; ++tick)
    {
        SCOPED_TRACE(tick);
        Tick();
        int const now = CountWrittenColumns();
        EXPECT_GE(now - written, 2);
        EXPECT_LE(now - written, 3);
        written = now;
    }
    // 4950 ms are 247.5 columns: the first column of the ring and its last are still empty.
    EXPECT_EQ(248, written);
    // The hundredth tick completes the 5000 ms, and with them the 250 columns.
    Tick();
    EXPECT_EQ(250, CountWrittenColumns());
}

TEST_F(CGUICurveOverTimeColorMapTest, EachSampleTakesTheColourOfTheCurvePositionClamped)
{
    struct Case
    {
        double value;
        std::uint32_t color;
    };
    // Values outside [0, 1] take the colour of the nearer end. The middle of red and blue is
    // green, halfway between their hues of 0 and 240 degrees; a mix of the channels would give a
    // purple.
    Case const cases[] = {{0.0, Opaque(255, 0, 0)},
                          {1.0, Opaque(0, 0, 255)},
                          {1.5, Opaque(0, 0, 255)},
                          {-0.5, Opaque(255, 0, 0)},
                          {0.5, Opaque(0, 255, 0)}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        SetCurve(c.value);
        MakeMap(100, 20);
        // The colours are set before the tick because a sample gets its colour when it is written.
        Drawer().SetLowColor(255, 0, 0);
        Drawer().SetHighColor(0, 0, 255);
        Tick();
        std::unique_ptr<CCanvas> const canvas = Draw();
        EXPECT_EQ(c.color, canvas->At(99, 10));
    }
}

TEST_F(CGUICurveOverTimeColorMapTest, PositionZeroIsAtTheBottomOrLeftAndTheNewestSampleAtTheRightOrBottomEdge)
{
    // With the identity the value equals the position along x, so the grey of a pixel tells which
    // position it shows.
    m_Curve.SetValue(*Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance());
    struct Point
    {
        int x;
        int y;
        std::uint32_t color;
    };
    struct Case
    {
        int orientation;
        std::vector<Point> points;
    };
    // After one tick of 50 ms, 5 of the 100 history samples along time: the newest columns
    // (rows) fill the last 6 pixels of the map, the rest shows nothing yet.
    Case const cases[] = {
        {0, {{99, 99, Grey(0)}, {99, 0, Grey(255)}, {50, 50, CCanvas::kMarker}, {93, 50, CCanvas::kMarker}}},
        {1, {{0, 99, Grey(0)}, {99, 99, Grey(255)}, {50, 50, CCanvas::kMarker}, {50, 93, CCanvas::kMarker}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        MakeMap(100, 100);
        // Orientation and duration come before the tick, since changing either one empties the
        // history.
        Drawer().SetOrientation(c.orientation);
        Drawer().SetDuration(1000);
        Tick();
        std::unique_ptr<CCanvas> const canvas = Draw();
        for (Point const& point : c.points)
        {
            SCOPED_TRACE(::testing::Message() << point.x << ", " << point.y);
            EXPECT_EQ(point.color, canvas->At(point.x, point.y));
        }
    }
}

TEST_F(CGUICurveOverTimeColorMapTest, ColumnsSkippedBetweenTwoStepsRunFromTheOlderSamplesToTheNewer)
{
    MakeMap(100, 10);
    Drawer().SetDuration(1000);
    SetCurve(0.0);
    Tick();
    // The curve changes between two ticks, so the step has an old sample of 0 and a new one of 1
    // to blend between.
    SetCurve(1.0);
    Tick();
    // Five columns per tick: the first step wrote column 5, the second 10 and the four between.
    int const greys[] = {0, 51, 102, 153, 204, 255};
    for (int column = 5; column <= 10; ++column)
    {
        SCOPED_TRACE(column);
        // Each column adds a fifth of 255, which is 51: column 7 is two columns after column 5 and
        // so has grey 102.
        EXPECT_EQ(Grey(greys[column - 5]), PixelOf(History(), column, 5));
    }
}

TEST_F(CGUICurveOverTimeColorMapTest, AStallOfAWholeDurationStartsTheHistoryAgainEmpty)
{
    MakeMap(250, 40);
    Tick(10);
    // Without samples in the history the check for an empty one below would prove nothing.
    ASSERT_GT(CountWrittenColumns(), 0);
    // Ten durations pass in a single step, so no sample on the map could still be within its time
    // span.
    Tick(1, 10 * 5000);
    EXPECT_EQ(0, CountWrittenColumns());
    EXPECT_EQ(0, Draw()->CountDrawn());
    Tick();
    // 50 ms are 2.5 columns of 20 ms, which count as 3.
    EXPECT_EQ(3, CountWrittenColumns());

    // Just short of one duration, the gap is filled.
    Tick(1, 4900);
    // 4900 ms are 245 columns, added to the 3 already there; the total of 248 still fits the 250
    // of the ring.
    EXPECT_EQ(3 + 245, CountWrittenColumns());
}

TEST_F(CGUICurveOverTimeColorMapTest, PausingKeepsTheImageAndResumingStartsItEmptyFromTheRightEdge)
{
    MakeMap(100, 20);
    Tick(4);
    std::unique_ptr<CCanvas> const before = Draw();
    Drawer().SetPaused(true);
    EXPECT_TRUE(Drawer().IsPaused());
    m_Redraws.m_Rectangles.clear();
    // The clock runs on for a second during the pause, so it is the pause that holds the image and
    // not a lack of time.
    Tick(20);
    EXPECT_TRUE(m_Redraws.m_Rectangles.empty());
    std::unique_ptr<CCanvas> const paused = Draw();
    EXPECT_EQ(before->CountDrawn(), paused->CountDrawn());
    EXPECT_EQ(before->At(99, 10), paused->At(99, 10));

    Drawer().SetPaused(false);
    EXPECT_FALSE(Drawer().IsPaused());
    // Resuming empties the map at once, before a tick, so the samples from before the pause are
    // not joined to the new ones across the gap.
    EXPECT_EQ(0, Draw()->CountDrawn());
    Tick();
    std::unique_ptr<CCanvas> const resumed = Draw();
    // Black to white at 0.5 is 127.5, cut to 127. One tick is one column here, 5000 ms over 100,
    // so the middle of the map is still empty.
    EXPECT_EQ(Grey(127), resumed->At(99, 10));
    EXPECT_EQ(CCanvas::kMarker, resumed->At(50, 10));
}

TEST_F(CGUICurveOverTimeColorMapTest, AMapOfFewerThanTwoSamplesAlongEitherSideOrWithoutDurationDoesNotAdvance)
{
    struct Case
    {
        char const* what;
        int width;
        int height;
        float rate;
        int duration;
    };
    // Half a sample wide means 3 pixels at a rate of 0.5, which are 1.5 samples and so fewer than
    // two.
    Case const cases[] = {
        {"one pixel wide", 1, 40, 1.0f, 5000},     {"one pixel high", 40, 1, 1.0f, 5000},
        {"half a sample wide", 3, 40, 0.5f, 5000}, {"rate 0", 40, 40, 0.0f, 5000},
        {"rate below 0", 40, 40, -2.0f, 5000},     {"duration 0", 40, 40, 1.0f, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        MakeMap(c.width, c.height);
        Drawer().SetSampleRate(c.rate);
        Drawer().SetDuration(c.duration);
        // A setter may ask for a redraw of its own, as a new duration does; only those caused by
        // the ticks count here.
        m_Redraws.m_Rectangles.clear();
        Tick(10);
        EXPECT_TRUE(m_Redraws.m_Rectangles.empty());
        EXPECT_EQ(0, CountOpaque(History()));
        EXPECT_EQ(0, Draw()->CountDrawn());
    }
}

TEST_F(CGUICurveOverTimeColorMapTest, AColourChangeRecoloursOnlyTheSamplesWrittenAfterIt)
{
    SetCurve(1.0);
    MakeMap(100, 10);
    Drawer().SetDuration(1000);
    Tick();
    Drawer().SetHighColor(255, 0, 0);
    Tick();
    // Column 5 was written white before the change and stays so, as the history holds colours and
    // not curve values. The second tick ends at column 10, in the new red.
    EXPECT_EQ(Grey(255), PixelOf(History(), 5, 5));
    EXPECT_EQ(Opaque(255, 0, 0), PixelOf(History(), 10, 5));
}

TEST_F(CGUICurveOverTimeColorMapTest, DurationOrientationAndSizeChangesEmptyTheHistory)
{
    struct Case
    {
        char const* what;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*change)(CGUICurveOverTimeColorMapDrawer&);
        std::size_t redraws;
    };
    Case const cases[] = {
        {"duration", [](auto& d) { d.SetDuration(2000); }, 1},
        {"orientation", [](auto& d) { d.SetOrientation(1); }, 1},
        {"size", [](auto& d) { d.SetSize(C2DSize(120, 40)); }, 0},
        {"sample rate, at the next pass", [](auto& d) { d.SetSampleRate(0.5f); }, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        MakeMap(100, 40);
        Tick(3);
        ASSERT_NE(0, Draw()->CountDrawn());
        m_Redraws.m_Rectangles.clear();
        c.change(Drawer());
        EXPECT_EQ(c.redraws, m_Redraws.m_Rectangles.size());
        // This drawing is also the pass in which the new sample rate takes effect.
        EXPECT_EQ(0, Draw()->CountDrawn());
    }
}

TEST_F(CGUICurveOverTimeColorMapTest, HugeRatesAndStepCountsKeepTheHistoryAt4096SamplesASide)
{
    struct Case
    {
        char const* what;
        float rate;
        int orientation;
        C2DSize history;
    };
    // The x axis has 2 steps, or 10^9 + 1 on the integer axis; time runs along the other side.
    Case const cases[] = {
        {"rate of 10^9, horizontal", 1e9f, 0, C2DSize(4096, 2)},
        {"integer axis of 10^9 steps, vertical", 1.0f, 1, C2DSize(4096, 3)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        MakeMap(3, 3);
        if (c.orientation == 1)
            m_Map->GetCurveViewer().GetXAxisConfig().SetParamInfo(m_HugeAxis);
        else
            m_Map->GetCurveViewer().GetXAxisConfig().SetStepsCount(2);
        Drawer().SetOrientation(c.orientation);
        Drawer().SetSampleRate(c.rate);
        // Counts from here, after the set-up, so the tick that has to size the history is
        // measured. 4096 by 3 samples of 4 bytes are 49152 bytes, far below the limit of 1 MiB.
        Vela::Testing::CAllocationCounter const allocations;
        Tick();
        EXPECT_LT(allocations.GetBytes(), 1 << 20);
        EXPECT_EQ(c.history, History().GetSize());
    }
    // A NaN compares false with any bound, so a plain range check could let it through; the setter
    // falls back to 1.
    Drawer().SetSampleRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(1.0f, Drawer().GetSampleRate());
}

TEST_F(CGUICurveOverTimeColorMapTest, ASteadyStepAllocatesNothing)
{
    MakeMap(100, 40);
    Tick(2);
    // The clock is moved by hand and OnTimer called directly because Tick copies a std::map, which
    // would allocate inside the count.
    s_Now += 50000000U;
    // Room for the redraw that the step asks for.
    m_Redraws.m_Rectangles.reserve(8);
    Vela::Testing::CAllocationCounter const allocations;
    Drawer().OnTimer();
    EXPECT_EQ(0, allocations.GetCount());
    // One redraw for each of three steps: the two ticks above, whose entries were not cleared, and
    // this one.
    EXPECT_EQ(3U, m_Redraws.m_Rectangles.size());
}

TEST_F(CGUICurveOverTimeColorMapTest, ExtraPixelsFollowTheZoomAndTheSize)
{
    MakeMap(300, 100);
    CNotifyCounter changes;
    Drawer().GetExtraPixelsChangedEvent().AddListener(&changes);
    EXPECT_EQ(0.0, Drawer().GetXExtraPixels());
    m_Map->GetCurveViewer().GetXAxisConfig().SetZoom(2.0);
    m_Map->GetCurveViewer().GetYAxisConfig().SetZoom(1.5);
    Drawer().SetSize(C2DSize(200, 100));
    // One notice for each zoom and one for the size. The extra pixels are the size times the zoom
    // less one: 200 * (2.0 - 1) = 200 across and 100 * (1.5 - 1) = 50 down.
    EXPECT_EQ(3, changes.m_Count);
    EXPECT_EQ(200.0, Drawer().GetXExtraPixels());
    EXPECT_EQ(50.0, Drawer().GetYExtraPixels());
    Core::INotify* listener = &changes;
    // The counter is a local and is destroyed before the map, so it has to leave the event here.
    Drawer().GetExtraPixelsChangedEvent().RemoveListener(listener, false);
}

TEST_F(CGUICurveOverTimeColorMapTest, TheWidgetStepsItsDrawerEvery50MillisecondsWhileItLives)
{
    MakeMap(100, 20);
    ASSERT_EQ(1U, m_Timers.m_Periods.size());
    EXPECT_EQ(50, m_Timers.m_Periods.begin()->second);
    EXPECT_EQ(&Drawer(), m_Map->GetDrawer());
    EXPECT_FALSE(m_Map->GetBehaviorFlag());
    // The timer has to go with the widget, or the next tick would call into a destroyed map.
    m_Map.reset();
    EXPECT_TRUE(m_Timers.m_Periods.empty());
}
}
}
}

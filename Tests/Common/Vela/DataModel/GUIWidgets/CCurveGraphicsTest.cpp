/*
 * Draws a curve graph through a recording surface and checks the polylines, single lines and
 * pixels that result, along with hit tests, redraw requests and the extra pixels of a zoomed axis.
 * The fixture's Draw sets the size, draws into a new canvas and keeps both the canvas and the
 * recorded calls, from which Of picks one kind. Integer and anti-aliased drawing are told apart by
 * the kind, with "float" at the end for the latter. Line graphs make one polyline and at times a
 * closing line, and bar graphs make one line per bar.
 */
#include "Vela/DataModel/GUIWidgets/CCurveGraphics.h"

#include "GraphTesting.h"
#include "Support/CAllocationCounter.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Vela/Math/CConstantFunction.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Core;

Graphics::CRGBColor const kRed(255, 0, 0);

// A curve graph of the identity over [0, 1] on both axes, drawn in red, whose drawing
// calls are written down.
class CCurveGraphicsTest : public ::testing::Test
{
public:
    CCurveGraphicsTest()
    {
        SetUpUnitCurve(m_Curve);
        Graphics().SetColor(kRed);
    }

    CCurveGraphics& Graphics() { return m_Graph.GetCurveGraphics(); }
    Controls::CCurveViewer& Viewer() { return m_Graph.GetCurveViewer(); }

    // Draws the graph at the size into a new canvas as wide and high, through the recorder.
    void Draw(int width, int height)
    {
        Graphics().SetSize(C2DSize(width, height));
        m_Canvas = std::make_unique<CCanvas>(width, height);
        // The recorder writes calls down and passes them on to the canvas, so a test can check
        // coordinates and pixels from the same pass. It ends with this method, hence the copy of
        // its calls.
        CRecordingSurface recorder(m_Canvas->GetSurface());
        Graphics().Draw(recorder, nullptr);
        m_Calls = recorder.m_Calls;
    }

    // The calls of one kind in the order they were made, as copies; empty if there were none.
    std::vector<CDrawCall> Of(char const* kind) const
    {
        std::vector<CDrawCall> found;
        for (CDrawCall const& call : m_Calls)
            if (call.m_Kind == kind)
                found.push_back(call);
        return found;
    }

    // The graph is built on this curve, so the curve has to be declared before it.
    Objects::CCaptureCurve m_Curve;
    Objects::CParamInfo const m_HugeAxis = MakeAxis(0.0, 1e9, Objects::kParamTypeInteger);
    CGUICurveViewer m_Graph{m_Curve};
    std::unique_ptr<CCanvas> m_Canvas;
    std::vector<CDrawCall> m_Calls;
};

TEST_F(CCurveGraphicsTest, SamplesFallOnTheStepsOrRatePixelsApartAndTheLineAlwaysReachesTheFarEdge)
{
    struct Case
    {
        char const* what;
        // -1 stands for a continuous axis, where the samples follow the rate; with a steps count
        // the samples fall on the steps and the rate plays no part.
        int steps;
        float rate;
        int width;
        int count;
        float spacing;
        bool closing;
    };
    // Steps are spread from the first to the last pixel: 5 steps over 101 pixels are 100 / 4 = 25
    // apart. At rate 0.5, 200 pixels give 100 samples 2 apart, the last at 198, so a closing line
    // has to bridge the gap to 199. In the other cases the last sample is already on the far edge.
    Case const cases[] = {
        {"5 steps over 101 pixels", 5, 1.0f, 101, 5, 25.0f, false},
        {"2 steps over 100 pixels", 2, 1.0f, 100, 2, 99.0f, false},
        {"rate 1 over 200 pixels", -1, 1.0f, 200, 200, 1.0f, false},
        {"rate 0.5 over 200 pixels", -1, 0.5f, 200, 100, 2.0f, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Viewer().GetXAxisConfig().SetStepsCount(c.steps);
        Graphics().SetSampleRate(c.rate);
        Draw(c.width, 101);
        std::vector<CDrawCall> const polylines = Of("polyline");
        ASSERT_EQ(1U, polylines.size());
        std::vector<C2DFloatPoint> const& points = polylines[0].m_Points;
        ASSERT_EQ(std::size_t(c.count), points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            ASSERT_EQ(float(i) * c.spacing, points[i].GetX()) << i;
        std::vector<CDrawCall> const lines = Of("line");
        ASSERT_EQ(c.closing ? 1U : 0U, lines.size());
        if (c.closing)
        {
            // The closing line starts where the polyline stopped, so the curve has no gap.
            EXPECT_EQ(points.back(), lines[0].m_Points[0]);
            // The identity at position 1 is the top row.
            EXPECT_EQ(C2DFloatPoint(float(c.width - 1), 0.0f), lines[0].m_Points[1]);
        }
    }
    // The last pass, the identity over 200 pixels: the diagonal, on the pixels.
    EXPECT_EQ(CCanvas::kMarker, m_Canvas->At(100, 20));
    // Position 0 is at the bottom of the first column and position 1 at the top of the last. The
    // point (100, 20) above is well off the diagonal, which passes near row 50 there, so it keeps
    // the canvas's marker.
    EXPECT_EQ(Opaque(255, 0, 0), m_Canvas->At(0, 100));
    EXPECT_EQ(Opaque(255, 0, 0), m_Canvas->At(199, 0));
}

TEST_F(CCurveGraphicsTest, TheFourDrawingsLayTheCurveAlongTheViewersOrientation)
{
    struct Case
    {
        char const* what;
        bool vertical;
        bool antiAlias;
        int steps;
        float rate;
        C2DSize size;
        std::vector<C2DFloatPoint> points;
        // Empty where the last sample already lies on the far edge and no closing line is
        // expected.
        std::optional<C2DFloatPoint> closingEnd;
    };
    // The identity: values grow upwards on a horizontal graph and to the right on a vertical
    // one, whose x axis runs down from the top row.
    Case const cases[] = {
        {"horizontal", false, false, 3, 1.0f, C2DSize(101, 51), {{0, 50}, {50, 25}, {100, 0}}, {}},
        {"horizontal anti-aliased", false, true, 3, 1.0f, C2DSize(101, 51), {{0, 50}, {50, 25}, {100, 0}}, {}},
        {"vertical", true, false, 3, 1.0f, C2DSize(101, 51), {{0, 0}, {50, 25}, {100, 50}}, {}},
        {"vertical anti-aliased", true, true, 3, 1.0f, C2DSize(101, 51), {{0, 0}, {50, 25}, {100, 50}}, {}},
        // Five samples at rate 0.5 along 10 rows: x = rnd(t / 9 × 10), then a closing line.
        {"vertical at rate 0.5",
         true,
         false,
         -1,
         0.5f,
         C2DSize(11, 10),
         {{0, 0}, {2, 2}, {4, 4}, {7, 6}, {9, 8}},
         C2DFloatPoint(10, 9)},
        {"horizontal anti-aliased at rate 0.5",
         false,
         true,
         -1,
         0.5f,
         C2DSize(10, 11),
         {{0, 10},
          {2, 10.0f - 20.0f / 9.0f},
          {4, 10.0f - 40.0f / 9.0f},
          {6, 10.0f - 60.0f / 9.0f},
          {8, 10.0f - 80.0f / 9.0f}},
         C2DFloatPoint(9, 0)},
    };
    // The cases run on one graph without being reset, so each sets all the options that vary:
    // orientation, steps, anti-aliasing and rate.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Viewer().SetVertical(c.vertical);
        Viewer().GetXAxisConfig().SetStepsCount(c.steps);
        Graphics().SetAntiAlias(c.antiAlias);
        Graphics().SetSampleRate(c.rate);
        Draw(c.size.GetWidth(), c.size.GetHeight());
        std::vector<CDrawCall> const polylines = Of(c.antiAlias ? "polyline float" : "polyline");
        ASSERT_EQ(1U, polylines.size());
        ASSERT_EQ(c.points.size(), polylines[0].m_Points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i)
        {
            // Integer drawing rounds the value coordinate: on the vertical graph row 6 gives 6 / 9
            // × 10 = 6.67, expected as 7. Anti-aliased drawing keeps the fraction, as in 10 - 20 /
            // 9 for the sample at column 2.
            EXPECT_FLOAT_EQ(c.points[i].GetX(), polylines[0].m_Points[i].GetX()) << i;
            EXPECT_FLOAT_EQ(c.points[i].GetY(), polylines[0].m_Points[i].GetY()) << i;
        }
        std::vector<CDrawCall> const lines = Of(c.antiAlias ? "line float" : "line");
        ASSERT_EQ(c.closingEnd ? 1U : 0U, lines.size());
        if (c.closingEnd)
        {
            EXPECT_EQ(*c.closingEnd, lines[0].m_Points[1]);
        }
    }
}

TEST_F(CCurveGraphicsTest, BarsRiseFromTheYDefaultAtEachStepAndAreLeftOutWhereTheCurveEqualsIt)
{
    struct Case
    {
        char const* what;
        bool vertical;
        bool antiAlias;
        // Where each bar starts, on the base line of the y default; tos holds its other end, at
        // the curve's value. Both are given unrounded, so that integer and anti-aliased cases can
        // share the same numbers.
        std::vector<C2DFloatPoint> froms;
        std::vector<C2DFloatPoint> tos;
    };
    // A curve of 0.5 over 5 steps, the y default 0: from the bottom row (or the left column)
    // half-way across.
    Case const cases[] = {
        {"horizontal",
         false,
         false,
         {{0, 50}, {25, 50}, {50, 50}, {75, 50}, {100, 50}},
         {{0, 25}, {25, 25}, {50, 25}, {75, 25}, {100, 25}}},
        {"horizontal anti-aliased",
         false,
         true,
         {{0, 50}, {25, 50}, {50, 50}, {75, 50}, {100, 50}},
         {{0, 25}, {25, 25}, {50, 25}, {75, 25}, {100, 25}}},
        {"vertical",
         true,
         false,
         {{0, 0}, {0, 12.5f}, {0, 25}, {0, 37.5f}, {0, 50}},
         {{50, 0}, {50, 12.5f}, {50, 25}, {50, 37.5f}, {50, 50}}},
        {"vertical anti-aliased",
         true,
         true,
         {{0, 0}, {0, 12.5f}, {0, 25}, {0, 37.5f}, {0, 50}},
         {{50, 0}, {50, 12.5f}, {50, 25}, {50, 37.5f}, {50, 50}}},
    };
    // Five steps are 100 / 4 = 25 columns apart on a horizontal graph and 50 / 4 = 12.5 rows apart
    // on a vertical one.
    Viewer().GetXAxisConfig().SetStepsCount(5);
    Graphics().SetGraphStyle(CCurveGraphics::kBarGraph);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Viewer().SetVertical(c.vertical);
        Graphics().SetAntiAlias(c.antiAlias);
        // Set again in each case, because the case before ended with the curve at 0.
        m_Curve.SetValue(Math::CConstantFunction(0.5));
        Draw(101, 51);
        std::vector<CDrawCall> const lines = Of(c.antiAlias ? "line float" : "line");
        ASSERT_EQ(c.froms.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            // Integer bars stand on the rounded rows.
            C2DFloatPoint const from =
                c.antiAlias ? c.froms[i] : C2DFloatPoint(c.froms[i].GetX(), float(int(c.froms[i].GetY() + 0.5f)));
            // Adding 0.5 and cutting off rounds halves up: row 12.5 becomes 13 and 37.5 becomes
            // 38. This holds for the expected coordinates because none is negative.
            C2DFloatPoint const to =
                c.antiAlias ? c.tos[i] : C2DFloatPoint(c.tos[i].GetX(), float(int(c.tos[i].GetY() + 0.5f)));
            EXPECT_EQ(from, lines[i].m_Points[0]) << i;
            EXPECT_EQ(to, lines[i].m_Points[1]) << i;
        }
        // Row 40 lies between the bars' tops at row 25 and their base at row 50, so it crosses all
        // five, and only their own columns may be coloured.
        if (!c.vertical && !c.antiAlias)
        {
            EXPECT_EQ((std::set<int>{0, 25, 50, 75, 100}), DrawnColumns(*m_Canvas, 40, 101));
        }

        // The curve now equals the y default, so a bar would have no length. No line may be asked
        // for at all, not even one of a single pixel.
        m_Curve.SetValue(Math::CConstantFunction(0.0));
        Draw(101, 51);
        EXPECT_TRUE(Of(c.antiAlias ? "line float" : "line").empty());
        EXPECT_EQ(0, m_Canvas->CountDrawn());
    }
}

TEST_F(CCurveGraphicsTest, ValuesAboveTheYRangeRunAboveTheArea)
{
    m_Curve.SetValue(Math::CConstantFunction(2.0));
    // A value of 2 on the range from 0 to 1 is twice the height above the bottom row: 10 - 2 × 10
    // = -10. The coordinate goes to the surface as it is, without being held to the area, and no
    // pixel is coloured.
    Viewer().GetXAxisConfig().SetStepsCount(2);
    Draw(11, 11);
    ASSERT_EQ(1U, Of("polyline").size());
    EXPECT_EQ(C2DFloatPoint(0, -10), Of("polyline")[0].m_Points[0]);
    EXPECT_EQ(0, m_Canvas->CountDrawn());
}

TEST_F(CCurveGraphicsTest, NothingIsDrawnWithoutTwoSamplesOrWithoutRoom)
{
    struct Case
    {
        char const* what;
        int steps;
        float rate;
        C2DSize size;
    };
    // A rate of 0.01 over 100 pixels leaves one sample, and a line needs two. A single row leaves
    // no distance for the values, whatever the number of samples.
    Case const cases[] = {
        {"one step", 1, 1.0f, C2DSize(100, 100)},        {"rate 0", -1, 0.0f, C2DSize(100, 100)},
        {"negative rate", -1, -1.0f, C2DSize(100, 100)}, {"one sample", -1, 0.01f, C2DSize(100, 100)},
        {"no width", 5, 1.0f, C2DSize(0, 100)},          {"one row", 5, 1.0f, C2DSize(100, 1)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Viewer().GetXAxisConfig().SetStepsCount(c.steps);
        Graphics().SetSampleRate(c.rate);
        Graphics().SetSize(c.size);
        // The canvas stays at 100 by 100 while the graph's size varies. The fixture's Draw would
        // make the canvas as large as the graph, which in one case has no width.
        CCanvas canvas(100, 100);
        CRecordingSurface recorder(canvas.GetSurface());
        Graphics().Draw(recorder, nullptr);
        EXPECT_TRUE(recorder.m_Calls.empty());
    }
}

TEST_F(CCurveGraphicsTest, SettersRedrawTheWholeGraphOnlyWhenTheValueChanges)
{
    Graphics().SetSize(C2DSize(30, 20));
    // The steps run in order on one graph, and each "same" step repeats the value set just before
    // it. NaN is unequal to every number, itself included, so a plain comparison with the old rate
    // would take it for a change; it has to be turned away separately.
    ExpectRedraws(Graphics(),
                  {
                      {"colour", [&] { Graphics().SetColor(Graphics::CRGBColor(0, 0, 255)); }, 1},
                      {"the same colour", [&] { Graphics().SetColor(Graphics::CRGBColor(0, 0, 255)); }, 0},
                      {"pen style", [&] { Graphics().SetPenStyle(2); }, 1},
                      {"the same pen style", [&] { Graphics().SetPenStyle(2); }, 0},
                      {"graph style", [&] { Graphics().SetGraphStyle(CCurveGraphics::kBarGraph); }, 1},
                      {"the same graph style", [&] { Graphics().SetGraphStyle(CCurveGraphics::kBarGraph); }, 0},
                      {"anti-alias", [&] { Graphics().SetAntiAlias(true); }, 1},
                      {"the same anti-alias", [&] { Graphics().SetAntiAlias(true); }, 0},
                      {"sample rate", [&] { Graphics().SetSampleRate(2.0f); }, 1},
                      {"the same sample rate", [&] { Graphics().SetSampleRate(2.0f); }, 0},
                      {"NaN rate", [&] { Graphics().SetSampleRate(std::numeric_limits<float>::quiet_NaN()); }, 0},
                      {"curve value", [&] { m_Curve.SetValue(Math::CConstantFunction(0.25)); }, 1},
                      {"axis option", [&] { Viewer().GetYAxisConfig().SetReverse(true); }, 1},
                      {"orientation", [&] { Viewer().SetVertical(true); }, 1},
                  });
    // The NaN was not stored: the rate is still the 2 from the earlier step.
    EXPECT_EQ(2.0f, Graphics().GetSampleRate());
    EXPECT_TRUE(Graphics().IsAntiAlias());
}

TEST_F(CCurveGraphicsTest, ExtraPixelsAreTheZoomedLengthBeyondTheAreaAndTheirChangesAreTold)
{
    CNotifyCounter changes;
    Graphics().GetExtraPixelsChangedEvent().AddListener(&changes);
    Graphics().SetSize(C2DSize(300, 100));
    // A new size is told even though the extra pixels remain 0, as there is no zoom yet.
    EXPECT_EQ(1, changes.m_Count);
    EXPECT_EQ(0.0, Graphics().GetXExtraPixels());
    Viewer().GetXAxisConfig().SetZoom(2.0);
    EXPECT_EQ(2, changes.m_Count);
    // The zoomed axis is 300 × 2 = 600 pixels long, 300 more than the area. Below, the y axis at
    // zoom 4 has 100 × 4 - 100 = 300.
    EXPECT_EQ(300.0, Graphics().GetXExtraPixels());
    EXPECT_EQ(0.0, Graphics().GetYExtraPixels());
    Viewer().GetYAxisConfig().SetZoom(4.0);
    EXPECT_EQ(3, changes.m_Count);
    EXPECT_EQ(300.0, Graphics().GetYExtraPixels());
    Core::INotify* listener = &changes;
    // The counter is local to this test and is gone before the fixture's graph, so it must be
    // taken off the event here.
    Graphics().GetExtraPixelsChangedEvent().RemoveListener(listener, false);
}

TEST_F(CCurveGraphicsTest, HitsLieWithinTwoPixelsOfTheLineOrBetweenABarAndItsBase)
{
    struct Case
    {
        char const* what;
        bool vertical;
        // 0 draws the curve as a line, 1 as bars. For a line, a hit depends on the distance to it;
        // for bars, on lying between the curve and the base.
        int graphStyle;
        C2DPoint point;
        bool hit;
    };
    // The curve 0.5 on 101 × 101: row 50 on a horizontal graph, column 50 on a vertical one;
    // the bars' base is the bottom row or the left column.
    Case const cases[] = {
        {"on the line", false, 0, {30, 50}, true},
        {"2 above", false, 0, {30, 48}, true},
        {"2 below", false, 0, {30, 52}, true},
        {"3 above", false, 0, {30, 47}, false},
        {"3 below", false, 0, {30, 53}, false},
        {"vertical, 2 left", true, 0, {48, 30}, true},
        {"vertical, 2 right", true, 0, {52, 30}, true},
        {"vertical, 3 left", true, 0, {47, 30}, false},
        {"vertical, 3 right", true, 0, {53, 30}, false},
        {"in a bar", false, 1, {30, 80}, true},
        {"above a bar", false, 1, {30, 40}, false},
        {"in a vertical bar", true, 1, {20, 30}, true},
        {"beside a vertical bar", true, 1, {60, 30}, false},
    };
    m_Curve.SetValue(Math::CConstantFunction(0.5));
    // Nothing is drawn in this test: the size, the curve and the settings are enough for HitTest
    // to give its answer.
    Graphics().SetSize(C2DSize(101, 101));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Viewer().SetVertical(c.vertical);
        Graphics().SetGraphStyle(c.graphStyle);
        EXPECT_EQ(c.hit, Graphics().HitTest(c.point));
    }
}

TEST_F(CCurveGraphicsTest, HugeRatesAndStepCountsDrawAtMost65536SamplesAndRedrawsAllocateNothing)
{
    struct Case
    {
        char const* what;
        float rate;
        bool hugeAxis;
        bool antiAlias;
        int graphStyle;
    };
    Case const cases[] = {
        {"rate 10^9", 1e9f, false, false, 0},
        {"rate 10^9, anti-aliased", 1e9f, false, true, 0},
        {"infinite rate, bars", std::numeric_limits<float>::infinity(), false, false, 1},
        {"integer axis of 10^9 steps", 1.0f, true, false, 0},
        {"integer axis of 10^9 steps, anti-aliased bars", 1.0f, true, true, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A case without the huge axis puts the curve's own x axis back, so the order of the cases
        // does not matter.
        Viewer().GetXAxisConfig().SetParamInfo(c.hugeAxis ? m_HugeAxis : m_Curve.GetInfo().GetXAxisInfo());
        Graphics().SetSampleRate(c.rate);
        Graphics().SetAntiAlias(c.antiAlias);
        Graphics().SetGraphStyle(c.graphStyle);
        Draw(600, 40);
        std::size_t const lines = Of(c.antiAlias ? "line float" : "line").size();
        std::vector<CDrawCall> const polylines = Of(c.antiAlias ? "polyline float" : "polyline");
        // A line graph puts all its samples into one polyline, so its points can be counted
        // exactly. Bars are separate lines and are held between bounds instead.
        if (c.graphStyle == 0)
        {
            ASSERT_EQ(1U, polylines.size());
            EXPECT_EQ(65536U, polylines[0].m_Points.size());
            // Spread over the whole width.
            EXPECT_GT(polylines[0].m_Points.back().GetX(), 598.0f);
        }
        else
        {
            EXPECT_LE(lines, 2U * 65536U);
            // More than one line per pixel column of the 600, so the steps were not thinned out to
            // the width.
            EXPECT_GT(lines, 600U);
        }
        // Counting starts after a first pass with the same size and settings, which may still
        // allocate. The second pass goes straight to the canvas, because the recorder stores each
        // call and would add allocations of its own.
        Vela::Testing::CAllocationCounter const allocations;
        Graphics().Draw(m_Canvas->GetSurface(), nullptr);
        EXPECT_EQ(0, allocations.GetCount());
    }
}
}
}
}

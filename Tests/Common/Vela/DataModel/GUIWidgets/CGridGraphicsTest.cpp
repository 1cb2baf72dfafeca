/*
 * Checks where a grid puts its main, subdivision and origin lines, in which order it draws them,
 * and that huge step counts stay bounded. The fixture draws through a recording surface into a
 * canvas, so that a test can look at the pixels, at the calls, or at both. Zoomed grids are
 * compared pixel by pixel with a plain walk, DrawReferenceFamily, which the tests carry
 * themselves. The second fixture puts the grid over a curve and checks that its lines meet the
 * samples of a curve graph and follow the curve's axes.
 */
#include "Vela/DataModel/GUIWidgets/CGridGraphics.h"

#include "GraphTesting.h"
#include "Support/CAllocationCounter.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveGridViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIGrid.h"
#include "Vela/Math/CConstantFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Core;
using Graphics::CRGBColor;

// The three colours as canvas pixels. They must match the ones the fixture's constructor gives the
// grid, since the tests tell the kinds of line apart by colour alone.
std::uint32_t const kMain = Opaque(255, 0, 0);
std::uint32_t const kOrigin = Opaque(0, 255, 0);
std::uint32_t const kSubdiv = Opaque(0, 0, 255);

// A grid over two real axes in [0, 1] (defaults at the minimum), its main lines red, its origin
// lines green and its subdivisions blue.
class CGridGraphicsTest : public ::testing::Test
{
public:
    CGridGraphicsTest()
    {
        Graphics().SetColor(CRGBColor(255, 0, 0));
        Graphics().SetOriginColor(CRGBColor(0, 255, 0));
        Graphics().SetSubdivColor(CRGBColor(0, 0, 255));
    }

    CGridGraphics& Graphics() { return m_Grid.GetGridGraphics(); }

    // Draws the grid at the size into a canvas of the canvas size, through the recorder.
    std::unique_ptr<CCanvas> Draw(C2DSize size, C2DSize canvasSize)
    {
        Graphics().SetSize(size);
        auto canvas = std::make_unique<CCanvas>(canvasSize.GetWidth(), canvasSize.GetHeight());
        // The recorder passes the calls on to the canvas, so one pass yields both the list of
        // calls and the pixels.
        CRecordingSurface recorder(canvas->GetSurface());
        Graphics().Draw(recorder, nullptr);
        // Taken over before the recorder goes out of scope. The list replaces that of the previous
        // Draw, so a test reads only its latest pass.
        m_Calls = recorder.m_Calls;
        return canvas;
    }

    // The axes are declared before the grid that is built on them. These two are not const,
    // because tests change their range and default in place and expect the grid to follow.
    Objects::CParamInfo m_XAxis = MakeAxis(0.0, 1.0);
    Objects::CParamInfo m_YAxis = MakeAxis(0.0, 1.0);
    Objects::CParamInfo const m_HugeAxis = MakeAxis(0.0, 1e9, Objects::kParamTypeInteger);
    CGUIGrid m_Grid{m_XAxis, m_YAxis};
    std::vector<CDrawCall> m_Calls;
};

TEST_F(CGridGraphicsTest, MainSubdivisionAndOriginLinesStandAtTheAxisPositions)
{
    struct Case
    {
        char const* what;
        double min;
        double defaultValue;
        int steps;
        int subdivisions;
        int width;
        std::vector<std::pair<int, std::uint32_t>> columns;
    };
    // The canvas reaches past the grid: nothing is drawn at column 101 or beyond.
    Case const cases[] = {
        {"5 positions, default at the minimum, 1 subdivision",
         0.0,
         0.0,
         5,
         1,
         101,
         {{0, kOrigin},
          {12, kSubdiv},
          {25, kMain},
          {37, kSubdiv},
          {50, kMain},
          {62, kSubdiv},
          {75, kMain},
          {87, kSubdiv},
          {100, kMain}}},
        {"5 positions, default in the middle",
         -1.0,
         0.0,
         5,
         0,
         101,
         {{0, kMain}, {25, kMain}, {50, kOrigin}, {75, kMain}, {100, kMain}}},
        {"no steps: one position per pixel",
         0.0,
         0.0,
         -1,
         0,
         5,
         {{0, kOrigin}, {1, kMain}, {2, kMain}, {3, kMain}, {4, kMain}}},
    };
    // Without the horizontal lines, whatever is drawn in the row looked at belongs to a vertical
    // line.
    Graphics().SetShowYLines(false);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Changes the axis the grid already uses; the next pass has to pick it up without a new
        // SetParamInfo.
        m_XAxis.SetMin(c.min);
        m_XAxis.SetDefault(c.defaultValue);
        m_Grid.GetXConfig().SetStepsCount(c.steps);
        Graphics().SetXSubdivCount(c.subdivisions);
        std::unique_ptr<CCanvas> const canvas = Draw(C2DSize(c.width, 20), C2DSize(130, 30));
        // Collected to compare whole sets below: the colour checks find a missing line, the
        // comparison also finds one too many.
        std::set<int> expected;
        for (auto const& [column, color] : c.columns)
        {
            expected.insert(column);
            EXPECT_EQ(color, canvas->At(column, 10)) << column;
            // Whole columns, one pixel past the bottom edge as every line ends.
            EXPECT_EQ(color, canvas->At(column, 0)) << column;
            // The grid is 20 high, so its last row is 19 and row 20 is the one past the edge.
            EXPECT_EQ(color, canvas->At(column, 20)) << column;
        }
        EXPECT_EQ(expected, DrawnColumns(*canvas, 10, 130));
    }
}

TEST_F(CGridGraphicsTest, FamiliesAreDrawnInOrderWithTheHorizontalOriginFirstAndTheVerticalOriginLast)
{
    // Each kind of line gets its own pen style, which serves as its mark in the recorded calls: 1
    // main, 2 origin, 3 subdivision.
    Graphics().SetPenStyle(1);
    Graphics().SetOriginPenStyle(2);
    Graphics().SetSubdivPenStyle(3);
    m_Grid.GetXConfig().SetStepsCount(3);
    m_Grid.GetYConfig().SetStepsCount(3);
    Graphics().SetXSubdivCount(1);
    Graphics().SetYSubdivCount(1);
    Draw(C2DSize(11, 11), C2DSize(11, 11));
    // Each line as its pen style and "x" column or "y" row.
    std::string lines;
    // A pen style holds until the next one is set, so the latest is carried along to the lines
    // that follow. The -1 would show up in the text if a line came before the first style.
    int style = -1;
    for (CDrawCall const& call : m_Calls)
    {
        if (call.m_Kind == "pen style")
            style = call.m_Style;
        if (call.m_Kind != "line")
            continue;
        // A vertical line has the same x at both ends, a horizontal one runs over the width of 11
        // and does not.
        bool const vertical = call.m_Points[0].GetX() == call.m_Points[1].GetX();
        lines += std::to_string(style) + (vertical ? "x" : "y") +
                 std::to_string(int(vertical ? call.m_Points[0].GetX() : call.m_Points[0].GetY())) + " ";
    }
    // Subdivisions 3 pixels (rnd(2.5)) from their main line, towards the origin.
    EXPECT_EQ("3x2 1x5 3x7 1x10 2y10 3y8 1y5 3y3 1y0 2x0 ", lines);
}

TEST_F(CGridGraphicsTest, HiddenLinesLeaveOutTheirWholeFamilyOriginIncluded)
{
    struct Case
    {
        bool showX;
        bool showY;
        int verticals;
        int horizontals;
    };
    // 3 positions each: the origin and two main lines per family.
    Case const cases[] = {{true, true, 3, 3}, {false, true, 0, 3}, {true, false, 3, 0}, {false, false, 0, 0}};
    m_Grid.GetXConfig().SetStepsCount(3);
    m_Grid.GetYConfig().SetStepsCount(3);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.showX << c.showY);
        Graphics().SetShowXLines(c.showX);
        Graphics().SetShowYLines(c.showY);
        Draw(C2DSize(11, 11), C2DSize(11, 11));
        int verticals = 0;
        int horizontals = 0;
        // The conditional chooses which of the two counters is raised. The origin lines count too,
        // so a hidden family must come to 0 and not to 1.
        for (CDrawCall const& call : m_Calls)
            if (call.m_Kind == "line")
                ++(call.m_Points[0].GetX() == call.m_Points[1].GetX() ? verticals : horizontals);
        EXPECT_EQ(c.verticals, verticals);
        EXPECT_EQ(c.horizontals, horizontals);
    }
}

// The grid's walk as it reads: from the origin outwards one step at a time, the origin of the
// rows first.
void DrawReferenceFamily(Graphics::IDrawSurface& surface, bool rows, int width, int height, double count, double origin,
                         int subdivisions)
{
    // limit is the first pixel outside and ends the walk; last is the pixel that position 1 falls
    // on.
    int const limit = rows ? height : width;
    int const last = limit - 1;
    // count positions have count - 1 gaps, so count must be above 1. It is a double because a
    // zoomed view need not hold a whole number of steps.
    double const step = 1.0 / (count - 1.0);
    auto const rnd = [](double v) { return int(v + 0.5); };
    // Rows are numbered from the top while positions grow upwards: position 0 is row last and
    // position 1 is row 0.
    auto const pixelOf = [&](double p) { return rows ? last - rnd(p * last) : rnd(p * last); };
    auto const line = [&](int at, CRGBColor const& color)
    {
        // The end point lies one pixel past the edge, at width or height, as with the grid's own
        // lines.
        surface.SetPenColor(color);
        if (rows)
            surface.DrawLine(C2DPoint(0, at), C2DPoint(width, at));
        else
            surface.DrawLine(C2DPoint(at, 0), C2DPoint(at, height));
    };
    CRGBColor const main(255, 0, 0);
    CRGBColor const subdiv(0, 0, 255);
    // The distance of the k-th subdivision from its main line. With 11 positions on 101 pixels and
    // 3 subdivisions, a step of 10 pixels is cut into 4, and 2.5, 5 and 7.5 are rounded to 3, 5
    // and 8.
    auto const offset = [&](int k) { return rnd(k * step / (subdivisions + 1) * last); };
    // Only the rows draw their origin here. The vertical origin has to lie over both families, so
    // the caller adds it at the end.
    if (rows)
        line(pixelOf(origin), CRGBColor(0, 255, 0));
    for (int direction : {1, -1})
    {
        // A step up in value is a step up the screen, to a smaller row number, so rows turn the
        // sign around.
        int const pixelDirection = rows ? -direction : direction;
        double p = origin + direction * step;
        int at = pixelOf(p);
        // Only the edge ahead ends the walk. An origin far to the left starts at a negative pixel
        // and goes on until it has crossed the view; in the other direction the loop ends at once.
        while (pixelDirection > 0 ? at < limit : at >= 0)
        {
            // The subdivisions lie between this main line and the one before it, so they are
            // measured back towards the origin. They are drawn first, which lets the main line
            // cover them where the two meet.
            for (int k = 1; k <= subdivisions; ++k)
                line(at - pixelDirection * offset(k), subdiv);
            line(at, main);
            p += direction * step;
            at = pixelOf(p);
        }
        // The walk stops at the first main line outside, but some of its subdivisions may still be
        // inside. With steps of 20 on 101 pixels and 3 subdivisions, a line at 110 leaves one at
        // 110 - 15 = 95. These need the bounds check, as the others can be outside.
        for (int k = 1; k <= subdivisions; ++k)
            if (at - pixelDirection * offset(k) >= 0 && at - pixelDirection * offset(k) < limit)
                line(at - pixelDirection * offset(k), subdiv);
    }
}

TEST_F(CGridGraphicsTest, ZoomedAxesWhoseOriginLiesFarOutsideDrawTheLinesOfTheStepByStepWalk)
{
    struct Case
    {
        char const* what;
        double xZoom;
        double xOffset;
        double yZoom;
        double yOffset;
    };
    // The origin of each axis (its minimum) is then at -3, -7 or 0 × zoom.
    Case const cases[] = {
        {"x zoomed 4 at its end", 4.0, 1.0, 1.0, 0.0},
        {"y zoomed 8 at its end", 1.0, 0.0, 8.0, 1.0},
        {"both zoomed 4 in the middle", 4.0, 0.5, 4.0, 0.5},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // x has steps of its own, whose visible number changes with the zoom. y has none and gets
        // one position per pixel, which is why the reference below takes the height, 61, as its
        // count.
        m_Grid.GetXConfig().SetStepsCount(41);
        m_Grid.GetYConfig().SetStepsCount(-1);
        m_Grid.GetXConfig().SetZoom(c.xZoom);
        m_Grid.GetXConfig().SetZoomOffset(c.xOffset);
        m_Grid.GetYConfig().SetZoom(c.yZoom);
        m_Grid.GetYConfig().SetZoomOffset(c.yOffset);
        Graphics().SetXSubdivCount(3);
        Graphics().SetYSubdivCount(1);
        std::unique_ptr<CCanvas> const canvas = Draw(C2DSize(101, 61), C2DSize(101, 61));

        CCanvas reference(101, 61);
        // The origin's position in the zoomed view, where 0 to 1 is visible: -3 for the first
        // case, so its column is about -300 and the origin line is not seen.
        double const xOrigin = m_Grid.GetXConfig().GetDefaultPosition(false);
        DrawReferenceFamily(reference.GetSurface(), false, 101, 61, m_Grid.GetXConfig().GetZoomedStepsCountReal(),
                            xOrigin, 3);
        DrawReferenceFamily(reference.GetSurface(), true, 101, 61, 61, m_Grid.GetYConfig().GetDefaultPosition(false),
                            1);
        // Columns, then rows, then the vertical origin: the reference must keep the grid's order,
        // or the pixels where lines cross would differ in colour.
        int const originColumn = int(xOrigin * 100 + 0.5);
        reference.GetSurface().SetPenColor(CRGBColor(0, 255, 0));
        reference.GetSurface().DrawLine(C2DPoint(originColumn, 0), C2DPoint(originColumn, 61));
        // Counted rather than checked one by one, so that a failure reports one number and not up
        // to 6161 messages.
        int differing = 0;
        for (int y = 0; y < 61; ++y)
            for (int x = 0; x < 101; ++x)
                differing += canvas->At(x, y) != reference.At(x, y) ? 1 : 0;
        EXPECT_EQ(0, differing);
        // Two empty images would also be equal, so the grid must have drawn something.
        EXPECT_GT(canvas->CountDrawn(), 1000);
    }
}

TEST_F(CGridGraphicsTest, HugeCountsAndZoomsDrawABoundedNumberOfLinesAndAllocateNothing)
{
    struct Case
    {
        char const* what;
        bool hugeAxis;
        double zoom;
        int subdivisions;
    };
    Case const cases[] = {
        {"integer axis of 10^9 steps", true, 1.0, 0},
        {"x zoom of 10^6 at the axis's end", false, 1e6, 0},
        {"10^9 subdivisions", false, 1.0, 1000000000},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The huge axis brings its own step count with its integer type. The plain one is set to
        // -1 below, which means one position per pixel.
        m_Grid.GetXConfig().SetParamInfo(c.hugeAxis ? m_HugeAxis : m_XAxis);
        if (!c.hugeAxis)
            m_Grid.GetXConfig().SetStepsCount(-1);
        m_Grid.GetXConfig().SetZoom(c.zoom);
        // At the end of the axis a zoom of 10^6 puts the origin, the minimum, at position 1 -
        // 10^6. A walk step by step from there would take some 3 * 10^8 steps of one pixel to
        // reach the view.
        m_Grid.GetXConfig().SetZoomOffset(1.0);
        Graphics().SetXSubdivCount(c.subdivisions);
        std::unique_ptr<CCanvas> const canvas = Draw(C2DSize(300, 100), C2DSize(300, 100));
        std::size_t lines = 0;
        for (CDrawCall const& call : m_Calls)
            lines += call.m_Kind == "line" ? 1U : 0U;
        // A fixed ceiling that does not grow with the count: each of the three cases asks for far
        // more lines than this.
        EXPECT_LE(lines, 2U * 65536U + 300U);
        // Every column shows a line.
        EXPECT_EQ(300U, DrawnColumns(*canvas, 50, 300).size());
        // The second pass goes straight to the canvas, because the recorder stores each call and
        // would allocate itself. The counter starts here, after the canvas and the first pass.
        Vela::Testing::CAllocationCounter const allocations;
        Graphics().Draw(canvas->GetSurface(), nullptr);
        EXPECT_EQ(0, allocations.GetCount());
    }
}

TEST_F(CGridGraphicsTest, SettersRedrawOnlyOnAChangeAndZoomsTellTheExtraPixels)
{
    Graphics().SetSize(C2DSize(300, 100));
    // The rows run in order on one grid, so "the same" rows rely on the value set before them or
    // on the default: no y subdivisions and visible y lines.
    ExpectRedraws(Graphics(),
                  {
                      {"colour", [&] { Graphics().SetColor(CRGBColor(1, 2, 3)); }, 1},
                      {"the same colour", [&] { Graphics().SetColor(CRGBColor(1, 2, 3)); }, 0},
                      {"origin colour", [&] { Graphics().SetOriginColor(CRGBColor(1, 2, 3)); }, 1},
                      {"subdivision colour", [&] { Graphics().SetSubdivColor(CRGBColor(1, 2, 3)); }, 1},
                      {"pen style", [&] { Graphics().SetPenStyle(4); }, 1},
                      {"origin pen style", [&] { Graphics().SetOriginPenStyle(4); }, 1},
                      {"the same origin pen style", [&] { Graphics().SetOriginPenStyle(4); }, 0},
                      {"subdivision pen style", [&] { Graphics().SetSubdivPenStyle(4); }, 1},
                      {"x subdivisions", [&] { Graphics().SetXSubdivCount(2); }, 1},
                      {"the same y subdivisions", [&] { Graphics().SetYSubdivCount(0); }, 0},
                      {"hidden x lines", [&] { Graphics().SetShowXLines(false); }, 1},
                      {"shown y lines", [&] { Graphics().SetShowYLines(true); }, 0},
                      {"axis range", [&] { m_YAxis.SetMax(2.0); }, 1},
                  });

    CNotifyCounter changes;
    Graphics().GetExtraPixelsChangedEvent().AddListener(&changes);
    m_Grid.GetXConfig().SetZoom(2.0);
    EXPECT_EQ(1, changes.m_Count);
    // The size times (zoom - 1): 300 * 1 = 300 in x, and 100 * 2 = 200 in y below.
    EXPECT_EQ(300.0, Graphics().GetXExtraPixels());
    m_Grid.GetYConfig().SetZoom(3.0);
    EXPECT_EQ(2, changes.m_Count);
    EXPECT_EQ(200.0, Graphics().GetYExtraPixels());
    // The counter is local and dies before the fixture's grid, so it leaves the event first.
    Core::INotify* listener = &changes;
    Graphics().GetExtraPixelsChangedEvent().RemoveListener(listener, false);
}

// A curve whose x axis is an integer axis of 11 positions, 0 to 10.
class CCurveGridViewerTest : public ::testing::Test
{
public:
    // The grid is a member and already exists when this body runs, so it must learn of the integer
    // axis from the curve afterwards.
    CCurveGridViewerTest()
    {
        SetUpUnitCurve(m_Curve);
        m_Curve.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 10.0, Objects::kParamTypeInteger));
    }

    Objects::CCaptureCurve m_Curve;
    CGUICurveGridViewer m_Grid{m_Curve};
};

TEST_F(CCurveGridViewerTest, VerticalLinesStandWhereACurveGraphOfTheSameCurvePlacesItsSamples)
{
    CGUICurveViewer graph(m_Curve);
    graph.GetCurveGraphics().SetSize(C2DSize(101, 50));
    CCanvas graphCanvas(101, 50);
    CRecordingSurface samples(graphCanvas.GetSurface());
    // The graph draws its curve as one polyline, and the x of each point is where it placed a
    // sample. The assertion below guards the access to that first polyline.
    graph.GetCurveGraphics().Draw(samples, nullptr);
    ASSERT_EQ(1U, samples.Of("polyline").size());

    m_Grid.GetGridGraphics().SetShowYLines(false);
    m_Grid.GetGridGraphics().SetSize(C2DSize(101, 50));
    CCanvas canvas(101, 50);
    m_Grid.GetGridGraphics().Draw(canvas.GetSurface(), nullptr);
    std::set<int> columns;
    for (float x : XsOf(samples.Of("polyline")[0].m_Points))
        columns.insert(int(x));
    // Ten gaps over 100 pixels, 10 apart. Spelling the columns out keeps the comparison below from
    // passing on two sets that are wrong in the same way.
    EXPECT_EQ((std::set<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}), columns);
    EXPECT_EQ(columns, DrawnColumns(canvas, 25, 101));
}

TEST_F(CCurveGridViewerTest, TheGridFollowsTheCurvesAxesButNotItsValue)
{
    CRedrawRecorder redraws;
    m_Grid.GetGridGraphics().GetRedrawEvent().AddListener(&redraws);
    // The listener is already attached, so the empty list below covers the new size as well as the
    // new curve value.
    m_Grid.GetGridGraphics().SetSize(C2DSize(101, 50));
    m_Curve.SetValue(Math::CConstantFunction(0.5));
    EXPECT_TRUE(redraws.m_Rectangles.empty());
    // Zooming through the curve's viewer has to reach the grid: it asks for a redraw, and its
    // extra width becomes 101 * (2 - 1) = 101.
    m_Grid.GetCurveViewer().GetXAxisConfig().SetZoom(2.0);
    EXPECT_FALSE(redraws.m_Rectangles.empty());
    EXPECT_EQ(101.0, m_Grid.GetGridGraphics().GetXExtraPixels());
    // Zoomed twice at the start: 5 steps of the 10 visible, 20 pixels apart.
    CCanvas canvas(101, 50);
    m_Grid.GetGridGraphics().SetShowYLines(false);
    m_Grid.GetGridGraphics().Draw(canvas.GetSurface(), nullptr);
    EXPECT_EQ((std::set<int>{0, 20, 40, 60, 80, 100}), DrawnColumns(canvas, 25, 101));
    EXPECT_EQ(&m_Grid.GetGridGraphics(), m_Grid.GetDrawer());
    EXPECT_FALSE(m_Grid.GetBehaviorFlag());
}
}
}
}

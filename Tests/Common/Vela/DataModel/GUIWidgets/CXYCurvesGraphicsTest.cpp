/*
 * Checks the drawing of a curve given by two others, one for x and one for y, over a shared
 * parameter. Draw sizes the graphics, draws through a recorder into a canvas of the same size and
 * keeps the calls, so a test can look at the points handed over and at the pixels they leave. The
 * remaining tests count the redraws and notifications that follow from setters and from changes of
 * the curves or their viewers' axes. Tests read m_Calls and m_Primitives only after Draw, which
 * replaces both.
 */
#include "Vela/DataModel/GUIWidgets/CXYCurvesGraphics.h"

#include "GraphTesting.h"
#include "Support/CAllocationCounter.h"
#include "Vela/DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/TFunction.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Core::C2DFloatPoint;
using Core::C2DSize;

// XY curves of two identity curves over [0, 1], in red.
class CXYCurvesGraphicsTest : public ::testing::Test
{
public:
    CXYCurvesGraphicsTest()
    {
        SetUpUnitCurve(m_XCurve);
        SetUpUnitCurve(m_YCurve);
        Graphics().SetColor(Graphics::CRGBColor(255, 0, 0));
    }

    // Shares its name with the Graphics namespace; before :: only namespaces and types are looked
    // up, so Graphics::CRGBColor still finds the namespace.
    CXYCurvesGraphics& Graphics() { return m_Viewer.GetGraphics(); }

    // Draws at the size into a canvas as large, through the recorder.
    std::unique_ptr<CCanvas> Draw(int width, int height)
    {
        Graphics().SetSize(C2DSize(width, height));
        auto canvas = std::make_unique<CCanvas>(width, height);
        CRecordingSurface recorder(canvas->GetSurface());
        Graphics().Draw(recorder, nullptr);
        // Copied out, because the recorder ends with this method.
        m_Calls = recorder.m_Calls;
        // Pen style calls are left out, so that the tests can count the figures alone.
        m_Primitives.clear();
        for (CDrawCall const& call : m_Calls)
            if (call.m_Kind != "pen style")
                m_Primitives.push_back(call);
        return canvas;
    }

    Objects::CCaptureCurve m_XCurve;
    Objects::CCaptureCurve m_YCurve;
    // Declared after the two curves, as it is built on them.
    CXYCurvesViewer m_Viewer{m_XCurve, m_YCurve};
    std::vector<CDrawCall> m_Calls;
    std::vector<CDrawCall> m_Primitives;
};

TEST_F(CXYCurvesGraphicsTest, IdenticalLinearCurvesDrawTheDiagonalFromBottomLeftToTopRight)
{
    Graphics().SetGraphStyle(CXYCurvesGraphics::kCurve);
    std::unique_ptr<CCanvas> const canvas = Draw(80, 60);
    ASSERT_EQ(1U, m_Primitives.size());
    EXPECT_EQ("polyline", m_Primitives[0].m_Kind);
    // No count was set, so this is the default number of positions.
    EXPECT_EQ(1024U, m_Primitives[0].m_Points.size());
    // Rows count downwards, so the value 0 is on the last of 60 rows, 59, and the value 1 on row
    // 0.
    EXPECT_EQ(C2DFloatPoint(0, 59), m_Primitives[0].m_Points.front());
    EXPECT_EQ(C2DFloatPoint(79, 0), m_Primitives[0].m_Points.back());
    EXPECT_EQ(Opaque(255, 0, 0), canvas->At(0, 59));
    EXPECT_EQ(Opaque(255, 0, 0), canvas->At(79, 0));
    // Column 40 of 79 is on row 59 - 59 × 40 / 79 = 29.1, so 29; row 10 of the same column is off
    // the line and keeps the marker.
    EXPECT_EQ(Opaque(255, 0, 0), canvas->At(40, 29));
    EXPECT_EQ(CCanvas::kMarker, canvas->At(40, 10));
}

TEST_F(CXYCurvesGraphicsTest, PositionsBecomeDotsOrOneLineWithWholeOrFractionalCoordinates)
{
    struct Case
    {
        char const* what;
        // Positions are spread evenly over the parameter, both ends included: 3 gives 0, 0.5 and
        // 1, so the points (0, 50), (50, 25) and (100, 0).
        int positions;
        CXYCurvesGraphics::EGraphStyle style;
        bool antiAlias;
        // The constant the x curve is set to; a negative number leaves it the identity.
        double x;
        // Anti-aliased drawing uses the calls with fractional coordinates, which the recorder
        // names apart.
        char const* kind;
        std::vector<C2DFloatPoint> points;
    };
    // 101 × 51: X = x × 100, Y = 50 - y × 50 (rounded without anti-aliasing); the y curve
    // stays the identity.
    Case const cases[] = {
        {"2 positions as a curve: one segment",
         2,
         CXYCurvesGraphics::kCurve,
         false,
         -1.0,
         "polyline",
         {{0, 50}, {100, 0}}},
        {"3 positions as dots", 3, CXYCurvesGraphics::kDots, false, -1.0, "points", {{0, 50}, {50, 25}, {100, 0}}},
        {"x at 0.5: X = trunc(50 + 0.5)", 2, CXYCurvesGraphics::kDots, false, 0.5, "points", {{50, 50}, {50, 0}}},
        {"x at 0.333, anti-aliased dots",
         2,
         CXYCurvesGraphics::kDots,
         true,
         1.0 / 3.0,
         "points float",
         {{float(100.0 / 3.0), 50}, {float(100.0 / 3.0), 0}}},
        {"anti-aliased curve",
         3,
         CXYCurvesGraphics::kCurve,
         true,
         -1.0,
         "polyline float",
         {{0, 50}, {50, 25}, {100, 0}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.x >= 0.0)
            m_XCurve.SetValue(Math::CConstantFunction(c.x));
        Graphics().SetPositionsCount(c.positions);
        Graphics().SetGraphStyle(c.style);
        Graphics().SetAntiAlias(c.antiAlias);
        Draw(101, 51);
        ASSERT_EQ(1U, m_Primitives.size());
        EXPECT_EQ(c.kind, m_Primitives[0].m_Kind);
        EXPECT_EQ(c.points, m_Primitives[0].m_Points);
        // Undoes the constant, as the next case may count on the identity.
        m_XCurve.SetValue(*Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance());
    }
}

TEST_F(CXYCurvesGraphicsTest, FewerThanTwoPositionsDrawNothing)
{
    for (int positions : {1, 0, -5})
    {
        SCOPED_TRACE(positions);
        Graphics().SetPositionsCount(positions);
        std::unique_ptr<CCanvas> const canvas = Draw(50, 50);
        // Looks at the calls with pen styles included: the drawing stops before it even sets a
        // pen.
        EXPECT_TRUE(m_Calls.empty());
        EXPECT_EQ(0, canvas->CountDrawn());
    }
}

TEST_F(CXYCurvesGraphicsTest, HugePositionCountsDrawAtMost65536PointsAndRedrawsAllocateNothing)
{
    Graphics().SetPositionsCount(std::numeric_limits<int>::max());
    for (bool antiAlias : {false, true})
    {
        SCOPED_TRACE(antiAlias);
        Graphics().SetAntiAlias(antiAlias);
        std::unique_ptr<CCanvas> const canvas = Draw(400, 400);
        ASSERT_EQ(1U, m_Primitives.size());
        EXPECT_EQ(65536U, m_Primitives[0].m_Points.size());
        // The last point is still at the right edge, so the limit makes the steps coarser and does
        // not cut the curve off.
        EXPECT_FLOAT_EQ(399.0f, m_Primitives[0].m_Points.back().GetX());
        // Counting starts after a first drawing at this size, which may allocate.
        Vela::Testing::CAllocationCounter const allocations;
        // Draws straight to the canvas, because the recorder's own lists would allocate and be
        // counted.
        Graphics().Draw(canvas->GetSurface(), nullptr);
        EXPECT_EQ(0, allocations.GetCount());
    }
}

TEST_F(CXYCurvesGraphicsTest, SettersAndViewChangesRedrawOnlyOnAChange)
{
    // Set before ExpectRedraws listens, so the resize is not counted, and its check for
    // whole-drawer rectangles has a real size to compare with.
    Graphics().SetSize(C2DSize(30, 20));
    // The order matters: a case with "the same" value expects 0 because the case before it has
    // just set that value.
    ExpectRedraws(Graphics(),
                  {
                      {"colour", [&] { Graphics().SetColor(Graphics::CRGBColor(0, 0, 255)); }, 1},
                      {"the same colour", [&] { Graphics().SetColor(Graphics::CRGBColor(0, 0, 255)); }, 0},
                      {"pen style", [&] { Graphics().SetPenStyle(3); }, 1},
                      {"the same pen style", [&] { Graphics().SetPenStyle(3); }, 0},
                      {"graph style", [&] { Graphics().SetGraphStyle(CXYCurvesGraphics::kCurve); }, 1},
                      {"the same graph style", [&] { Graphics().SetGraphStyle(CXYCurvesGraphics::kCurve); }, 0},
                      {"anti-alias", [&] { Graphics().SetAntiAlias(true); }, 1},
                      {"the same anti-alias", [&] { Graphics().SetAntiAlias(true); }, 0},
                      {"positions", [&] { Graphics().SetPositionsCount(10); }, 1},
                      {"the same positions", [&] { Graphics().SetPositionsCount(10); }, 0},
                      {"x curve value", [&] { m_XCurve.SetValue(Math::CConstantFunction(0.5)); }, 1},
                      {"y curve axis", [&] { m_Viewer.GetYCurveViewer().GetXAxisConfig().SetReverse(true); }, 1},
                  });
    EXPECT_EQ(CXYCurvesGraphics::kCurve, Graphics().GetGraphStyle());
    EXPECT_TRUE(Graphics().GetAntiAlias());
    EXPECT_EQ(10, Graphics().GetPositionsCount());
}

TEST_F(CXYCurvesGraphicsTest, ExtraPixelsComeFromTheZoomOfEachCurvesValueAxis)
{
    CNotifyCounter changes;
    Graphics().GetExtraPixelsChangedEvent().AddListener(&changes);
    Graphics().SetSize(C2DSize(300, 200));
    // The new size alone is told, before any zoom has changed.
    EXPECT_EQ(1, changes.m_Count);
    // The x curve's values run across the graph, so the zoom of its y axis gives the horizontal
    // extra pixels: 300 × (2 - 1) = 300.
    m_Viewer.GetXCurveViewer().GetYAxisConfig().SetZoom(2.0);
    EXPECT_EQ(2, changes.m_Count);
    EXPECT_EQ(300.0, Graphics().GetXExtraPixels());
    EXPECT_EQ(0.0, Graphics().GetYExtraPixels());
    m_Viewer.GetYCurveViewer().GetYAxisConfig().SetZoom(3.0);
    EXPECT_EQ(3, changes.m_Count);
    // The same way down the height: 200 × (3 - 1) = 400.
    EXPECT_EQ(400.0, Graphics().GetYExtraPixels());
    // The parameter axis's zoom is told too, but moves no extra pixels.
    m_Viewer.GetXCurveViewer().GetXAxisConfig().SetZoom(5.0);
    EXPECT_EQ(4, changes.m_Count);
    EXPECT_EQ(300.0, Graphics().GetXExtraPixels());
    Core::INotify* listener = &changes;
    // The counter is a local and ends before the fixture's graphics, so it must leave the event
    // here.
    Graphics().GetExtraPixelsChangedEvent().RemoveListener(listener, false);
}
}
}
}

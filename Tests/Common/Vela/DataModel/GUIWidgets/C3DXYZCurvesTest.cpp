/*
 * Feeds a curve in space, built from an x curve and a y curve, into a recording drawing and checks
 * the vertices, colours and call order that come out. The fixture turns both inputs into identity
 * curves, and each test then changes settings on the one object and reads the recorded primitives,
 * where index 0 holds the line segments and index 1 the quads of the band. The last test leaves
 * drawing aside and counts change events instead.
 */
#include "Vela/DataModel/GUIWidgets/C3DXYZCurves.h"

#include "GraphTesting.h"
#include "Objects3DTesting.h"
#include "Vela/DataModel/GUIWidgets/GraphSteps.h"
#include "Vela/Math/CConstantFunction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// XYZ curves of two identity curves over [0, 1]: the curve runs from (0, 0, 0) to (1, 1, 1)
// and its band down to the z axis.
class C3DXYZCurvesTest : public ::testing::Test
{
protected:
    C3DXYZCurvesTest()
    {
        SetUpUnitCurve(m_XCurve);
        SetUpUnitCurve(m_YCurve);
    }

    // The curve's segments and the band's quads, after checking that they are all it draws.
    C3DRecordingDrawing Draw()
    {
        C3DRecordingDrawing drawing;
        m_Object.Draw(drawing);
        // The order is fixed here because the tests index the primitives by it: the first begin
        // and end pair makes m_Primitives[0], the segments, and the second makes m_Primitives[1],
        // the quads.
        EXPECT_EQ((Strings{"push", "translate 0 0 0", "begin 0", "end", "begin 1", "end", "pop"}), drawing.m_Calls);
        return drawing;
    }

    Objects::CCaptureCurve m_XCurve;
    Objects::CCaptureCurve m_YCurve;
    // Built from the two curves, so it has to be declared after them; it is then also destroyed
    // before them. It already exists when the constructor body sets the curves up.
    C3DXYZCurves m_Object{m_XCurve, m_YCurve};
};

void ExpectVertex(C3DRecordedVertex const& vertex, double x, double y, double z)
{
    EXPECT_NEAR(x, vertex.m_X, 1e-6);
    EXPECT_NEAR(y, vertex.m_Y, 1e-6);
    EXPECT_NEAR(z, vertex.m_Z, 1e-6);
}

TEST_F(C3DXYZCurvesTest, TwoPositionsGiveOneSegmentAndOneQuadOfTheBandAtHalfTheOpacity)
{
    m_Object.SetPositionsCount(2);
    m_Object.SetColor(255, 0, 0);
    m_Object.SetOpacity(0.8f);
    C3DRecordingDrawing const drawing = Draw();
    ASSERT_EQ(2U, drawing.m_Primitives.size());
    std::vector<C3DRecordedVertex> const& segment = drawing.m_Primitives[0].m_Vertices;
    std::vector<C3DRecordedVertex> const& quad = drawing.m_Primitives[1].m_Vertices;
    ASSERT_EQ(2U, segment.size());
    ASSERT_EQ(4U, quad.size());
    ExpectVertex(segment[0], 0.0, 0.0, 0.0);
    ExpectVertex(segment[1], 1.0, 1.0, 1.0);
    // From the axis point under the first point, along the curve, back to the axis.
    ExpectVertex(quad[0], 0.0, 0.0, 0.0);
    ExpectVertex(quad[1], 0.0, 0.0, 0.0);
    ExpectVertex(quad[2], 1.0, 1.0, 1.0);
    // The axis point under the second position: x and y go back to 0 while z stays at 1.
    ExpectVertex(quad[3], 0.0, 0.0, 1.0);
    EXPECT_EQ(1.0, segment[1].m_Red);
    EXPECT_EQ(0.0, segment[1].m_Green);
    EXPECT_FLOAT_EQ(0.8f, float(segment[1].m_Alpha));
    EXPECT_EQ(1.0, quad[3].m_Red);
    // Half of the 0.8 set above, while the segment keeps the full 0.8. The colour is the same for
    // both.
    EXPECT_FLOAT_EQ(0.4f, float(quad[3].m_Alpha));
}

TEST_F(C3DXYZCurvesTest, CurvesAtTheirDefaultValuesGiveABandOfZeroWidth)
{
    // y axes over [-1, 1] with the default 0.25, at position 0.625.
    Objects::CParamInfo const yAxis(Objects::kParamTypeReal, nullptr, nullptr, nullptr, nullptr, nullptr, -1.0, 1.0,
                                    0.25);
    // 0.25 on [-1, 1] is at (0.25 + 1) / 2 = 0.625. The curves take the same value as the default,
    // so the curve and the edge of the band it is drawn from meet at (0.625, 0.625) for each z.
    for (Objects::CCaptureCurve* curve : {&m_XCurve, &m_YCurve})
    {
        curve->GetWritableInfo().SetYAxisInfo(yAxis);
        curve->SetValue(Math::CConstantFunction(0.25));
    }
    m_Object.SetPositionsCount(5);
    C3DRecordingDrawing const drawing = Draw();
    ASSERT_EQ(2U, drawing.m_Primitives.size());
    std::vector<C3DRecordedVertex> const& band = drawing.m_Primitives[1].m_Vertices;
    // Five positions make four segments, with one quad of four vertices for each: 4 × 4 = 16.
    ASSERT_EQ(16U, band.size());
    for (C3DRecordedVertex const& vertex : band)
    {
        EXPECT_DOUBLE_EQ(0.625, vertex.m_X);
        EXPECT_DOUBLE_EQ(0.625, vertex.m_Y);
    }
}

TEST_F(C3DXYZCurvesTest, PositionCountsBelowTwoDrawNothingAndLargeOnesAreBounded)
{
    struct Case
    {
        int count;
        // The expected number of segments, one less than the positions drawn: 1024 positions give
        // 1023.
        std::size_t segments;
    };
    Case const cases[] = {
        {1, 0},
        {0, 0},
        {-3, 0},
        {1024, 1023},
        // Published properties reach 2^31 - 1.
        {2147483647, std::size_t(kMaxGraphSteps - 1)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.count);
        m_Object.SetPositionsCount(c.count);
        // The property keeps the count as it was given, even -3 or 2147483647. The bounds take
        // effect in drawing, not in the setter.
        EXPECT_EQ(c.count, m_Object.GetPositionsCount());
        // Draw() expects both primitives, so a count without segments needs its own check: the
        // transform is still pushed and popped, with no begin between.
        if (c.segments == 0)
        {
            C3DRecordingDrawing drawing;
            m_Object.Draw(drawing);
            EXPECT_EQ((Strings{"push", "translate 0 0 0", "pop"}), drawing.m_Calls);
            EXPECT_EQ(3, drawing.m_CallCount);
            continue;
        }
        C3DRecordingDrawing const drawing = Draw();
        ASSERT_EQ(2U, drawing.m_Primitives.size());
        EXPECT_EQ(2 * c.segments, drawing.m_Primitives[0].m_Vertices.size());
        EXPECT_EQ(4 * c.segments, drawing.m_Primitives[1].m_Vertices.size());
        // The curve still ends at (1, 1, 1) with the bounded count, so the positions are spread
        // over the whole range and not cut off after the maximum.
        ExpectVertex(drawing.m_Primitives[0].m_Vertices.back(), 1.0, 1.0, 1.0);
    }
}

TEST_F(C3DXYZCurvesTest, ChangesFireTheChangeEventOnlyWhenTheyShow)
{
    // The steps share one object and run in order. The first step expects no event because 1024 is
    // the count the object starts with, and black is likewise its starting colour. Once it is
    // hidden, neither its own property nor a curve fires an event.
    ExpectChangeEvents(m_Object,
                       {
                           {"the same positions count", [&] { m_Object.SetPositionsCount(1024); }, 0},
                           {"another positions count", [&] { m_Object.SetPositionsCount(16); }, 1},
                           {"the same colour", [&] { m_Object.SetColor(0, 0, 0); }, 0},
                           {"another colour", [&] { m_Object.SetColor(0, 128, 0); }, 1},
                           {"the y curve", [&] { m_YCurve.SetValue(Math::CConstantFunction(0.5)); }, 1},
                           {"hiding", [&] { m_Object.SetVisible(false); }, 1},
                           {"a positions count while hidden", [&] { m_Object.SetPositionsCount(32); }, 0},
                           {"the x curve while hidden", [&] { m_XCurve.SetValue(Math::CConstantFunction(0.5)); }, 0},
                       });
}
}
}
}

/*
 * Checks the lines of a 3D grid by drawing it into a recording drawing and pairing the recorded
 * vertices into lines. The fixture builds a grid whose axes share one parameter info, and its
 * default value sets the origin through which the grid's planes pass. The tests then compare line
 * counts, positions and end points for continuous, stepped and very long axes, and the change
 * events of axis settings.
 */
#include "Vela/DataModel/GUIWidgets/C3DGrid.h"

#include "ColorMapTesting.h"
#include "Objects3DTesting.h"
#include "Vela/DataModel/GUIWidgets/GraphSteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// Two consecutive vertices of the recording, in the order they were drawn.
struct CLine
{
    C3DRecordedVertex m_From;
    C3DRecordedVertex m_To;
};

// A grid whose three axes run over [0, 1] from the given default.
class C3DGridTest : public ::testing::Test
{
protected:
    void MakeGrid(double origin)
    {
        // The old grid was built on the old info, so it goes first; replacing the info before it
        // would leave the grid with a destroyed object.
        m_Grid.reset();
        m_Info = std::make_unique<Objects::CParamInfo>(Objects::kParamTypeReal, nullptr, nullptr, nullptr, nullptr,
                                                       nullptr, 0.0, 1.0, origin);
        m_Grid = std::make_unique<C3DGrid>(*m_Info, *m_Info, *m_Info);
    }

    // The grid's lines: those across x first, then across y, then across z, two a position.
    std::vector<CLine> DrawLines()
    {
        C3DRecordingDrawing drawing;
        m_Grid->Draw(drawing);
        std::vector<CLine> lines;
        EXPECT_EQ((Strings{"push", "translate 0 0 0", "begin 0", "end", "pop"}), drawing.m_Calls);
        // The expectation above doesn't stop the test, so an empty result is returned here instead
        // of indexing a primitive that may not exist.
        if (drawing.m_Primitives.size() != 1)
            return lines;
        std::vector<C3DRecordedVertex> const& vertices = drawing.m_Primitives[0].m_Vertices;
        for (std::size_t i = 0; i + 1 < vertices.size(); i += 2)
            lines.push_back({vertices[i], vertices[i + 1]});
        return lines;
    }

    // The positions of the lines across x: each position's first line.
    static std::vector<double> XPositions(std::vector<CLine> const& lines, std::size_t count)
    {
        // The count is in lines, not positions: 22 lines give 11 positions, since the loop takes
        // one line of each pair.
        std::vector<double> positions;
        for (std::size_t i = 0; i < count && i < lines.size(); i += 2)
            positions.push_back(lines[i].m_From.m_X);
        return positions;
    }

    // Declared before the grid so that it is destroyed after it.
    std::unique_ptr<Objects::CParamInfo> m_Info;
    std::unique_ptr<C3DGrid> m_Grid;
};

void ExpectPositions(std::vector<double> const& expected, std::vector<double> const& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(expected[i], actual[i], 1e-6);
    }
}

TEST_F(C3DGridTest, ContinuousAxesDraw11PositionsEachInThePlanesThroughTheOriginInLightGrey)
{
    MakeGrid(0.0);
    m_Grid->SetOpacity(0.5f);
    std::vector<CLine> const lines = DrawLines();
    // 11 positions an axis, two lines each.
    ASSERT_EQ(66U, lines.size());
    ExpectPositions({0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}, XPositions(lines, 22));
    // Across x at 0.1: along y in the plane z = 0, then along z in the plane y = 0.
    CLine const& alongY = lines[2];
    CLine const& alongZ = lines[3];
    EXPECT_EQ(0.0, alongY.m_From.m_Y);
    EXPECT_EQ(1.0, alongY.m_To.m_Y);
    EXPECT_EQ(0.0, alongY.m_To.m_Z);
    EXPECT_EQ(1.0, alongZ.m_To.m_Z);
    EXPECT_EQ(0.0, alongZ.m_To.m_Y);
    // Across z at its last position: along y in the plane x = 0, then along x.
    CLine const& last = lines[65];
    EXPECT_EQ(0.0, last.m_From.m_X);
    EXPECT_EQ(1.0, last.m_To.m_X);
    EXPECT_NEAR(1.0, last.m_To.m_Z, 1e-6);
    EXPECT_NEAR(225.0 / 255.0, last.m_To.m_Red, 1e-6);
    EXPECT_NEAR(225.0 / 255.0, last.m_To.m_Blue, 1e-6);
    EXPECT_EQ(0.5, last.m_To.m_Alpha);
}

TEST_F(C3DGridTest, AnOriginInsideTheAxesGivesLinesOnBothSidesUpToBothEnds)
{
    MakeGrid(0.5);
    std::vector<CLine> const lines = DrawLines();
    ASSERT_EQ(66U, lines.size());
    // The positions go from the origin up to the high end, then from the origin down to the low
    // end. The origin is drawn once, so the count stays 11: six from 0.5 to 1 and five from 0.4 to
    // 0.
    ExpectPositions({0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 0.4, 0.3, 0.2, 0.1, 0.0}, XPositions(lines, 22));
    EXPECT_EQ(0.5, lines[0].m_From.m_Z);
    EXPECT_EQ(0.5, lines[1].m_From.m_Y);
}

TEST_F(C3DGridTest, SteppedAxesGiveTheirStepsBoundedAndAnAxisOfOneStepDrawsNothing)
{
    // A steps value of 0 leaves the count to the axis's own type and range.
    struct Case
    {
        char const* name;
        int type;
        double max;
        int steps;
        std::size_t positions;
    };
    Case const cases[] = {
        {"three steps", Objects::kParamTypeReal, 1.0, 3, 3},
        // 10^9 + 1 steps: the bound, spread over the whole axis.
        {"an integer axis of 10^9", Objects::kParamTypeInteger, 1e9, 0, std::size_t(kMaxGraphSteps)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeGrid(0.0);
        Objects::CParamInfo const xInfo(c.type, nullptr, nullptr, nullptr, nullptr, nullptr, 0.0, c.max, 0.0);
        m_Grid->GetXAxisConfig().SetParamInfo(xInfo);
        if (c.steps > 0)
            m_Grid->GetXAxisConfig().SetStepsCount(c.steps);
        // Three x positions, for instance, give 2 * 3 lines, and the two other axes add 2 * 2 * 11
        // = 44, which makes 50.
        std::vector<CLine> const lines = DrawLines();
        // The y and z axes keep their 11 positions.
        ASSERT_EQ(2 * c.positions + 44U, lines.size());
        std::vector<double> const positions = XPositions(lines, 2 * c.positions);
        EXPECT_EQ(0.0, positions.front());
        // Positions are drawn on a unit scale, so the far end is 1 even for the axis that runs to
        // 10^9.
        EXPECT_NEAR(1.0, positions.back(), 1e-6);
        // The x axis was given xInfo, which ends with this pass of the loop, so the grid has to go
        // before it.
        m_Grid.reset();
    }
    MakeGrid(0.0);
    // One step on z alone is enough to suppress the lines of all three axes.
    m_Grid->GetZAxisConfig().SetStepsCount(1);
    C3DRecordingDrawing drawing;
    m_Grid->Draw(drawing);
    EXPECT_EQ((Strings{"push", "translate 0 0 0", "pop"}), drawing.m_Calls);
    EXPECT_EQ(3, drawing.m_CallCount);
}

TEST_F(C3DGridTest, AnAxisSettingFiresTheChangeEventWhileTheGridIsVisible)
{
    MakeGrid(0.0);
    // The grid is still visible for the first two entries, and hiding it counts as a change
    // itself; the third comes after it and must stay silent.
    ExpectChangeEvents(*m_Grid,
                       {
                           {"a steps count", [&] { m_Grid->GetYAxisConfig().SetStepsCount(4); }, 1},
                           {"hiding", [&] { m_Grid->SetVisible(false); }, 1},
                           {"a direction while hidden", [&] { m_Grid->GetZAxisConfig().SetReverse(true); }, 0},
                       });
}
}
}
}

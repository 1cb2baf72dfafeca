/*
 * Checks the drawing of a coloured 3D surface by replaying it into a recording drawing and
 * comparing the calls, vertices and colours. The fixture joins a surface object to the widget
 * under test, and most tests alter axis steps, colours, style or the surface itself before drawing
 * again. The quads come out as a flat vertex list, four to a quad, so the tests find a corner by
 * its index. The remaining test counts change events instead of drawing.
 */
#include "Vela/DataModel/GUIWidgets/C3DColorSurface.h"

#include "ColorMapTesting.h"
#include "Objects3DTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// z = 1.4 at (0, 0), NaN at (1, 0), 0.5 at (1, 1) and -0.5 at (0, 1), over a z axis of [0, 1].
class CCornerSurface final : public Math::IBinaryFunction
{
public:
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Serialization::IReadDataStream const&) override { return true; }
    char const* GetClassGUID() const override { return nullptr; }
    // Splitting at 0.5 makes each corner of the unit square fall in its own quarter, so an axis of
    // two steps, sampled at 0 and 1, meets all four values.
    double Evaluate(double x, double y) const override
    {
        if (y < 0.5)
            return x < 0.5 ? 1.4 : std::numeric_limits<double>::quiet_NaN();
        return x < 0.5 ? -0.5 : 0.5;
    }
    // The class has no state, so a newly built object is a full copy.
    Math::IBinaryFunction* Clone() const override { return new CCornerSurface; }
};

// A colour surface over the difference surface (z = x - y, height (x - y + 1) / 2), black to
// white.
class C3DColorSurfaceTest : public ::testing::Test
{
protected:
    C3DColorSurfaceTest() { SetUpDifferenceSurface(m_Surface); }

    Controls::CParamViewerConfig& XAxis() { return m_Object.GetSurfaceViewer().GetXAxisConfig(); }
    Controls::CParamViewerConfig& YAxis() { return m_Object.GetSurfaceViewer().GetYAxisConfig(); }

    C3DRecordingDrawing Draw()
    {
        // Each call starts an empty recording, so the expected calls never include those of an
        // earlier draw.
        C3DRecordingDrawing drawing;
        m_Object.Draw(drawing);
        return drawing;
    }

    // The quads' points of a drawing of the surface alone.
    static std::vector<C3DRecordedVertex> const& Quads(C3DRecordingDrawing const& drawing)
    {
        // The function returns a value, so a fatal assertion can't be used here; at() throws when
        // nothing was drawn instead of reading past the end. The result refers into the drawing:
        // callers that pass a temporary must copy the vector in the same statement.
        EXPECT_EQ(1U, drawing.m_Primitives.size());
        EXPECT_EQ(I3DDrawing::kQuads, drawing.m_Primitives.at(0).m_Kind);
        return drawing.m_Primitives.at(0).m_Vertices;
    }

    // Declared before the widget because the widget's initializer takes it, and so it is also
    // destroyed after the widget.
    Objects::CCaptureSurface m_Surface;
    C3DColorSurface m_Object{m_Surface};
};

// The colour is checked as a grey, with the same level in red, green and blue, which fits the
// default range from black to white.
void ExpectVertex(C3DRecordedVertex const& vertex, double x, double y, double z, double grey)
{
    EXPECT_NEAR(x, vertex.m_X, 1e-12);
    EXPECT_NEAR(y, vertex.m_Y, 1e-12);
    EXPECT_NEAR(z, vertex.m_Z, 1e-12);
    EXPECT_NEAR(grey, vertex.m_Red, 1e-12);
    EXPECT_NEAR(grey, vertex.m_Green, 1e-12);
    EXPECT_NEAR(grey, vertex.m_Blue, 1e-12);
}

TEST_F(C3DColorSurfaceTest, ContinuousAxesGive127By127QuadsFromTheSamplesOfTheSurface)
{
    C3DRecordingDrawing const drawing = Draw();
    EXPECT_EQ((Strings{"push", "translate 0 0 0", "mode 2", "begin 1", "end", "pop"}), drawing.m_Calls);
    std::vector<C3DRecordedVertex> const& quads = Quads(drawing);
    // 127 quads along an axis need 128 sample positions, the first at 0 and the last at 1, hence
    // the step of 1/127.
    ASSERT_EQ(127U * 127U * 4U, quads.size());
    // Each quad goes round from its low corner: (x0, y0), (x1, y0), (x1, y1), (x0, y1).
    double const step = 1.0 / 127.0;
    // The height is (x - y + 1) / 2, so one step along x raises it by half a step, one step along
    // y lowers it by as much, and a step along both brings it back to 0.5. The grey equals the
    // height because the colours run from black to white.
    ExpectVertex(quads[0], 0.0, 0.0, 0.5, 0.5);
    ExpectVertex(quads[1], step, 0.0, 0.5 + step / 2.0, 0.5 + step / 2.0);
    ExpectVertex(quads[2], step, step, 0.5, 0.5);
    ExpectVertex(quads[3], 0.0, step, 0.5 - step / 2.0, 0.5 - step / 2.0);
    // The next quad up the first column, then the last quad, at the far corner.
    ExpectVertex(quads[4], 0.0, step, 0.5 - step / 2.0, 0.5 - step / 2.0);
    // The third of the last quad's four vertices, which is its (x1, y1) corner.
    C3DRecordedVertex const& last = quads[quads.size() - 2];
    EXPECT_NEAR(1.0, last.m_X, 1e-9);
    EXPECT_NEAR(1.0, last.m_Y, 1e-9);
}

TEST_F(C3DColorSurfaceTest, SteppedAxesGiveAQuadBetweenEachFourNeighbouringStepsAndOneStepDrawsNothing)
{
    // A count of -1 leaves the axis continuous with its 127 intervals. An axis of n steps gives n
    // - 1 intervals, so 4 by 3 steps make 3 * 2 = 6 quads, each 1/3 wide in x.
    struct Case
    {
        int xSteps;
        int ySteps;
        std::size_t quads;
        double xStep;
    };
    Case const cases[] = {
        // Two steps: one row of quads, a whole unit wide.
        {2, -1, 127, 1.0},
        {4, 3, 6, 1.0 / 3.0},
        // One step: no call at all, not even the polygon mode.
        {1, -1, 0, 0.0},
        {-1, 1, 0, 0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.xSteps << " by " << c.ySteps);
        XAxis().SetStepsCount(c.xSteps);
        YAxis().SetStepsCount(c.ySteps);
        C3DRecordingDrawing const drawing = Draw();
        if (c.quads == 0)
        {
            // The object's own translation only.
            EXPECT_EQ((Strings{"push", "translate 0 0 0", "pop"}), drawing.m_Calls);
            EXPECT_EQ(3, drawing.m_CallCount);
            continue;
        }
        std::vector<C3DRecordedVertex> const& quads = Quads(drawing);
        EXPECT_EQ(c.quads * 4U, quads.size());
        // The first two vertices of a quad differ in x alone, so their distance is the width of
        // one x interval.
        EXPECT_NEAR(c.xStep, quads.at(1).m_X - quads.at(0).m_X, 1e-12);
    }
}

TEST_F(C3DColorSurfaceTest, HeightsAreDrawnWhereTheyAreAndColouredAsTheNearerEndWithNaNAsTheHighEnd)
{
    m_Surface.GetWritableInfo().SetZAxisInfo(MakeAxis(0.0, 1.0));
    m_Surface.SetValue(CCornerSurface());
    XAxis().SetStepsCount(2);
    YAxis().SetStepsCount(2);
    m_Object.SetOpacity(0.25f);
    std::vector<C3DRecordedVertex> const quads = Quads(Draw());
    ASSERT_EQ(4U, quads.size());
    ExpectVertex(quads[0], 0.0, 0.0, 1.4, 1.0);
    // NaN is near no number, so ExpectVertex would fail on this corner and its fields are checked
    // one by one.
    EXPECT_EQ(1.0, quads[1].m_X);
    EXPECT_TRUE(std::isnan(quads[1].m_Z));
    EXPECT_EQ(1.0, quads[1].m_Red);
    ExpectVertex(quads[2], 1.0, 1.0, 0.5, 0.5);
    ExpectVertex(quads[3], 0.0, 1.0, -0.5, 0.0);
    for (C3DRecordedVertex const& vertex : quads)
        EXPECT_EQ(0.25, vertex.m_Alpha);
}

TEST_F(C3DColorSurfaceTest, TheDrawStyleChoosesThePolygonModeThatStaysSetAfterTheSurface)
{
    // The style 7 is handed back unchanged by the getter even though it is drawn as solid.
    struct Case
    {
        int style;
        char const* mode;
    };
    Case const cases[] = {
        {k3DDrawPoints, "mode 0"},
        {k3DDrawWireframe, "mode 1"},
        {k3DDrawSolid, "mode 2"},
        // Values from published properties are not checked: solid.
        {7, "mode 2"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.mode);
        m_Object.SetDrawStyle(c.style);
        EXPECT_EQ(c.style, m_Object.GetDrawStyle());
        EXPECT_EQ((Strings{"push", "translate 0 0 0", c.mode, "begin 1", "end", "pop"}), Draw().m_Calls);
    }
}

// An integer axis from 0 to 10^9 has 10^9 + 1 steps, far too many to draw. Two y steps leave a
// single row, so the quad count is the sample bound less one, and the last x of 1 shows that the
// samples are spread out and not cut off.
TEST_F(C3DColorSurfaceTest, AnIntegerAxisOfBillionsOfStepsDrawsAtMostTheSampleBoundOverTheWholeAxis)
{
    m_Surface.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 1e9, Objects::kParamTypeInteger));
    YAxis().SetStepsCount(2);
    std::vector<C3DRecordedVertex> const quads = Quads(Draw());
    EXPECT_EQ(std::size_t(C3DColorSurface::kMaxSamples - 1) * 4U, quads.size());
    EXPECT_NEAR(1.0, quads.at(quads.size() - 2).m_X, 1e-9);
}

TEST_F(C3DColorSurfaceTest, ChangesFireTheChangeEventOnlyWhenTheyShow)
{
    // The entries build on each other and their order matters. The two changes after hiding use
    // new values, points after wireframe and 6 steps after 5, so their expected count of 0 comes
    // from the hidden state and not from an unchanged value.
    ExpectChangeEvents(m_Object,
                       {
                           {"the same low colour", [&] { m_Object.SetLowColor(0, 0, 0); }, 0},
                           {"another low colour", [&] { m_Object.SetLowColor(255, 0, 0); }, 1},
                           {"the same high colour", [&] { m_Object.SetHighColor(255, 255, 255); }, 0},
                           {"another high colour", [&] { m_Object.SetHighColor(0, 0, 255); }, 1},
                           {"the same draw style", [&] { m_Object.SetDrawStyle(k3DDrawSolid); }, 0},
                           {"another draw style", [&] { m_Object.SetDrawStyle(k3DDrawWireframe); }, 1},
                           {"an axis setting", [&] { XAxis().SetStepsCount(5); }, 1},
                           {"the surface", [&] { m_Surface.SetValue(CCornerSurface()); }, 1},
                           {"hiding", [&] { m_Object.SetVisible(false); }, 1},
                           {"a draw style while hidden", [&] { m_Object.SetDrawStyle(k3DDrawPoints); }, 0},
                           {"an axis setting while hidden", [&] { XAxis().SetStepsCount(6); }, 0},
                       });
}

TEST_F(C3DColorSurfaceTest, TheColourRangeRunsFromTheLowToTheHighColourThroughTheHues)
{
    // Red to blue through green: the middle height is green.
    m_Object.SetLowColor(255, 0, 0);
    m_Object.SetHighColor(0, 0, 255);
    // Three x steps by two y steps make two quads, thus eight vertices.
    XAxis().SetStepsCount(3);
    YAxis().SetStepsCount(2);
    std::vector<C3DRecordedVertex> const quads = Quads(Draw());
    ASSERT_EQ(8U, quads.size());
    // (0, 0) has the height 0.5 and (0, 1) the height 0.
    EXPECT_NEAR(0.0, quads[0].m_Red, 1e-12);
    // Height 0.5 lies halfway between the hues of red (0 degrees) and blue (240 degrees), at 120
    // degrees, which is green. Blending the two colours directly would give a purple with no green
    // in it.
    EXPECT_NEAR(1.0, quads[0].m_Green, 1e-12);
    EXPECT_NEAR(0.0, quads[0].m_Blue, 1e-12);
    EXPECT_NEAR(1.0, quads[3].m_Red, 1e-12);
    EXPECT_NEAR(0.0, quads[3].m_Blue, 1e-12);
}
}
}
}

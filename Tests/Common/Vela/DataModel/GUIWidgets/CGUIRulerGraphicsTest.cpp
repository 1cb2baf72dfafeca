/*
 * Draws rulers onto a recording surface and compares the text and place of each label with what
 * the axis calls for. DrawLabels gives a drawer its size, draws it and turns the recorded text
 * calls into absolute boxes, which most tests then check. The fixtures cover a ruler over a single
 * axis, the x and y rulers of a curve, and a curve ruler inside a host that sends it clicks.
 * Redraw recorders show which changes make a ruler ask for painting.
 */
#include "Vela/DataModel/GUIWidgets/CGUIRulerGraphics.h"

#include "CHostedWidgetTest.h"
#include "GraphTesting.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIRuler.h"
#include "Vela/DataModel/GUIWidgets/CGUIXCurveRuler.h"
#include "Vela/DataModel/GUIWidgets/CGUIYCurveRuler.h"
#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/Graphics/CFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Core::C2DSize;

// One drawn label: its text and the top-left corner of its box.
struct CLabel
{
    std::string m_Text;
    int m_X = 0;
    int m_Y = 0;
    int m_Width = 0;
    int m_Height = 0;
};

// The labels a drawer draws at the size, in order.
std::vector<CLabel> DrawLabels(Graphics::C2DGraphicsBase& drawer, C2DSize size)
{
    // The places of the labels depend on the size, so it is set before drawing.
    drawer.SetSize(size);
    // 100 pixels larger each way than the drawer, since a label may start on its last column and
    // run past its edge.
    CCanvas canvas(size.GetWidth() + 100, size.GetHeight() + 100);
    CRecordingSurface recorder(canvas.GetSurface());
    drawer.Draw(recorder, nullptr);
    std::vector<CLabel> labels;
    // A recorded rectangle is relative to the surface's origin at the time of the call, so the two
    // are added to get the place on the canvas.
    for (CDrawCall const& call : recorder.Of("text"))
        labels.push_back({call.m_Text, call.m_Origin.GetDX() + call.m_Rectangle.GetX(),
                          call.m_Origin.GetDY() + call.m_Rectangle.GetY(), call.m_Rectangle.GetWidth(),
                          call.m_Rectangle.GetHeight()});
    // The ruler leaves the surface where it found it.
    EXPECT_EQ(Core::C2DVector(), recorder.GetOrigin());
    return labels;
}

std::vector<std::string> TextsOf(std::vector<CLabel> const& labels)
{
    std::vector<std::string> texts;
    for (CLabel const& label : labels)
        texts.push_back(label.m_Text);
    return texts;
}

// A ruler over a real axis from 0 to 100 in 5 positions, default at the minimum, labels not
// centred; its redraws are written down.
class CGUIRulerGraphicsTest : public ::testing::Test
{
public:
    CGUIRulerGraphicsTest()
    {
        m_Ruler.GetViewerConfig().SetStepsCount(5);
        Graphics().SetTextCentered(false);
        // Hooked up after the settings above, so that their redraws aren't recorded.
        Graphics().GetRedrawEvent().AddListener(&m_Redraws);
    }

    CGUIRulerGraphics& Graphics() { return m_Ruler.GetRulerGraphics(); }

    Objects::CParamInfo m_Axis = MakeAxis(0.0, 100.0);
    CRedrawRecorder m_Redraws;
    // Declared after the axis and the recorder, so it is destroyed while both still exist.
    CGUIRuler m_Ruler{m_Axis};
};

TEST_F(CGUIRulerGraphicsTest, LabelsStandAtThePositionsWithinTheMarginsFromTheDefaultOutwards)
{
    struct Case
    {
        char const* what;
        int orientation;
        int margin;
        // The labels are drawn from the default towards the end of the axis and then from the
        // default back to its start, which gives the order of the expected texts.
        double defaultValue;
        C2DSize size;
        std::vector<std::string> texts;
        std::vector<int> places;
    };
    // Vertical labels stand one row below the grid's lines (100, 75, ... 0).
    Case const cases[] = {
        {"horizontal",
         0,
         0,
         0.0,
         C2DSize(101, 20),
         {"0.00 ", "25.00 ", "50.00 ", "75.00 ", "100.00 "},
         {0, 25, 50, 75, 100}},
        {"horizontal with a margin of 10",
         0,
         10,
         0.0,
         C2DSize(101, 20),
         {"0.00 ", "25.00 ", "50.00 ", "75.00 ", "100.00 "},
         {10, 30, 50, 70, 90}},
        {"vertical",
         1,
         0,
         0.0,
         C2DSize(60, 101),
         {"0.00 ", "25.00 ", "50.00 ", "75.00 ", "100.00 "},
         {101, 76, 51, 26, 1}},
        {"default in the middle: towards the end first",
         0,
         0,
         50.0,
         C2DSize(101, 20),
         {"50.00 ", "75.00 ", "100.00 ", "25.00 ", "0.00 "},
         {50, 75, 100, 25, 0}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Axis.SetDefault(c.defaultValue);
        Graphics().SetOrientation(c.orientation);
        // The margin is taken off both ends: of the 100 pixels between the first and last column,
        // a margin of 10 leaves 80, so five positions stand 20 apart, from 10 to 90.
        Graphics().SetMargin(c.margin);
        std::vector<CLabel> const labels = DrawLabels(Graphics(), c.size);
        EXPECT_EQ(c.texts, TextsOf(labels));
        // Stops here if the counts differ, because the loop uses one index for both lists.
        ASSERT_EQ(c.places.size(), labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.places[i], c.orientation == 0 ? labels[i].m_X : labels[i].m_Y);
            // Across the axis, horizontal labels start at row 0, while vertical ones are aligned
            // on the right and end one pixel before the width: 59 for a width of 60.
            if (c.orientation == 0)
                EXPECT_EQ(0, labels[i].m_Y);
            else
                EXPECT_EQ(c.size.GetWidth() - 1, labels[i].m_X + labels[i].m_Width);
        }
    }
}

TEST_F(CGUIRulerGraphicsTest, CentredLabelsMoveBackByHalfTheirWidthOrUpByHalfTheFirstOnesHeight)
{
    Graphics().SetTextCentered(true);
    std::vector<CLabel> const horizontal = DrawLabels(Graphics(), C2DSize(101, 20));
    ASSERT_EQ(5U, horizontal.size());
    // Each label moves back by half of its own width, so its middle falls on the position 25 * i,
    // whatever the length of its text.
    for (std::size_t i = 0; i < horizontal.size(); ++i)
        EXPECT_EQ(int(25 * i), horizontal[i].m_X + horizontal[i].m_Width / 2) << i;

    Graphics().SetOrientation(1);
    std::vector<CLabel> const vertical = DrawLabels(Graphics(), C2DSize(60, 101));
    ASSERT_EQ(5U, vertical.size());
    // With a height of 1 or less the half would be 0, and the check below couldn't tell a centred
    // label from one that isn't.
    ASSERT_GT(vertical[0].m_Height, 1);
    // All labels move up by half the height of the first one, from the places 101, 76, 51, 26 and
    // 1 that they have when not centred.
    for (std::size_t i = 0; i < vertical.size(); ++i)
        EXPECT_EQ(101 - int(25 * i) - vertical[0].m_Height / 2, vertical[i].m_Y) << i;
}

TEST_F(CGUIRulerGraphicsTest, LabelsShowTheParametersOwnTextsAndFollowItsChanges)
{
    m_Axis.SetUnit("Hz");
    // The ruler follows the axis description itself: one change gives one redraw, with no call to
    // the ruler.
    EXPECT_EQ(1U, m_Redraws.m_Rectangles.size());
    EXPECT_EQ((std::vector<std::string>{"0.00 Hz", "25.00 Hz", "50.00 Hz", "75.00 Hz", "100.00 Hz"}),
              TextsOf(DrawLabels(Graphics(), C2DSize(101, 20))));
    // The five positions remain, so their spacing doubles from 25 to 50.
    m_Axis.SetMax(200.0);
    EXPECT_EQ(2U, m_Redraws.m_Rectangles.size());
    EXPECT_EQ((std::vector<std::string>{"0.00 Hz", "50.00 Hz", "100.00 Hz", "150.00 Hz", "200.00 Hz"}),
              TextsOf(DrawLabels(Graphics(), C2DSize(101, 20))));

    // An enumeration of three values: its names.
    m_Axis.SetType(Objects::kParamTypeInteger);
    m_Axis.SetMax(2.0);
    m_Axis.SetUnit(nullptr);
    m_Axis.SetValueToText(new Objects::CEnumToText("Low;Mid;High", 0), true);
    // Drops the five positions set by the fixture, so that the integer axis from 0 to 2 has one
    // for each of its values. The unit is gone as well, which leaves just the space after each
    // name.
    m_Ruler.GetViewerConfig().ResetStepsCount();
    EXPECT_EQ((std::vector<std::string>{"Low ", "Mid ", "High "}), TextsOf(DrawLabels(Graphics(), C2DSize(101, 20))));
}

TEST_F(CGUIRulerGraphicsTest, SettersRedrawOnlyOnAChangeAndTheFontAlways)
{
    Graphics().SetSize(C2DSize(101, 20));
    Graphics::CFont const font(nullptr);
    // The order of the list matters: each "same" entry repeats the call just before it. Setting a
    // font redraws even when it is the same object again, unlike the other setters.
    ExpectRedraws(Graphics(),
                  {
                      {"orientation", [&] { Graphics().SetOrientation(1); }, 1},
                      {"the same orientation", [&] { Graphics().SetOrientation(1); }, 0},
                      {"margin", [&] { Graphics().SetMargin(3); }, 1},
                      {"the same margin", [&] { Graphics().SetMargin(3); }, 0},
                      {"centring", [&] { Graphics().SetTextCentered(true); }, 1},
                      {"the same centring", [&] { Graphics().SetTextCentered(true); }, 0},
                      {"colour", [&] { Graphics().SetColor(Graphics::CRGBColor(9, 9, 9)); }, 1},
                      {"the same colour", [&] { Graphics().SetColor(Graphics::CRGBColor(9, 9, 9)); }, 0},
                      {"font", [&] { Graphics().SetFont(font); }, 1},
                      {"the same font", [&] { Graphics().SetFont(font); }, 1},
                      {"zoom", [&] { m_Ruler.GetViewerConfig().SetZoom(2.0); }, 1},
                  });
}

TEST_F(CGUIRulerGraphicsTest, FitHeightToTextTakesTheLabelsHeightAndKeepsTheWidth)
{
    // Starts with a height of 3, too low for a label, so that the fit has to change it.
    Graphics().SetSize(C2DSize(101, 3));
    Graphics().FitHeightToText();
    std::vector<CLabel> const labels = DrawLabels(Graphics(), Graphics().GetSize());
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(C2DSize(101, labels[0].m_Height), Graphics().GetSize());
    // Guards the comparison above, which would also hold if the labels and the ruler had both
    // collapsed to almost nothing.
    EXPECT_GT(labels[0].m_Height, 5);
}

TEST_F(CGUIRulerGraphicsTest, AxesZoomedFarAwayFromTheirOriginLabelOnlyAroundTheArea)
{
    struct Case
    {
        char const* what;
        int steps;
        double zoom;
        double offset;
        // The upper limit on labels. For a continuous axis, 103 allows one for each of the 101
        // columns and one more on either side; five positions at this zoom lie millions of pixels
        // apart, so 3 is enough.
        std::size_t most;
    };
    // The origin then lies 10^6 widths before the area: the labels of the area are drawn
    // without walking there.
    Case const cases[] = {
        {"10^6 zoom on 5 positions", 5, 1e6, 1.0, 3},
        {"10^6 zoom on a continuous axis", -1, 1e6, 1.0, 103},
        {"10^6 zoom from the end", -1, 1e6, 0.0, 103},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A count of -1 makes the axis continuous.
        m_Ruler.GetViewerConfig().SetStepsCount(c.steps);
        m_Ruler.GetViewerConfig().SetZoom(c.zoom);
        m_Ruler.GetViewerConfig().SetZoomOffset(c.offset);
        std::vector<CLabel> const labels = DrawLabels(Graphics(), C2DSize(101, 20));
        EXPECT_LE(labels.size(), c.most);
        // The limit above would also accept a ruler that draws nothing, so at least two labels are
        // required.
        EXPECT_GE(labels.size(), 2U);
    }
}

// A curve over [0, 100] on x and [0, 10] on y, and its two rulers, 101 pixels long.
class CCurveRulersTest : public ::testing::Test
{
public:
    CCurveRulersTest()
    {
        m_Curve.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 100.0));
        m_Curve.GetWritableInfo().SetYAxisInfo(MakeAxis(0.0, 10.0));
        // The two rulers are of different classes, and the list needs one common type, hence the
        // casts to their base.
        for (CGUICurveRuler* ruler : {static_cast<CGUICurveRuler*>(&m_XRuler), static_cast<CGUICurveRuler*>(&m_YRuler)})
        {
            ruler->GetRulerGraphics().SetTextCentered(false);
            // Both rulers get both counts, 5 on x and 3 on y, so a ruler that labelled the wrong
            // axis would show the wrong number of labels.
            ruler->GetCurveViewer().GetXAxisConfig().SetStepsCount(5);
            ruler->GetCurveViewer().GetYAxisConfig().SetStepsCount(3);
        }
    }

    Objects::CCaptureCurve m_Curve;
    CGUIXCurveRuler m_XRuler{m_Curve};
    CGUIYCurveRuler m_YRuler{m_Curve};
};

TEST_F(CCurveRulersTest, EachRulerLabelsItsAxisOfTheCurveInItsOrientation)
{
    std::vector<CLabel> const x = DrawLabels(m_XRuler.GetRulerGraphics(), C2DSize(101, 20));
    EXPECT_EQ((std::vector<std::string>{"0.00 ", "25.00 ", "50.00 ", "75.00 ", "100.00 "}), TextsOf(x));
    std::vector<CLabel> const y = DrawLabels(m_YRuler.GetRulerGraphics(), C2DSize(40, 101));
    EXPECT_EQ((std::vector<std::string>{"0.00 ", "5.00 ", "10.00 "}), TextsOf(y));
    ASSERT_EQ(3U, y.size());
    // The middle of 101 pixels is row 50, and a vertical label stands one row below its line.
    EXPECT_EQ(51, y[1].m_Y);
    EXPECT_FALSE(m_XRuler.GetBehaviorFlag());
    EXPECT_EQ(&m_YRuler.GetRulerGraphics(), m_YRuler.GetDrawer());

    // Where a graph of the same curve, 101 pixels wide, puts its samples.
    CGUICurveViewer graph(m_Curve);
    // The graph has its own axis settings, so it needs the same five positions for its samples to
    // match the labels.
    graph.GetCurveViewer().GetXAxisConfig().SetStepsCount(5);
    graph.GetCurveGraphics().SetSize(C2DSize(101, 20));
    CCanvas canvas(101, 20);
    CRecordingSurface samples(canvas.GetSurface());
    graph.GetCurveGraphics().Draw(samples, nullptr);
    ASSERT_EQ(1U, samples.Of("polyline").size());
    std::vector<float> columns;
    for (CLabel const& label : x)
        columns.push_back(float(label.m_X));
    // The samples of the graph fall on the same columns as the labels, 0, 25, 50, 75 and 100, so a
    // ruler placed along a graph of equal width lines up with it.
    EXPECT_EQ(XsOf(samples.Of("polyline")[0].m_Points), columns);
}

TEST_F(CCurveRulersTest, OnlyTheRulersOwnZoomChangesItsLabels)
{
    CRedrawRecorder redraws;
    m_XRuler.GetRulerGraphics().GetRedrawEvent().AddListener(&redraws);
    // The recorder is already listening, and the list is still expected to be empty below: a new
    // size alone asks for no redraw.
    m_XRuler.GetRulerGraphics().SetSize(C2DSize(101, 20));
    CGUICurveViewer graph(m_Curve);
    // Zooms a graph of the same curve. The zoom belongs to each viewer and not to the curve, so
    // the ruler must neither redraw nor change its labels.
    graph.GetCurveViewer().GetXAxisConfig().SetZoom(2.0);
    EXPECT_TRUE(redraws.m_Rectangles.empty());
    EXPECT_EQ((std::vector<std::string>{"0.00 ", "25.00 ", "50.00 ", "75.00 ", "100.00 "}),
              TextsOf(DrawLabels(m_XRuler.GetRulerGraphics(), C2DSize(101, 20))));

    m_XRuler.GetCurveViewer().GetXAxisConfig().SetZoom(2.0);
    EXPECT_EQ(1U, redraws.m_Rectangles.size());
    // At twice the zoom the labels stand 50 pixels apart, at 0, 50 and 100; the one for 75 would
    // fall at 150, past the end.
    EXPECT_EQ((std::vector<std::string>{"0.00 ", "25.00 ", "50.00 "}),
              TextsOf(DrawLabels(m_XRuler.GetRulerGraphics(), C2DSize(101, 20))));
}

// The curve rulers in a key window's host.
class CCurveRulerHostedTest : public CHostedWidgetTest
{
protected:
    CCurveRulerHostedTest()
    {
        SetUpUnitCurve(m_Curve);
        m_Ruler.SetSize(C2DSize(100, 20));
        m_Ruler.GetEventReceivedEvent().AddListener(&m_Events);
        // Both listeners are in place before the ruler joins the panel, and they are declared
        // before it, so they outlive it.
        m_Ruler.GetRulerGraphics().GetRedrawEvent().AddListener(&m_Redraws);
        Add(m_Ruler, Core::C2DPoint(10, 10));
    }

    class CEventCounter : public Core::TIArgNotify<GUI::IEvent const&>
    {
    public:
        void OnNotify(GUI::IEvent const&) override { ++m_Count; }
        int m_Count = 0;
    };

    Objects::CCaptureCurve m_Curve;
    CEventCounter m_Events;
    CRedrawRecorder m_Redraws;
    CGUIXCurveRuler m_Ruler{m_Curve};
};

TEST_F(CCurveRulerHostedTest, AMouseSensitiveRulerReceivesClicksAndDoesNothingElse)
{
    Click(Core::C2DPoint(20, 15));
    // The flag is off at first, so a click within the ruler's box, from (10, 10) to (110, 30),
    // doesn't reach it.
    EXPECT_EQ(0, m_Events.m_Count);
    m_Ruler.SetBehaviorFlag(true);
    Click(Core::C2DPoint(20, 15));
    EXPECT_GT(m_Events.m_Count, 0);
    // The clicks were received but had no effect: no redraw was asked for, and the curve still
    // gives 0.5 at 0.5.
    EXPECT_TRUE(m_Redraws.m_Rectangles.empty());
    EXPECT_EQ(0.5, m_Curve.GetValue().Evaluate(0.5));
}
}
}
}

/*
 * Sends pointer moves to a two-axis area and checks the values written to its two parameters,
 * together with how often each is captured and released. Most moves go through the host's mouse
 * entry in host coordinates; others go straight to the area's own mouse target in coordinates
 * relative to its corner. An edit opens with the first move that writes and closes when the
 * pointer leaves or the area is destroyed, which the counters report as "1/1".
 */
#include "Vela/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"

#include "CHostedWidgetTest.h"

#include <gtest/gtest.h>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// An area at (20, 30) over two continuous parameters from 0 to 1 at 0.3.
class CGUIParamMouseCoordinatesTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        for (Objects::CCaptureParam* param : {&m_X, &m_Y})
            SetUpParam(*param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.3);
        m_Area.GetXControl().ResetStepsCount();
        m_Area.GetYControl().ResetStepsCount();
        Add(m_Area, {20, 30});
    }
    // Moves the pointer off the area, which reaches (121, 131) at most, while the area and its
    // parameters still exist.
    void TearDown() override { Mouse().OnMouseMove(CMouseEvent({250, 250})); }

    // Takes a point relative to the area's corner and shifts it into the host: {25, 75} is sent as
    // (45, 105).
    void Move(C2DPoint point) { Mouse().OnMouseMove(CMouseEvent({20 + point.GetX(), 30 + point.GetY()})); }

    Objects::CCaptureParam m_X;
    Objects::CCaptureParam m_Y;
    CCaptureCounter m_XCaptures{m_X};
    CCaptureCounter m_YCaptures{m_Y};
    // Declared last, so it is destroyed before the parameters it refers to.
    CGUIParamMouseCoordinates m_Area{m_X, m_Y};
};

TEST_F(CGUIParamMouseCoordinatesTest, ThePointerWritesXFromTheLeftAndYFromTheBottomInOneEditPerPass)
{
    // 101 pixels make 100 intervals, so column n writes n / 100 and row n writes 1 - n / 100:
    // {100, 99} gives 1.0 and 0.01.
    m_Area.SetSize({101, 101});
    // The host tells the area of the pointer's arrival by an enter, then by moves.
    Move({50, 50});
    EXPECT_EQ(0.3, m_X.GetValue());
    struct Case
    {
        C2DPoint point;
        double x;
        double y;
    };
    Case const cases[] = {
        {{50, 50}, 0.5, 0.5},
        {{100, 99}, 1.0, 0.01},
        {{25, 75}, 0.25, 0.25},
        {{101, 50}, 0.25, 0.25}, // outside: unchanged
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.GetX() << "," << c.point.GetY());
        Move(c.point);
        EXPECT_NEAR(c.x, m_X.GetValue(), 1e-12);
        EXPECT_NEAR(c.y, m_Y.GetValue(), 1e-12);
    }
    // Three moves inside, then out: one edit, which Undo takes back whole like a knob's drag.
    EXPECT_EQ("1/1", m_XCaptures.Take());
    EXPECT_EQ("1/1", m_YCaptures.Take());
    // With a button held the host sends drags, which change nothing. Back from outside, the
    // pointer enters first.
    Move({50, 50});
    Move({50, 50});
    Mouse().OnLeftButtonDown(CMouseEvent({70, 80}, 0, kLeftButton));
    // Taken as a move, this point would be (10, 10) in the area and write 0.1 and 0.9.
    Mouse().OnMouseDrag(CMouseEvent({30, 40}, 0, kLeftButton));
    Mouse().OnLeftButtonUp(CMouseEvent({30, 40}));
    EXPECT_NEAR(0.5, m_X.GetValue(), 1e-12);
    EXPECT_NEAR(0.5, m_Y.GetValue(), 1e-12);
    // A pixel inside the area looks like one outside it: the area paints nothing there.
    EXPECT_EQ(Shown({10, 10}), Shown({70, 80}));
    // The host never finds the area on its own left and top edges; the control counts them in.
    struct Edge
    {
        C2DPoint point;
        double x;
        double y;
    };
    // The last two points lie outside and keep the values of {100, 100}; counted in, {-1, 0} would
    // have set y to 1.
    Edge const edges[] = {{{0, 0}, 0.0, 1.0}, {{100, 100}, 1.0, 0.0}, {{-1, 0}, 1.0, 0.0}, {{0, -1}, 1.0, 0.0}};
    for (Edge const& edge : edges)
    {
        SCOPED_TRACE(testing::Message() << edge.point.GetX() << "," << edge.point.GetY());
        m_Area.GetMouseTarget().OnMouseMove(CMouseEvent(edge.point));
        EXPECT_EQ(edge.x, m_X.GetValue());
        EXPECT_EQ(edge.y, m_Y.GetValue());
    }
}

TEST_F(CGUIParamMouseCoordinatesTest, AnAreaThatGoesUnderTheRestingPointerEndsItsEdit)
{
    {
        // Lives in its own block so that its destructor runs with the pointer still inside and
        // both captures open.
        CGUIParamMouseCoordinates area{m_X, m_Y};
        area.SetSize({101, 101});
        area.GetMouseTarget().OnMouseMove(CMouseEvent({50, 50}));
        EXPECT_TRUE(m_X.IsCaptured());
        EXPECT_TRUE(m_Y.IsCaptured());
    }
    EXPECT_FALSE(m_X.IsCaptured());
    EXPECT_FALSE(m_Y.IsCaptured());
    EXPECT_EQ("1/1", m_XCaptures.Take());
    EXPECT_EQ("1/1", m_YCaptures.Take());
}

TEST_F(CGUIParamMouseCoordinatesTest, AnAxisOfOnePixelOrLessIsNeverWrittenNorCaptured)
{
    struct Case
    {
        C2DSize size;
        bool x;
        bool y;
    };
    // The share n / (side - 1) has no value for a side of 1, so such an axis must stay at 0.3,
    // while the other still works.
    Case const cases[] = {
        {{1, 50}, false, true}, {{50, 1}, true, false}, {{1, 1}, false, false}, {{0, 0}, false, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size.GetWidth() << "x" << c.size.GetHeight());
        m_X.SetValue(0.3);
        m_Y.SetValue(0.3);
        m_Area.SetSize(c.size);
        m_Area.GetMouseTarget().OnMouseMove(CMouseEvent({0, 0}));
        EXPECT_EQ(c.x, m_X.IsCaptured());
        EXPECT_EQ(c.y, m_Y.IsCaptured());
        // Leaves the area, which closes the edit before the counts are taken and the next size is
        // set.
        m_Area.GetMouseTarget().OnMouseMove(CMouseEvent({-1, 0}));
        EXPECT_EQ(c.x ? 0.0 : 0.3, m_X.GetValue());
        EXPECT_EQ(c.y ? 1.0 : 0.3, m_Y.GetValue());
        EXPECT_EQ(c.x ? "1/1" : "0/0", m_XCaptures.Take());
        EXPECT_EQ(c.y ? "1/1" : "0/0", m_YCaptures.Take());
    }
}
}
}
}

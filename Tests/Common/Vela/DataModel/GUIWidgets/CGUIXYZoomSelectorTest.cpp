/*
 * Drives an x-y pad with mouse events and checks how a dragged rectangle becomes zooms and
 * offsets. The press opens a capture on the four zoom and offset parameters, the drag moves the
 * selection frame, and the release writes the new view and closes the captures. The tests read the
 * outcome from the parameters, the capture counts, the selection rectangle and the pixels the host
 * shows. The pad's controls and the parameters hold the view separately, so a test that starts
 * zoomed sets both through ZoomView.
 */
#include "Vela/DataModel/GUIWidgets/CGUIXYZoomSelector.h"

#include "CHostedWidgetTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// The colour of the selection frame; the tests find the frame by looking for it.
CRGBColor const kWhite(255, 255, 255);

// A selector of 101 by 101 at (0, 0) on continuous parameters: the coordinates from 0 to 1,
// the zooms from 1 to 100 at their default 1, the offsets from 0 to 1 at their default 0.
// Events are given in the selector's coordinates, which are the host's.
class CGUIXYZoomSelectorTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        SetUpParam(m_X, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.5);
        SetUpParam(m_Y, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.5);
        for (Objects::CCaptureParam* zoom : {&m_XZoom, &m_YZoom})
            SetUpParam(*zoom, Objects::kParamTypeReal, 1.0, 100.0, 1.0, 1.0);
        for (Objects::CCaptureParam* offset : {&m_XOffset, &m_YOffset})
            SetUpParam(*offset, Objects::kParamTypeReal, 0.0, 1.0, 0.0, 0.0);
        // The selector is a member and so is built before the parameters get their types and
        // ranges above. Its controls therefore reset their step counts here to match the
        // continuous parameters.
        for (Controls::CParamControl* control : {&m_Selector.GetXControl(), &m_Selector.GetYControl()})
            control->ResetStepsCount();
        // With 101 pixels the positions 0 to 100 stand for 0 to 1, so pixel 74 is the coordinate
        // 0.74.
        m_Selector.SetSize({101, 101});
        Add(m_Selector, {0, 0});
        // Drops what the set-up itself may have counted, so that each test starts from zero
        // captures.
        TakeCaptures();
    }
    // Moves the pointer to a point outside the pad before the selector is destroyed.
    void TearDown() override { Mouse().OnMouseMove(CMouseEvent({250, 250})); }

    // The view the pad stands for, and the parameters that hold it.
    void ZoomView(double zoom, double offset)
    {
        // Both places must get the same numbers: the controls give the view that pixels are
        // translated with, the parameters receive the result. A test that counts captures calls
        // TakeCaptures afterwards.
        for (Controls::CParamControl* control : {&m_Selector.GetXControl(), &m_Selector.GetYControl()})
        {
            control->SetZoom(zoom);
            control->SetZoomOffset(offset);
        }
        m_XZoom.SetValue(zoom);
        m_YZoom.SetValue(zoom);
        m_XOffset.SetValue(offset);
        m_YOffset.SetValue(offset);
    }
    void Press(C2DPoint point, int modifiers = 0)
    {
        // The move comes first, so that the pointer is already over the pad when the button goes
        // down, as with a real mouse.
        Mouse().OnMouseMove(CMouseEvent(point, modifiers));
        Mouse().OnLeftButtonDown(CMouseEvent(point, modifiers, kLeftButton));
    }
    void Drag(C2DPoint point) { Mouse().OnMouseDrag(CMouseEvent(point, 0, kLeftButton)); }
    void Release(C2DPoint point) { Mouse().OnLeftButtonUp(CMouseEvent(point)); }
    // The four zoom and offset captures since the last call.
    std::string TakeCaptures()
    {
        // Each part reads "begun/ended", in the order x zoom, y zoom, x offset, y offset. "1/0" is
        // an open capture and "0/1" one closed since the last call, because taking a count resets
        // it.
        return m_XZoomCaptures.Take() + " " + m_YZoomCaptures.Take() + " " + m_XOffsetCaptures.Take() + " " +
               m_YOffsetCaptures.Take();
    }
    C2DRectangle Selection() { return m_Selector.GetGraphics().GetRectangle(); }

    Objects::CCaptureParam m_X;
    Objects::CCaptureParam m_Y;
    Objects::CCaptureParam m_XZoom;
    Objects::CCaptureParam m_YZoom;
    Objects::CCaptureParam m_XOffset;
    Objects::CCaptureParam m_YOffset;
    // The counters and the selector refer to the parameters above, so they are declared after them
    // and destroyed before them.
    CCaptureCounter m_XZoomCaptures{m_XZoom};
    CCaptureCounter m_YZoomCaptures{m_YZoom};
    CCaptureCounter m_XOffsetCaptures{m_XOffset};
    CCaptureCounter m_YOffsetCaptures{m_YOffset};
    CGUIXYZoomSelector m_Selector{m_X, m_Y, m_XZoom, m_YZoom, m_XOffset, m_YOffset};
};

TEST_F(CGUIXYZoomSelectorTest, ADragZoomsIntoItsRectangleWhoseFrameShowsUntilTheRelease)
{
    Press({25, 25});
    EXPECT_EQ("1/0 1/0 1/0 1/0", TakeCaptures());
    // A press alone already selects the one pixel under the pointer.
    EXPECT_EQ(C2DRectangle(25, 25, 1, 1), Selection());
    Drag({74, 74});
    // Both end pixels belong to the selection: 25 to 74 makes 50.
    EXPECT_EQ(C2DRectangle(25, 25, 50, 50), Selection());
    // The frame: its corners white, the inside and the outside not.
    EXPECT_EQ(kWhite, Shown({25, 25}));
    EXPECT_EQ(kWhite, Shown({74, 74}));
    EXPECT_NE(kWhite, Shown({50, 50}));
    EXPECT_NE(kWhite, Shown({80, 80}));
    // The pointer's coordinates follow during the drag too.
    EXPECT_NEAR(0.74, m_X.GetValue(), 1e-12);
    // y runs upwards while pixels run downwards: 1 - 0.74 = 0.26.
    EXPECT_NEAR(0.26, m_Y.GetValue(), 1e-12);
    Release({74, 74});
    EXPECT_EQ("0/1 0/1 0/1 0/1", TakeCaptures());
    // The zoom is the pad's size over the selection's, 101 / 50 = 2.02. The selection is centred
    // on the pad, hence the offsets of 0.5.
    EXPECT_NEAR(2.02, m_XZoom.GetValue(), 1e-12);
    EXPECT_NEAR(2.02, m_YZoom.GetValue(), 1e-12);
    EXPECT_NEAR(0.5, m_XOffset.GetValue(), 1e-12);
    EXPECT_NEAR(0.5, m_YOffset.GetValue(), 1e-12);
    EXPECT_EQ(C2DSize(), Selection().GetSize());
    // No white is left anywhere on the pad: the release takes the frame away with the selection.
    EXPECT_EQ(0, CountShown({0, 0, 101, 101}, kWhite));
    EXPECT_FALSE(m_Selector.GetMouseControl().IsDragging());
}

TEST_F(CGUIXYZoomSelectorTest, TheReleaseIsClampedToWhatTheFullRangesCoverAndTheNewZoomsToTheirRanges)
{
    struct Case
    {
        char const* name;
        C2DPoint from;
        C2DPoint to;
        double xZoom;
        double yZoom;
    };
    Case const cases[] = {
        // Clamped to (100, 100): 76 by 76.
        {"past the bottom right", {25, 25}, {180, 400}, 101.0 / 76.0, 101.0 / 76.0},
        // Clamped to (0, 0); corners given backwards leave out both (C2DRectangle's rule).
        {"past the top left", {50, 60}, {-30, -5}, 101.0 / 49.0, 101.0 / 59.0},
        // 101 / 1 is beyond the zoom parameter's 100, two pixels are not a single one.
        {"one column", {40, 20}, {40, 80}, 1.0, 101.0 / 61.0},
        {"two columns", {40, 20}, {41, 80}, 50.5, 101.0 / 61.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Back to the full view for each case, as the new zoom builds on the current one.
        ZoomView(1.0, 0.0);
        Press(c.from);
        Drag(c.to);
        Release(c.to);
        EXPECT_NEAR(c.xZoom, m_XZoom.GetValue(), 1e-12);
        EXPECT_NEAR(c.yZoom, m_YZoom.GetValue(), 1e-12);
    }
    // A view zoomed twice on the start of the range: the full range begins at the left edge
    // and ends beyond the right one, at x = 200.
    ZoomView(2.0, 0.0);
    Press({60, 50});
    Release({-30, 50});
    EXPECT_NEAR(2.0 * 101.0 / 59.0, m_XZoom.GetValue(), 1e-12);
    EXPECT_EQ(2.0, m_YZoom.GetValue());
    ZoomView(2.0, 0.0);
    Press({60, 50});
    // x = 150 lies outside the pad but within the range that ends at 200, so it is not cut: 60 to
    // 150 makes 91 columns.
    Release({150, 50});
    EXPECT_NEAR(2.0 * 101.0 / 91.0, m_XZoom.GetValue(), 1e-12);
}

TEST_F(CGUIXYZoomSelectorTest, AClickWithoutADragKeepsTheZoomsAndCentresAZoomedViewOnIt)
{
    Press({25, 50});
    Release({25, 50});
    // At zoom 1 the view already covers the whole range, so there is nothing to centre and the
    // offsets stay 0.
    EXPECT_EQ(1.0, m_XZoom.GetValue());
    EXPECT_EQ(1.0, m_YZoom.GetValue());
    EXPECT_EQ(0.0, m_XOffset.GetValue());
    EXPECT_EQ(0.0, m_YOffset.GetValue());
    EXPECT_EQ("1/1 1/1 1/1 1/1", TakeCaptures());

    ZoomView(2.0, 0.5);
    TakeCaptures();
    Press({25, 50});
    Release({25, 50});
    EXPECT_EQ(2.0, m_XZoom.GetValue());
    EXPECT_EQ(2.0, m_YZoom.GetValue());
    // The full range lies at -50 to 150. The clicked pixel's middle, 25.5, is 75.5 from its start;
    // half a view of 50 less leaves 25.5 of the 100 pixels the view can move, 0.255. Upwards, 150
    // - 50.5 - 50 = 49.5 gives 0.495.
    EXPECT_NEAR(0.255, m_XOffset.GetValue(), 1e-12);
    EXPECT_NEAR(0.495, m_YOffset.GetValue(), 1e-12);
}

TEST_F(CGUIXYZoomSelectorTest, TheResetKeyAndTheRightClickRestoreTheDefaultsInOneCapture)
{
    struct Case
    {
        char const* name;
        int resetModifier;
        int modifiers;
    };
    // The first constant tells the control which key resets, the second is the modifier carried by
    // the mouse event; they have to name the same key.
    Case const cases[] = {{"Option", kModifierOption, kOption}, {"Control", kModifierControl, kControl}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZoomView(2.0, 0.5);
        TakeCaptures();
        m_Selector.GetMouseControl().SetResetModifierKey(c.resetModifier);
        Press({25, 50}, c.modifiers);
        EXPECT_FALSE(m_Selector.GetMouseControl().IsDragging());
        EXPECT_EQ(C2DSize(), Selection().GetSize());
        // The press does the whole reset, opening and closing each capture at once, and leaves no
        // drag behind.
        EXPECT_EQ("1/1 1/1 1/1 1/1", TakeCaptures());
        // The gesture is already over, so this drag and release must neither select nor write, nor
        // open another capture.
        Drag({60, 60});
        Release({60, 60});
        EXPECT_EQ(1.0, m_XZoom.GetValue());
        EXPECT_EQ(1.0, m_YZoom.GetValue());
        EXPECT_EQ(0.0, m_XOffset.GetValue());
        EXPECT_EQ(0.0, m_YOffset.GetValue());
        EXPECT_EQ("0/0 0/0 0/0 0/0", TakeCaptures());
    }
    ZoomView(2.0, 0.5);
    TakeCaptures();
    Mouse().OnRightButtonDown(CMouseEvent({25, 50}, 0, kRightButton));
    // The right button splits the reset: the press only opens the captures and the values change
    // on the release.
    EXPECT_EQ("1/0 1/0 1/0 1/0", TakeCaptures());
    EXPECT_EQ(2.0, m_XZoom.GetValue());
    Mouse().OnRightButtonUp(CMouseEvent({25, 50}));
    EXPECT_EQ("0/1 0/1 0/1 0/1", TakeCaptures());
    EXPECT_EQ(1.0, m_XZoom.GetValue());
    EXPECT_EQ(0.0, m_YOffset.GetValue());
}

TEST_F(CGUIXYZoomSelectorTest, APadOfOnePixelWritesNothingButStillEndsTheGesture)
{
    // The tests above scale by the size less one, and that is 0 for a width of 1, so a position
    // across the pad has no meaning.
    m_Selector.SetSize({1, 101});
    ZoomView(2.0, 0.5);
    TakeCaptures();
    // The host finds no pad that narrow: the events go to it straight.
    GUI::IMouseTarget& pad = m_Selector.GetMouseTarget();
    pad.OnLeftButtonDown(CMouseEvent({0, 20}, 0, kLeftButton));
    pad.OnMouseDrag(CMouseEvent({0, 60}, 0, kLeftButton));
    pad.OnLeftButtonUp(CMouseEvent({0, 60}));
    EXPECT_EQ(2.0, m_XZoom.GetValue());
    // y is left alone as well, although the drag covers 41 of its 101 rows: one axis without
    // extent stops the writing for both.
    EXPECT_EQ(2.0, m_YZoom.GetValue());
    EXPECT_EQ(0.5, m_YOffset.GetValue());
    // The captures are still balanced, so the parameters are not left in an open gesture.
    EXPECT_EQ("1/1 1/1 1/1 1/1", TakeCaptures());
    EXPECT_EQ(C2DSize(), Selection().GetSize());
}
}
}
}

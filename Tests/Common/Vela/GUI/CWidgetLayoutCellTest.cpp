/*
 * Checks the layout cell that stands for a widget in a layout tree. The cell sizes and places its
 * widget and arranges its own children through an inner group laid over the widget's client area.
 * The tests build small trees from stack objects, run Layout or Relayout, and then compare both
 * the cell and the widget with positions worked out by hand. Changes to a cell generally reach the
 * widgets only with the next layout pass, so the order of setter and layout matters.
 */
#include "Vela/GUI/CWidgetLayoutCell.h"

#include "LightWidgetTestObjects.h"
#include "MacOSX/CTestGraphicsWidget.h"
#include "MacOSX/CocoaTestObjects.h"
#include "Support/LayoutLeafCell.h"
#include "Vela/GUI/CLightWidgetAdapter.h"

#include <gtest/gtest.h>

#include <functional>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::Layout::CGroupLayoutCell;
using Vela::Layout::CLayoutOptions;
using Vela::Layout::Testing::CLeafCell;

// A widget without a view whose client area lies inside a frame 2 pixels wide.
class CFramedWidget : public CTestGraphicsWidget
{
public:
    explicit CFramedWidget(C2DSize const& size) { SetSize(size); }

    // A widget of 100 by 50 gets the client area (2, 2, 96, 46). The offset and the loss of 4 in
    // each direction let the tests tell client coordinates from widget coordinates.
    C2DRectangle GetClientRect() const override
    {
        C2DSize const size = GetSize();
        return {2, 2, size.GetWidth() - 4, size.GetHeight() - 4};
    }
};

using CWidgetLayoutCellTest = CCocoaTest;

// A light-widget host whose view can go straight into a native view.
class CTestHost : public CLightWidgetAdapter
{
public:
    using CLightWidgetAdapter::CLightWidgetAdapter;
    using CWidget::CreatePlainViewInNativeParent;
};

TEST_F(CWidgetLayoutCellTest, AnAutomaticCellAddsTheWidgetsFrameToItsChildrenAndPlacesThemInTheClientArea)
{
    CLeafCell leaf({40, 20});
    CFramedWidget widget({100, 50});
    CWidgetLayoutCell cell(widget, 0, 0, 0, Vela::Layout::kLayoutVertical);
    cell.AddChild(&leaf, CLayoutOptions(), 0);
    // With both directions automatic, the 100 by 50 the widget came with is given up for what the
    // children need.
    cell.SetAutoWidth(true);
    cell.SetAutoHeight(true);
    cell.Layout({0, 0});
    // The children measure 40 by 20 at the client origin (2, 2): 42 by 22, and the frame's
    // right and bottom 2 pixels.
    EXPECT_EQ(C2DSize(44, 24), cell.GetSize());
    EXPECT_EQ(C2DSize(44, 24), widget.GetSize());
    EXPECT_EQ(C2DPoint(2, 2), leaf.GetAbsolute());
    // Measuring again adds no second frame.
    cell.UpdateSize();
    // The widget is now 44 by 24 itself. If the frame were added to that size instead of to the
    // children's, the result would grow to 48 by 28.
    cell.Relayout();
    EXPECT_EQ(C2DSize(44, 24), cell.GetSize());
    EXPECT_EQ(C2DPoint(2, 2), leaf.GetAbsolute());
}

TEST_F(CWidgetLayoutCellTest, AFixedCellKeepsTheWidgetsSizeOrTheGivenOneAndNeverSizesItBelowZero)
{
    CLeafCell leaf({40, 20});
    CFramedWidget widget({100, 50});
    CWidgetLayoutCell cell(widget, 0, 0, 0, Vela::Layout::kLayoutVertical);
    cell.AddChild(&leaf, CLayoutOptions(), 0);
    // Without automatic sizing the 40 by 20 leaf has no say, and the widget keeps its 100 by 50.
    cell.Layout({7, 9});
    EXPECT_EQ(C2DSize(100, 50), cell.GetSize());
    EXPECT_EQ(C2DPoint(7, 9), widget.GetPosition());
    cell.SetFixedGroupSize({80, 30});
    cell.Layout({0, 0});
    EXPECT_EQ(C2DSize(80, 30), widget.GetSize());
    // As a parent's flex shrink leaves it.
    cell.SetSize({60, -5});
    // Arranging passes the cell's size on to the widget. The width of 60 is taken as it is, while
    // the height of -5 becomes 0.
    cell.ArrangeChildren({0, 0}, {0, 0});
    EXPECT_EQ(C2DSize(60, 0), widget.GetSize());
}

TEST_F(CWidgetLayoutCellTest, AHiddenGroupHidesEveryWidgetBelowItWhateverTheirWish)
{
    CGroupLayoutCell root(C2DSize(200, 200), 0, 0, 0, Vela::Layout::kLayoutVertical);
    CGroupLayoutCell group(C2DSize(200, 200), 0, 0, 0, Vela::Layout::kLayoutVertical);
    CFramedWidget outer({100, 50});
    CFramedWidget inner({20, 10});
    CWidgetLayoutCell outerCell(outer, 0, 0, 0, Vela::Layout::kLayoutVertical);
    CWidgetLayoutCell innerCell(inner, 0, 0, 0, Vela::Layout::kLayoutVertical);
    root.AddChild(&group, CLayoutOptions(), 0);
    group.AddChild(&outerCell, CLayoutOptions(), 0);
    outerCell.AddChild(&innerCell, CLayoutOptions(), 0);
    root.Layout({0, 0});
    EXPECT_TRUE(outer.IsShown());
    EXPECT_TRUE(inner.IsShown());

    // Setting the flag is followed by a layout, which carries it down through the outer cell to
    // the inner one.
    group.SetDisplayed(false);
    root.Layout({0, 0});
    EXPECT_FALSE(outer.IsShown());
    EXPECT_FALSE(inner.IsShown());
    // Asking for the widget to be visible must not override the hidden group above it.
    innerCell.SetWidgetVisible(true);
    EXPECT_FALSE(inner.IsShown());

    group.SetDisplayed(true);
    // The widget's own wish is kept apart from the group's state, so showing the group again
    // brings back the outer widget but not this one.
    innerCell.SetWidgetVisible(false);
    root.Layout({0, 0});
    EXPECT_TRUE(outer.IsShown());
    EXPECT_FALSE(inner.IsShown());
    EXPECT_FALSE(innerCell.IsWidgetVisible());
    // With all groups above displayed, the wish takes effect at once, without another layout.
    innerCell.SetWidgetVisible(true);
    EXPECT_TRUE(inner.IsShown());
    // The cells are locals that are destroyed innermost first, so the root lets go of its child
    // while that child still exists.
    root.RemoveAllChildren();
}

TEST_F(CWidgetLayoutCellTest, GroupSettersChangeTheCellWhileTheChildrenKeepTheInnerGroupsArrangement)
{
    CLeafCell first({10, 10});
    CLeafCell second({10, 10});
    CFramedWidget widget({100, 50});
    // Horizontal margin 3, vertical margin 4 and spacing 5. The first leaf starts at 2 + 3 = 5 and
    // the second at 5 + 10 + 5 = 20. Vertically, 46 - 2 * 4 leaves 38, and centring a height of 10
    // in it gives 2 + 4 + 14 = 20.
    CWidgetLayoutCell cell(widget, 3, 4, 5, Vela::Layout::kLayoutHorizontal);
    cell.AddChild(&first, CLayoutOptions(), 0);
    cell.AddChild(&second, CLayoutOptions(), 0);
    cell.Layout({0, 0});
    // The inner group's margins and spacing from the client origin (2, 2); centred across the
    // inner group, which takes the client size, 96 by 46.
    ASSERT_EQ(C2DPoint(5, 20), first.GetAbsolute());
    ASSERT_EQ(C2DPoint(20, 20), second.GetAbsolute());
    struct Case
    {
        char const* name;
        std::function<void()> change;
    };
    // The changes are not undone between cases, so each check is made with the earlier changes
    // still in place.
    Case const cases[] = {
        {"margins", [&] { cell.SetHMargin(9), cell.SetVMargin(9); }},
        {"spacing", [&] { cell.SetSpacing(20); }},
        {"layout type", [&] { cell.SetLayoutType(Vela::Layout::kLayoutStack); }},
        {"reflow", [&] { cell.SetReflow(true); }},
        {"alignment of the cell", [&] { cell.SetHAlign(2), cell.SetVAlign(2); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.change();
        cell.Relayout();
        EXPECT_EQ(C2DPoint(5, 20), first.GetAbsolute());
        EXPECT_EQ(C2DPoint(20, 20), second.GetAbsolute());
    }
    // The internal alignment is the inner group's: the run, 31 wide with its margins, moves to
    // the client area's right.
    cell.SetInternalAlignment(2, 0);
    cell.Relayout();
    // The run is 3 + 10 + 5 + 10 + 3 = 31 wide. Flush right in a client area 96 wide that starts
    // at 2, its first leaf lands at 70.
    EXPECT_EQ(C2DPoint(2 + 96 - 31 + 3, 20), first.GetAbsolute());
    // Emptied through the inner group; a destroyed child is deleted when owned.
    cell.RemoveAllChildren();
    // Made with new because the last argument of AddChild hands it over to the cell. DestroyChild
    // deletes it, so the pointer must not be used afterwards.
    auto* const owned = new CLeafCell({5, 5});
    cell.AddChild(owned, CLayoutOptions(), 1);
    cell.DestroyChild(owned);
    cell.Relayout();
    // The size is fixed, so a cell without children still keeps it.
    EXPECT_EQ(C2DSize(100, 50), cell.GetSize());
}

TEST_F(CWidgetLayoutCellTest, AWidgetInsideALightWidgetLiesWhereThatLightWidgetLiesInItsHost)
{
    CTestWindow window(MakeRect(100, 100, 300, 300));
    CTestLightWidget root({0, 0, 200, 150});
    CTestLightWidget lightParent({10, 5, 100, 100});
    root.AddChild(&lightParent, false);
    CTestHost host(root, false);
    host.SetPosition({40, 25});
    ASSERT_TRUE(host.CreatePlainViewInNativeParent(window.GetContentView()));
    CTestGraphicsWidget widget;
    widget.SetSize({20, 10});
    ASSERT_TRUE(widget.CreateInLightWidget(lightParent));
    // Although created in a light widget, the widget has the host as its parent, because the light
    // widget has no native view of its own.
    ASSERT_EQ(&host, widget.GetParent());
    CWidgetLayoutCell cell(widget, 0, 0, 0, Vela::Layout::kLayoutVertical);
    cell.SetReferenceWidget(&host);
    // With the host as reference its position is added to the layout origin: 40 + 30 = 70 and 25 +
    // 20 = 45.
    cell.Layout({30, 20});
    // The host's place in the window, which the widget's view inside the host must not add.
    EXPECT_EQ(C2DPoint(70, 45), widget.GetPosition());
    cell.SetReferenceLightWidget(&lightParent);
    cell.Layout({30, 20});
    // The light widget's place in the host now counts instead: 10 + 30 = 40 and 5 + 20 = 25. That
    // this equals the host's own position is a coincidence of the numbers.
    EXPECT_EQ(C2DPoint(40, 25), widget.GetPosition());
    // Clearing the light reference brings back the host set as reference before, so the first
    // result returns.
    cell.SetReferenceLightWidget(nullptr);
    cell.Layout({30, 20});
    EXPECT_EQ(C2DPoint(70, 45), widget.GetPosition());
    root.RemoveAllChildren();
}
}
}
}

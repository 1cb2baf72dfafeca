/*
 * Checks that a tree of layout cells moves, sizes, shows and hides the light widgets tied to it.
 * The cells are nested like the widgets, panel in root and knob in panel, because a cell gives its
 * widget a position relative to the parent widget. One explicit Layout places everything first;
 * after layout is switched on, changes to a cell are expected at the widget directly.
 */
#include "Vela/GUI/CLightWidgetLayoutCell.h"

#include "LightWidgetTestObjects.h"

#include <gtest/gtest.h>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::Layout::CGroupLayoutCell;
using Vela::Layout::CLayoutOptions;

using CLightWidgetLayoutCellTest = CLightWidgetTestBase;

TEST_F(CLightWidgetLayoutCellTest, TheCellPlacesAndSizesItsWidgetAndLaysTheChildrenOutInItsCoordinates)
{
    CTestLightWidget root({0, 0, 200, 200});
    CTestLightWidget panel({0, 0, 100, 60});
    CTestLightWidget knob({0, 0, 20, 10});
    Host(root);
    root.AddChild(&panel, false);
    panel.AddChild(&knob, false);
    CGroupLayoutCell top(C2DSize(200, 200), 10, 20, 0, Vela::Layout::kLayoutVertical);
    CLightWidgetLayoutCell panelCell(panel, 5, 6, 0, Vela::Layout::kLayoutVertical);
    CLightWidgetLayoutCell knobCell(knob, 0, 0, 0, Vela::Layout::kLayoutVertical);
    // Aligned to the left and top, a child starts exactly at its group's margins: the panel at
    // (10, 20), the knob at (5, 6) within the panel rather than at (15, 26).
    CLayoutOptions leftTop;
    leftTop.SetHAlign(0);
    leftTop.SetVAlign(0);
    top.AddChild(&panelCell, leftTop, 0);
    panelCell.AddChild(&knobCell, leftTop, 0);
    top.Layout({0, 0});
    EXPECT_EQ(C2DPoint(10, 20), panel.GetPosition());
    EXPECT_EQ(C2DSize(100, 60), panel.GetSize());
    EXPECT_EQ(C2DPoint(5, 6), knob.GetPosition());
    EXPECT_EQ(C2DSize(20, 10), knob.GetSize());

    // With layout on, a given size reaches the drawer at once; one below zero as 0.
    top.SetLayoutActive(true);
    panelCell.SetFixedGroupSize({80, 40});
    EXPECT_EQ(C2DSize(80, 40), panel.GetSize());
    panelCell.SetSize({-3, 30});
    panelCell.ArrangeChildren({1, 2}, {1, 2});
    EXPECT_EQ(C2DSize(0, 30), panel.GetSize());
    EXPECT_EQ(C2DPoint(1, 2), panel.GetPosition());

    // Hidden with its group, and by its own wish.
    panelCell.SetDisplayed(false);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(knob.IsShown());
    panelCell.SetDisplayed(true);
    knobCell.SetWidgetVisible(false);
    EXPECT_TRUE(panel.IsShown());
    EXPECT_FALSE(knob.IsShown());
    EXPECT_FALSE(knobCell.IsWidgetVisible());
    // Cells and widgets are borrowed locals, so the links are undone before they go out of scope.
    top.RemoveAllChildren();
    root.RemoveAllChildren();
}
}
}
}

/*
 * Checks how a light widget's place is turned into host and screen coordinates by adding up
 * positions through its parents. Without a host, screen conversion changes nothing. Children are
 * removed at the end of each test, while the local widgets still exist.
 */
#include "Vela/GUI/LightWidgetGeometry.h"

#include "LightWidgetTestObjects.h"

#include <gtest/gtest.h>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using LightWidgetGeometryTest = CLightWidgetTestBase;

TEST_F(LightWidgetGeometryTest, TheVisibleRectangleIsWhatEveryAncestorLetsShowInHostCoordinates)
{
    CTestLightWidget root({0, 0, 200, 200});
    CTestLightWidget parent({5, 5, 30, 30});
    CTestLightWidget widget({10, 10, 50, 50});
    root.AddChild(&parent, false);
    parent.AddChild(&widget, false);
    // The parent covers 5 to 35 and the widget starts at 5 + 10 = 15, so 20 of its 50 pixels show.
    EXPECT_EQ(C2DRectangle(15, 15, 20, 20), GetLightWidgetVisibleRect(widget));
    // The root moves everything by its own position in the host.
    root.SetPosition({100, 0});
    EXPECT_EQ(C2DRectangle(115, 15, 20, 20), GetLightWidgetVisibleRect(widget));
    root.SetPosition({0, 0});
    root.m_Drawer.SetSize({20, 20});
    // The root now ends at 20, inside the parent's 35, which leaves 20 - 15 = 5.
    EXPECT_EQ(C2DRectangle(15, 15, 5, 5), GetLightWidgetVisibleRect(widget));
    root.RemoveAllChildren();
    parent.RemoveAllChildren();
}

TEST_F(LightWidgetGeometryTest, ScreenPointsGoThroughTheHostsViewOrStayWithoutAHost)
{
    CTestLightWidget root({0, 0, 200, 200});
    CTestLightWidget widget({10, 20, 50, 50});
    root.AddChild(&widget, false);
    C2DPoint point(3, 4);
    LightWidgetToScreen(widget, point);
    EXPECT_EQ(C2DPoint(3, 4), point);
    EXPECT_EQ(C2DPoint(0, 0), GetLightWidgetScreenPosition(widget));

    Host(root);
    C2DPoint const host = m_Host.GetScreenPosition();
    LightWidgetToScreen(widget, point);
    EXPECT_EQ(C2DPoint(host.GetX() + 13, host.GetY() + 24), point);
    EXPECT_EQ(C2DPoint(host.GetX() + 10, host.GetY() + 20), GetLightWidgetScreenPosition(widget));
    root.RemoveAllChildren();
}
}
}
}

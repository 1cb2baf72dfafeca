#include "ToolTipTestObjects.h"

// Xlib after the framework's headers.
#include "X11PanelTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// An editor open in the test host's parent window with a panel of 400 by 300 whose tooltip
// rectangle covers it all; the user's pointer comes through XTEST.
class X11ToolTipTest : public X11PanelTest
{
protected:
    void SetUp() override
    {
        X11PanelTest::SetUp();
        if (!IsReady())
            return;
        m_Owner = CreateOwner(m_Probe);
        m_Probe.m_Text = "Rate: 0.40 Hz";
        Send<std::int64_t>(m_Panel, Sel("addToolTipRect:owner:userData:"), MakeRect(0, 0, 400, 300), m_Owner,
                           static_cast<void*>(nullptr));
        ASSERT_TRUE(RunUntilTrue([this] { return m_Host->GetChildren(m_Host->GetParent()).size() == 1; }));
    }

    void TearDown() override
    {
        X11PanelTest::TearDown();
        ReleaseObject(m_Owner);
    }

    // The shown override-redirect windows of the tooltip type.
    std::vector<Window> GetToolTipWindows() const
    {
        Atom const type = m_Host->GetAtom("_NET_WM_WINDOW_TYPE_TOOLTIP");
        std::vector<Window> found;
        for (Window window : m_Host->GetChildren(DefaultRootWindow(m_Display)))
        {
            XWindowAttributes const attributes = m_Host->GetAttributes(window);
            std::vector<unsigned long> const types = m_Host->GetProperty(window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
            if (attributes.override_redirect && attributes.map_state == IsViewable && types.size() == 1 &&
                types[0] == type)
                found.push_back(window);
        }
        return found;
    }

    OwnerProbe m_Probe;
    Object* m_Owner = nullptr;
};

TEST_F(X11ToolTipTest, ATooltipWindowShowsNearTheRestingPointerAndGoesOnAClick)
{
    if (!IsReady())
        return;
    int const pointerX = kParentLeft + 60;
    int const pointerY = kParentTop + 80;
    for (int const x : {pointerX - 10, pointerX})
        MovePointer(x, pointerY);
    // Nothing before the delay.
    RunPasses(2);
    EXPECT_TRUE(GetToolTipWindows().empty());
    Window tip = None;
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            std::vector<Window> const tips = GetToolTipWindows();
            tip = tips.size() == 1 ? tips[0] : None;
            return tip != None && (m_Host->ReadPixel(tip, 3, 3) & 0xFFFF00U) == 0xFFFF00U;
        }));
    EXPECT_EQ(1, m_Probe.m_Asks);
    XWindowAttributes const attributes = m_Host->GetAttributes(tip);
    // Below and right of the pointer, close to it.
    EXPECT_GT(attributes.x, pointerX);
    EXPECT_LT(attributes.x, pointerX + 30);
    EXPECT_GT(attributes.y, pointerY);
    EXPECT_LT(attributes.y, pointerY + 40);
    // A grey border around a pale yellow ground, and dark text on it.
    EXPECT_EQ(0x737373U, m_Host->ReadPixel(tip, 0, 0));
    std::uint32_t const ground = m_Host->ReadPixel(tip, 3, 3);
    EXPECT_EQ(0xFFFF00U, ground & 0xFFFF00U);
    EXPECT_NEAR(219, static_cast<int>(ground & 0xFFU), 2);
    int dark = 0;
    for (int y = 0; y < attributes.height; ++y)
    {
        for (int x = 0; x < attributes.width; ++x)
            dark += (m_Host->ReadPixel(tip, x, y) & 0xFFU) < 0x60U ? 1 : 0;
    }
    EXPECT_GT(dark, 20);
    EXPECT_TRUE(m_Host->WritePicture(tip, testing::TempDir() + "x11-tooltip.png"));

    Click();
    EXPECT_TRUE(RunUntilTrue([this] { return GetToolTipWindows().empty(); }));
}
}
}
}

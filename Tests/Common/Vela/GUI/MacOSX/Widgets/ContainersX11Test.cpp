#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/ScrollView.h"
#include "Platform/Cocoa/TabView.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/Widgets/CScrollablePane.h"
#include "Vela/GUI/MacOSX/Widgets/CTabWidget.h"
#include "Vela/Graphics/CRGBColor.h"
#include "WidgetsTestObjects.h"

// Last: Xlib's macros would rename the framework's names.
#include "../X11WidgetsTest.h"

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::GUI::Widgets::CScrollablePane;
using Vela::GUI::Widgets::CTabWidget;

std::uint32_t Grey(int level)
{
    auto const channel = static_cast<std::uint32_t>(level);
    return (channel << 16U) | (channel << 8U) | channel;
}

// The tab widget lies at (10, 10) in the editor; its content area starts 1 right and 24 down.
int constexpr kPageLeft = 10 + 1;
int constexpr kPageTop = 10 + 24;

// An editor open in the test host's parent window: a tab widget whose first page scrolls a
// document of bands 20 rows high (red, green, red...) with a yellow mark in its top left, and
// whose second page is blue. The user's input comes through XTEST.
class ContainersX11Test : public X11WidgetsTest
{
protected:
    void SetUp() override
    {
        X11EditorTest::SetUp();
        if (!IsReady())
            return;
        m_Editor.SetSize({400, 300});
        ASSERT_TRUE(m_Editor.CreatePlainViewInNativeParent(m_HostView));
        m_Tabs.SetPosition({10, 10});
        m_Tabs.SetSize({380, 280});
        ASSERT_TRUE(m_Tabs.CreateInWidget(m_Editor));

        for (int band = 0; band < 20; ++band)
            m_Bands.m_Fills.push_back(
                {{0, band * 20, 260, 20}, band % 2 == 0 ? CRGBColor(255, 0, 0) : CRGBColor(0, 255, 0)});
        m_Bands.m_Fills.push_back({{5, 5, 30, 10}, CRGBColor(255, 255, 0)});
        m_Bands.SetSize({260, 400});
        m_Pane.SetSize({300, 200});
        m_Pane.SetVerticalLineScroll(20);
        m_Tabs.AddTab(m_Pane, "Scrolling page");
        m_Pane.SetHasVerticalScroller(true);
        m_Document.SetSize({260, 400});
        ASSERT_TRUE(m_Document.CreateInWidget(m_Pane));
        m_Pane.SetContent(&m_Document, false);

        m_Plain.m_Fills = {{{0, 0, 200, 100}, CRGBColor(0, 0, 255)}};
        m_Plain.SetSize({200, 100});
        m_Page.SetSize({200, 100});
        m_Tabs.AddTab(m_Page, "Plain page");
    }

    void TearDown() override
    {
        if (m_Window != nullptr)
        {
            m_Pane.SetContent(nullptr, false);
            m_Tabs.RemoveAllTabs();
        }
        X11EditorTest::TearDown();
    }

    CTestGraphics m_Bands;
    CTestGraphics m_Plain;
    CPlainWidget m_Editor;
    CTabWidget m_Tabs;
    CScrollablePane m_Pane;
    CPlainWidget m_Document{&m_Bands};
    CPlainWidget m_Page{&m_Plain};
};

TEST_F(ContainersX11Test, AScrolledPageAndATabSwitchShowOnTheDisplay)
{
    if (!IsReady())
        return;
    int const scrollerX = kPageLeft + 300 - 7;
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(kPageLeft + 10, kPageTop + 10) == kYellow; }));
    ExpectParentPixels({
        {kPageLeft, kPageTop, kRed},
        {kPageLeft + 259, kPageTop + 19, kRed},
        {kPageLeft, kPageTop + 20, kGreen},
        {kPageLeft + 260, kPageTop + 10, Grey(Platform::Cocoa::kTabContentGrey)},
        // The thumb, half the track for half the document, at its top.
        {scrollerX, kPageTop + 5, Grey(Platform::Cocoa::kScrollerThumbGrey)},
        {scrollerX, kPageTop + 150, Grey(Platform::Cocoa::kScrollerTrackGrey)},
        {kPageLeft + 300 - 15, kPageTop + 150, Grey(Platform::Cocoa::kScrollerEdgeGrey)},
        // The tab view's edge and the unselected second label's corner.
        {10, 100, Grey(Platform::Cocoa::kTabEdgeGrey)},
    });

    // One wheel notch down over the page's document scrolls it by one band.
    MovePointerInParent(kPageLeft + 100, kPageTop + 100);
    Click(5);
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(kPageLeft + 100, kPageTop) == kGreen; }));
    ExpectParentPixels({
        {kPageLeft + 10, kPageTop, kGreen},
        {kPageLeft + 10, kPageTop + 19, kGreen},
        {kPageLeft + 10, kPageTop + 20, kRed},
        {scrollerX, kPageTop + 199, Grey(Platform::Cocoa::kScrollerTrackGrey)},
    });
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-scroll-pane.png"));

    // A click on the second label shows the plain page in place of the scrolling one.
    Rect const label = Platform::Cocoa::GetTabLabelRect(m_Tabs.GetNativeView(), 1);
    MovePointerInParent(10 + int(label.m_Origin.m_X + label.m_Size.m_Width / 2), 10 + 12);
    Click(1);
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(kPageLeft, kPageTop) == kBlue; }));
    EXPECT_EQ(1, m_Tabs.GetSelectedTab());
    ExpectParentPixels({
        {kPageLeft + 199, kPageTop + 99, kBlue},
        {kPageLeft + 200, kPageTop + 10, Grey(Platform::Cocoa::kTabContentGrey)},
        {scrollerX, kPageTop + 5, Grey(Platform::Cocoa::kTabContentGrey)},
        // Inside the focus ring that the clicked row of tabs shows along the label's edge.
        {10 + int(label.m_Origin.m_X) + 5, 10 + 8, Grey(Platform::Cocoa::kTabContentGrey)},
    });
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-tab-widget.png"));
}
}
}
}

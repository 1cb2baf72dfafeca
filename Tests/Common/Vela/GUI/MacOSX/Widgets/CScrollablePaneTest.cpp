/*
 * Checks the scrolling pane by inspecting its native scroll view, sending wheel input and
 * comparing drawn pixels. Content is a plain widget created inside the pane and then handed over
 * with SetContent, whose second argument decides whether the pane deletes it. Test graphics with a
 * red band above blue make it visible which rows of the content are showing. The fixture only sets
 * the pane's position and size, so a test creates the view itself, after any settings it wants
 * applied at creation.
 */
#include "Vela/GUI/MacOSX/Widgets/CScrollablePane.h"

#include "Platform/Cocoa/ScrollView.h"
#include "Vela/GUI/MacOSX/OSXFlippedViews.h"
#include "Vela/Graphics/CRGBColor.h"
#include "WidgetsTestObjects.h"

#include <gtest/gtest.h>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;
using Vela::GUI::Widgets::CScrollablePane;

// Colours are laid out as alpha, red, green, blue from the top byte down, matching the opaque red
// and blue given to the graphics.
std::uint32_t constexpr kRed = 0xFFFF0000U;
std::uint32_t constexpr kBlue = 0xFF0000FFU;
// What a root shows where no view draws: the window background.
std::uint32_t constexpr kBackground = 0xFFECECECU;

// A pane of 100 by 100 at (20, 30) in the parent widget, and content graphics red in their top
// 20 rows and blue below.
class CScrollablePaneTest : public CWidgetsTest
{
protected:
    void SetUp() override
    {
        CWidgetsTest::SetUp();
        m_Pane.SetPosition({20, 30});
        m_Pane.SetSize({100, 100});
        // The bands add up to 20 + 280 = 300 rows, the height of the tallest content used here.
        m_Graphics.m_Fills = {{{0, 0, 80, 20}, Vela::Graphics::CRGBColor(255, 0, 0)},
                              {{0, 20, 80, 280}, Vela::Graphics::CRGBColor(0, 0, 255)}};
    }

    // A content widget of those sizes over the test graphics, made inside the pane.
    void CreateContent(CPlainWidget& content, int width, int height)
    {
        // Graphics and widget get the same size. The pane must already have its view, since the
        // content is created inside it.
        m_Graphics.SetSize({width, height});
        content.SetSize({width, height});
        ASSERT_TRUE(content.CreateInWidget(m_Pane));
    }

    Object* GetScrollView() const { return m_Pane.GetNativeView(); }
    Object* GetClipView() const { return SendTo<Object*>(GetScrollView(), "contentView"); }
    // The top edge of the visible part, in the document's coordinates: 0 when unscrolled and
    // growing as the content moves up.
    double GetOffset() const { return SendTo<Rect>(GetScrollView(), "documentVisibleRect").m_Origin.m_Y; }

    CTestGraphics m_Graphics;
    CScrollablePane m_Pane;
};

TEST_F(CScrollablePaneTest, StepsSetBeforeCreationApplyToAScrollViewWithAFlippedClipViewAndAutoHiding)
{
    m_Pane.SetVerticalLineScroll(20);
    m_Pane.SetHorizontalLineScroll(7);
    ASSERT_TRUE(m_Pane.CreateInWidget(m_Parent));
    EXPECT_EQ(20.0, SendTo<double>(GetScrollView(), "verticalLineScroll"));
    EXPECT_EQ(7.0, SendTo<double>(GetScrollView(), "horizontalLineScroll"));
    EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(GetScrollView(), "autohidesScrollers"));
    // The pane enables no scroller itself.
    EXPECT_EQ(Platform::ObjC::kNo, SendTo<Platform::ObjC::Bool>(GetScrollView(), "hasVerticalScroller"));
    EXPECT_EQ(Platform::ObjC::kNo, SendTo<Platform::ObjC::Bool>(GetScrollView(), "hasHorizontalScroller"));
    EXPECT_EQ(OSXGUIUtils::GetFlippedViewClass(Platform::Cocoa::GetAppKitClass("NSClipView")),
              Platform::ObjC::GetObjectClass(GetClipView()));
    // With no scroller taking space, the clip view fills the pane's full height of 100.
    EXPECT_EQ(100.0, SendTo<Rect>(GetClipView(), "frame").m_Size.m_Height);
    m_Pane.SetVerticalLineScroll(30);
    EXPECT_EQ(30.0, SendTo<double>(GetScrollView(), "verticalLineScroll"));
}

TEST_F(CScrollablePaneTest, AVerticalScrollerShowsOnlyForContentTallerThanThePane)
{
    struct Case
    {
        int height;
        bool shown;
    };
    // The pane is 100 high, so 300 rows overflow it and 80 do not.
    Case const cases[] = {{300, true}, {80, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.height);
        CScrollablePane pane;
        pane.SetSize({100, 100});
        ASSERT_TRUE(pane.CreateInWidget(m_Parent));
        pane.SetHasVerticalScroller(true);
        CPlainWidget content(&m_Graphics);
        content.SetSize({80, c.height});
        ASSERT_TRUE(content.CreateInWidget(pane));
        pane.SetContent(&content, false);
        // A visible scroller takes its width from the content area; a hidden one leaves the full
        // 100.
        EXPECT_EQ(c.shown ? 100.0 - Platform::Cocoa::kScrollerWidth : 100.0,
                  SendTo<Platform::ObjC::Size>(pane.GetNativeView(), "contentSize").m_Width);
        Display();
        // Column 93 lies to the right of the content's 80 columns, so it shows either the scroller
        // or the bare background, never the content.
        std::uint32_t const scroller = Pixel(100 - 7, 5);
        EXPECT_EQ(c.shown, scroller != kBackground);
        // The content is declared after the pane and is destroyed first, so the pane lets go of it
        // while it still exists.
        pane.SetContent(nullptr, false);
    }
}

TEST_F(CScrollablePaneTest, ContentSmallerThanThePaneStartsAtThePanesTopLeft)
{
    ASSERT_TRUE(m_Pane.CreateInWidget(m_Parent));
    CPlainWidget content(&m_Graphics);
    CreateContent(content, 60, 50);
    m_Pane.SetContent(&content, false);
    EXPECT_EQ(content.GetNativeView(), SendTo<Object*>(GetScrollView(), "documentView"));
    Display();
    // Content of 60 by 50 at (20, 30) covers columns 20 to 79 and rows 30 to 79, red up to row 49.
    // The last two points lie one pixel beyond it. In an unflipped clip view it would sit at the
    // pane's bottom instead, from row 80.
    ExpectPixels(*m_Surface, {{20, 30, kRed},
                              {79, 49, kRed},
                              {79, 50, kBlue},
                              {79, 79, kBlue},
                              {80, 30, kBackground},
                              {20, 80, kBackground}});
}

TEST_F(CScrollablePaneTest, WheelNotchesScrollTheContentByTheVerticalStepUpToItsEnd)
{
    m_Pane.SetVerticalLineScroll(20);
    ASSERT_TRUE(m_Pane.CreateInWidget(m_Parent));
    m_Pane.SetHasVerticalScroller(true);
    CPlainWidget content(&m_Graphics);
    CreateContent(content, 80, 300);
    m_Pane.SetContent(&content, false);
    struct Case
    {
        WheelDirection direction;
        int notches;
        double offset;
    };
    // Each case continues from the offset the previous one left. The limit is 300 - 100 = 200, so
    // 20 + 30 * 20 = 620 stops at 200; two notches up give 200 - 40 = 160, and thirty more stop at
    // 0.
    Case const cases[] = {
        {WheelDirection::Down, 1, 20.0},
        {WheelDirection::Down, 30, 200.0},
        {WheelDirection::Up, 2, 160.0},
        {WheelDirection::Up, 30, 0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.offset);
        for (int notch = 0; notch < c.notches; ++notch)
            Deliver(InputKind::Wheel, 30, 40, c.direction);
        EXPECT_EQ(c.offset, GetOffset());
    }
    // Starts from offset 0 again, so one notch of 20 hides exactly the 20 red rows.
    Deliver(InputKind::Wheel, 30, 40, WheelDirection::Down);
    Display();
    // The red top rows moved up by one step, out of the pane.
    EXPECT_EQ(kBlue, Pixel(20, 30));
}

TEST_F(CScrollablePaneTest, ReplacingOwnedContentDeletesItUnlessItIsTheSameWidget)
{
    ASSERT_TRUE(m_Pane.CreateInWidget(m_Parent));
    bool firstDestroyed = false;
    auto* const first = new CPlainWidget(nullptr, &firstDestroyed);
    first->SetSize({50, 50});
    ASSERT_TRUE(first->CreateInWidget(m_Pane));
    m_Pane.SetContent(first, true);
    // Handing over the same widget must not delete it first, or the pane would be left holding a
    // dead pointer.
    m_Pane.SetContent(first, true);
    EXPECT_FALSE(firstDestroyed);
    EXPECT_EQ(first->GetNativeView(), SendTo<Object*>(GetScrollView(), "documentView"));

    bool secondDestroyed = false;
    auto* const second = new CPlainWidget(nullptr, &secondDestroyed);
    second->SetSize({50, 50});
    ASSERT_TRUE(second->CreateInWidget(m_Pane));
    m_Pane.SetContent(second, true);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(second->GetNativeView(), SendTo<Object*>(GetScrollView(), "documentView"));

    // Given away unowned, the content stays the caller's.
    m_Pane.SetContent(second, false);
    // The preceding call passed the same widget as unowned, which took back the pane's right to
    // delete it. Removing it now leaves it alive, and the test deletes it below.
    m_Pane.SetContent(nullptr, false);
    EXPECT_FALSE(secondDestroyed);
    EXPECT_EQ(nullptr, SendTo<Object*>(GetScrollView(), "documentView"));
    delete second;
}

TEST_F(CScrollablePaneTest, APaneDeletesItsOwnedContentAsItGoes)
{
    bool destroyed = false;
    {
        // The inner scope ends the pane's life before the flag is read.
        CScrollablePane pane;
        ASSERT_TRUE(pane.CreateInWidget(m_Parent));
        auto* const content = new CPlainWidget(nullptr, &destroyed);
        ASSERT_TRUE(content->CreateInWidget(pane));
        pane.SetContent(content, true);
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(CScrollablePaneTest, WithoutAViewOnlyTheStoredValuesChange)
{
    CPlainWidget content(&m_Graphics);
    // There is no scroll view to receive these calls, so they must neither fail nor bring a view
    // into being.
    m_Pane.SetContent(&content, false);
    m_Pane.SetHasVerticalScroller(true);
    m_Pane.SetVerticalLineScroll(5);
    EXPECT_EQ(nullptr, m_Pane.GetNativeView());
    // The local content dies before the fixture's pane, so the stored pointer is cleared first.
    m_Pane.SetContent(nullptr, false);
}
}
}
}

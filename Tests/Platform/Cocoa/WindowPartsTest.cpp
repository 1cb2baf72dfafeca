/*
 * Sets window properties through AppKit messages and checks what reaches the in-memory window
 * system. Most checks read the window's record, which carries its class, style, level and frame as
 * the window manager is shown them; the child window test also reads frames, a move notification
 * count and the stacking order. Records are taken by value, so a test fetches one after the change
 * it wants to see.
 */
#include "WindowProbes.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// The record of the window among the live top-level windows; fails the test without one.
Platform::Cocoa::MemoryWindowRecord GetRecord(Object* window)
{
    for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
    {
        if (record.m_Window == window)
            return record;
    }
    ADD_FAILURE() << "no record of the window";
    // An empty record lets the test run on to its end after the failure has been noted.
    return {};
}

class WindowPartsTest : public ::testing::Test
{
protected:
    void SetUp() override { GetTestWindowSystem(); }
};

// Each case makes a window, hides some of its buttons and compares the record with the style
// expected for that class, mask and hidden set.
TEST_F(WindowPartsTest, PanelsAndWindowsShowTheWindowManagerTheirTypeAndCloseBox)
{
    using Platform::Cocoa::TopLevelKind;
    struct Case
    {
        char const* m_Class;
        std::int64_t m_StyleMask;
        std::vector<std::int64_t> m_Hidden;
        TopLevelKind m_Kind;
        bool m_Closable;
    };
    // The bit of value 2 decides the close box: masks 19 and 3 have it and are closable, 17 and 1
    // lack it and are not. Hiding button 0 overrides it, as the second mask 19 case shows. The
    // kind follows the class in these cases: panels are Utility, windows Normal.
    Case const cases[] = {
        {"NSPanel", 17, {1, 2}, TopLevelKind::Utility, false},
        {"NSPanel", 19, {1, 2}, TopLevelKind::Utility, true},
        {"NSWindow", 3, {}, TopLevelKind::Normal, true},
        // A hidden close button takes the close box away.
        {"NSPanel", 19, {0, 1, 2}, TopLevelKind::Utility, false},
        {"NSWindow", 1, {}, TopLevelKind::Normal, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Class << " " << c.m_StyleMask << " hiding " << c.m_Hidden.size());
        Rect const contentRect = MakeRect(100, 200, 320, 240);
        Rect const frame = Platform::Cocoa::GetContentRectForFrameRect(contentRect, c.m_StyleMask);
        // The conversion takes nothing off for a title bar: height 240 and y 200 come back
        // unchanged.
        EXPECT_EQ(contentRect.m_Size.m_Height, frame.m_Size.m_Height);
        EXPECT_EQ(contentRect.m_Origin.m_Y, frame.m_Origin.m_Y);
        Object* const window = CreateStyledWindow(Platform::Cocoa::GetAppKitClass(c.m_Class), frame, c.m_StyleMask);
        // The content view is there from the start, a plain view of the content's size.
        Object* const content = Send<Object*>(window, Sel("contentView"));
        EXPECT_EQ(Platform::Cocoa::GetAppKitClass("NSView"), Platform::ObjC::GetObjectClass(content));
        EXPECT_EQ(320.0, Send<Rect>(content, Sel("frame")).m_Size.m_Width);
        EXPECT_EQ(240.0, Send<Rect>(content, Sel("frame")).m_Size.m_Height);
        HideWindowButtons(window, c.m_Hidden);

        Platform::Cocoa::MemoryWindowRecord const record = GetRecord(window);
        EXPECT_EQ(c.m_Class, record.m_ClassName);
        EXPECT_EQ(c.m_StyleMask, record.m_StyleMask);
        EXPECT_EQ(c.m_Hidden, record.m_HiddenButtons);
        EXPECT_EQ(c.m_Kind, record.m_Style.m_Kind);
        EXPECT_EQ(c.m_Closable, record.m_Style.m_Closable);
        EXPECT_EQ(100, record.m_Frame.m_X);
        // AppKit measures y upwards from the bottom of the screen to the window's lower edge, the
        // record downwards from the top to its upper edge. That edge is 200 + 240 = 440 above the
        // bottom, hence the subtraction of both.
        EXPECT_EQ(kScreenHeight - 200 - 240, record.m_Frame.m_Y);
        Send<void>(window, Sel("close"));
    }
    // A borderless window has no standard buttons.
    Object* const borderless =
        CreateStyledWindow(Platform::Cocoa::GetAppKitClass("NSWindow"), MakeRect(0, 0, 10, 10), 0);
    EXPECT_EQ(nullptr, Send<Object*>(borderless, Sel("standardWindowButton:"), std::int64_t{0}));
    Send<void>(borderless, Sel("close"));
}

TEST_F(WindowPartsTest, ScreenSaverLevelKeepsAWindowAboveAndItsAlphaReachesTheWindowManager)
{
    struct Case
    {
        std::int64_t m_Level;
        double m_Alpha;
        bool m_Above;
        double m_Opacity;
    };
    // The levels lie just below, at and just above the screen saver level, so the switch to
    // staying above is pinned to the level itself. An alpha of 2.0 is cut to an opacity of 1.0;
    // the others pass through as they are.
    Case const cases[] = {
        {Platform::Cocoa::NSNormalWindowLevel, 1.0, false, 1.0},
        {Platform::Cocoa::kCGScreenSaverWindowLevel - 1, 0.25, false, 0.25},
        {Platform::Cocoa::kCGScreenSaverWindowLevel, 0.5, true, 0.5},
        {Platform::Cocoa::kCGScreenSaverWindowLevel + 1, 2.0, true, 1.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Level);
        Object* const window = CreateWindow(MakeRect(0, 0, 50, 50));
        Send<void>(window, Sel("setLevel:"), c.m_Level);
        Send<void>(window, Sel("setAlphaValue:"), c.m_Alpha);
        Platform::Cocoa::MemoryWindowRecord const record = GetRecord(window);
        EXPECT_EQ(c.m_Level, record.m_Level);
        EXPECT_EQ(c.m_Above, record.m_Style.m_Above);
        EXPECT_EQ(c.m_Opacity, record.m_Style.m_Opacity);
        Send<void>(window, Sel("close"));
    }
}

TEST_F(WindowPartsTest, ChildWindowMovesWithItsParentAndShowsAboveItUntilRemoved)
{
    Object* const parent = CreateWindow(MakeRect(100, 100, 300, 200));
    Object* const child = CreateWindow(MakeRect(150, 150, 100, 50));
    Object* const other = CreateWindow(MakeRect(500, 100, 100, 50));
    Send<void>(child, Sel("orderFront:"), static_cast<Object*>(nullptr));
    // Leaves the parent in front of the child, so the link made next, not the earlier order, has
    // to account for the stacking checked below.
    Send<void>(parent, Sel("orderFront:"), static_cast<Object*>(nullptr));
    Send<void>(parent, Sel("addChildWindow:ordered:"), child, Platform::Cocoa::NSWindowAbove);
    // Neither a loop nor an ordering other than above makes a child.
    Send<void>(child, Sel("addChildWindow:ordered:"), parent, Platform::Cocoa::NSWindowAbove);
    Send<void>(parent, Sel("addChildWindow:ordered:"), other, Platform::Cocoa::NSWindowBelow);
    EXPECT_EQ(parent, Send<Object*>(child, Sel("parentWindow")));
    EXPECT_EQ(nullptr, Send<Object*>(parent, Sel("parentWindow")));
    EXPECT_EQ(nullptr, Send<Object*>(other, Sel("parentWindow")));

    // Observes the child alone, so the parent's own move is not counted.
    CNoticeObserver const childMoves(Platform::Cocoa::NSWindowDidMoveNotification(), child);
    // The parent goes from x 100 to 110 and the child by the same 10, from 150 to 160; y stays at
    // 150. The child posts one move notification for it.
    Send<void>(parent, Sel("setFrameOrigin:"), Point{110.0, 100.0});
    EXPECT_EQ(160.0, Send<Rect>(child, Sel("frame")).m_Origin.m_X);
    EXPECT_EQ(150.0, Send<Rect>(child, Sel("frame")).m_Origin.m_Y);
    EXPECT_EQ(1, childMoves.Get().m_Count);

    Platform::Cocoa::CMemoryWindowSystem const& system = GetTestWindowSystem();
    Send<void>(other, Sel("orderFront:"), static_cast<Object*>(nullptr));
    // With other in front, bringing up the parent must bring its child too. The back of the stack
    // is the topmost window: child last, parent just before it.
    Send<void>(parent, Sel("orderFront:"), static_cast<Object*>(nullptr));
    std::vector<Platform::Cocoa::CMemorySurface*> const& stack = system.GetStackingOrder();
    // Has to stop the test on failure, as size() - 2 would wrap round on a shorter stack.
    ASSERT_GE(stack.size(), 2U);
    EXPECT_EQ(GetRecord(child).m_Surface, stack.back());
    EXPECT_EQ(GetRecord(parent).m_Surface, stack[stack.size() - 2]);

    Send<void>(parent, Sel("removeChildWindow:"), child);
    EXPECT_EQ(nullptr, Send<Object*>(child, Sel("parentWindow")));
    Send<void>(parent, Sel("setFrameOrigin:"), Point{0.0, 0.0});
    // The parent went from 110 to 0, but the child, no longer tied to it, stays at 160.
    EXPECT_EQ(160.0, Send<Rect>(child, Sel("frame")).m_Origin.m_X);

    // A parent that goes first leaves its child on its own.
    Send<void>(other, Sel("addChildWindow:ordered:"), child, Platform::Cocoa::NSWindowAbove);
    Send<void>(other, Sel("close"));
    // Closing the parent clears the link and leaves the child open, so it can still be closed by
    // itself.
    EXPECT_EQ(nullptr, Send<Object*>(child, Sel("parentWindow")));
    Send<void>(child, Sel("close"));
    Send<void>(parent, Sel("close"));
}
}
}
}

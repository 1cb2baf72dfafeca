#include "X11InputViewTest.h"

#include <X11/keysym.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Handlers = std::vector<std::string>;

// The child window is at (20, 30) in the parent, which is at (50, 50) on the screen.
int constexpr kLeft = 70;
int constexpr kTop = 80;

// An editor open in the test host's parent window with an input view embedded at (20, 30),
// 200 by 100, which accepts becoming first responder; the user's input comes through XTEST.
class X11AppKitInputTest : public X11InputViewTest
{
protected:
    void SetUp() override
    {
        m_Probe.m_AcceptsFirstResponder = true;
        X11InputViewTest::SetUp();
        if (!IsReady())
            return;
        // The pointer starts outside the view, over the host's own window.
        MovePointer(5, 5);
        FocusHost();
        RunPasses(2);
        m_Probe.m_Events.clear();
    }

    // The events of those handlers, once at least count came.
    std::vector<ReceivedEvent> WaitFor(Handlers const& handlers, std::size_t count)
    {
        std::vector<ReceivedEvent> found;
        RunUntilTrue(
            [&]
            {
                found.clear();
                for (ReceivedEvent const& event : m_Probe.m_Events)
                {
                    if (std::find(handlers.begin(), handlers.end(), event.m_Handler) != handlers.end())
                        found.push_back(event);
                }
                return found.size() >= count;
            });
        return found;
    }

    bool IsKey() const { return Send<ObjCBool>(m_Window, Sel("isKeyWindow")) == Platform::ObjC::kYes; }
};

TEST_F(X11AppKitInputTest, HoveringMakesTheWindowKeyAndLeavesTheFocusWithTheHostUntilAClick)
{
    MovePointer(kLeft + 30, kTop + 20);
    EXPECT_TRUE(RunUntilTrue([this] { return IsKey(); }));
    RunPasses(3);
    EXPECT_EQ(m_Host->GetTopLevel(), m_Host->GetFocus());

    Click();
    EXPECT_TRUE(RunUntilTrue([this] { return m_Host->GetFocus() == m_Child; }));
    MovePointer(5, 5);
    RunPasses(3);
    EXPECT_TRUE(IsKey());
}

TEST_F(X11AppKitInputTest, ClickAndDoubleClickArriveWithTheirCountsAtTheirPlace)
{
    MovePointer(kLeft + 30, kTop + 20);
    for (int click = 0; click < 2; ++click)
    {
        Click();
    }
    std::vector<ReceivedEvent> const downs = WaitFor({"mouseDown:"}, 2);
    ASSERT_EQ(2U, downs.size());
    EXPECT_EQ(1, downs[0].m_ClickCount);
    EXPECT_EQ(2, downs[1].m_ClickCount);
    Point const inView =
        Send<Point>(m_View, Sel("convertPoint:fromView:"), downs[0].m_Location, static_cast<Object*>(nullptr));
    // The view is unflipped: the pixel 20 rows from its top is row 100 - 1 - 20 from its bottom.
    EXPECT_EQ(30.0, inView.m_X);
    EXPECT_EQ(79.0, inView.m_Y);
}

TEST_F(X11AppKitInputTest, DragLeavingTheChildWindowKeepsGoingToThePressedView)
{
    MovePointer(kLeft + 10, kTop + 10);
    SetButton(1, true);
    MovePointer(kLeft + 300, kTop + 150);
    SetButton(1, false);
    std::vector<ReceivedEvent> const events = WaitFor({"mouseDown:", "mouseDragged:", "mouseUp:"}, 3);
    ASSERT_GE(events.size(), 3U);
    EXPECT_EQ("mouseDown:", events.front().m_Handler);
    EXPECT_EQ("mouseDragged:", events[events.size() - 2].m_Handler);
    EXPECT_EQ("mouseUp:", events.back().m_Handler);
}

TEST_F(X11AppKitInputTest, KeysComeToTheFirstResponderOnceAClickTookTheFocus)
{
    MovePointer(kLeft + 10, kTop + 10);
    Click();
    ASSERT_TRUE(RunUntilTrue([this] { return m_Host->GetFocus() == m_Child; }));
    m_Probe.m_Events.clear();
    PressKey(XK_a);
    PressKey(XK_Shift_L);
    std::vector<ReceivedEvent> const events = WaitFor({"keyDown:", "keyUp:", "flagsChanged:"}, 4);
    ASSERT_EQ(4U, events.size());
    EXPECT_EQ((Handlers{"keyDown:", "keyUp:", "flagsChanged:", "flagsChanged:"}),
              (Handlers{events[0].m_Handler, events[1].m_Handler, events[2].m_Handler, events[3].m_Handler}));
    EXPECT_EQ("a", events[0].m_Characters);
    EXPECT_NE(0U, events[2].m_ModifierFlags & Platform::Cocoa::NSEventModifierFlagShift);
    EXPECT_EQ(0U, events[3].m_ModifierFlags & Platform::Cocoa::NSEventModifierFlagShift);
}
}
}
}

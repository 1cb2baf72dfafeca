#include "InputTestViews.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::InputKind;

using Handlers = std::vector<std::string>;

// The options the framework's widgets track with: entered and exited, moved, active in the
// active application, in the visible rectangle, enabled during drags.
std::uint64_t constexpr kWidgetOptions = 1603;

// A key top-level window of 200 by 100 pixels; its content holds a parent view on the left half,
// and in it the tracked view, whose owner is a tracker object.
class TrackingAreaTest : public ShownWindowTest
{
protected:
    void SetUp() override
    {
        OpenWindow(MakeRect(100, 500, 200, 100), true);
        m_Parent = AddSubview(GetContentView(), CreatePlainView(MakeRect(0, 0, 100, 100)));
        m_View = AddSubview(m_Parent, CreateInputView(m_ViewProbe, MakeRect(0, 0, 100, 100)));
        m_Tracker = CreateTracker(m_TrackerProbe);
        m_Area = Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSTrackingArea"));
        Send<Object*>(m_Area, Sel("initWithRect:options:owner:userInfo:"), Rect{}, kWidgetOptions, m_Tracker,
                      static_cast<Object*>(nullptr));
        Send<void>(m_View, Sel("addTrackingArea:"), m_Area);
        m_Time = TakeInputTime();
    }

    void TearDown() override
    {
        ShownWindowTest::TearDown();
        ReleaseObject(m_Area);
        ReleaseObject(m_Tracker);
    }

    void Deliver(InputKind kind, int x, int y, int button = Platform::Cocoa::kLeftButton)
    {
        m_Time += 1.0;
        m_Surface->Deliver(MakeButtonRecord(kind, m_Time, x, y, button));
    }

    void Move(int x, int y) { Deliver(InputKind::PointerMotion, x, y); }

    // The probes outlive the objects, which go in TearDown.
    InputProbe m_ViewProbe;
    InputProbe m_TrackerProbe;
    Object* m_Parent = nullptr;
    Object* m_View = nullptr;
    Object* m_Tracker = nullptr;
    Object* m_Area = nullptr;
    double m_Time = 0.0;
};

TEST_F(TrackingAreaTest, TheOwnerReceivesEnteredMovedAndExitedAlsoWhileAButtonIsHeld)
{
    // The move that enters the area is a move within it as well.
    Move(150, 50);
    Move(50, 50);
    Move(60, 40);
    Move(150, 50);
    Handlers const handlers{"mouseEntered:", "mouseMoved:", "mouseMoved:", "mouseExited:"};
    EXPECT_EQ(handlers, m_TrackerProbe.GetHandlers());
    ASSERT_EQ(4U, m_TrackerProbe.m_Events.size());
    EXPECT_EQ(8, m_TrackerProbe.m_Events[0].m_Type);
    EXPECT_EQ(5, m_TrackerProbe.m_Events[1].m_Type);
    EXPECT_EQ(5, m_TrackerProbe.m_Events[2].m_Type);
    EXPECT_EQ(9, m_TrackerProbe.m_Events[3].m_Type);
    EXPECT_EQ(50.0, m_TrackerProbe.m_Events[1].m_Location.m_X);
    EXPECT_EQ(60.0, m_TrackerProbe.m_Events[2].m_Location.m_X);
    EXPECT_EQ(59.0, m_TrackerProbe.m_Events[2].m_Location.m_Y);
    EXPECT_EQ(m_Window, m_TrackerProbe.m_Events[2].m_Window);

    m_TrackerProbe.m_Events.clear();
    Deliver(InputKind::PointerPress, 150, 50);
    Move(50, 50);
    Move(60, 50);
    Move(150, 50);
    Deliver(InputKind::PointerRelease, 150, 50);
    EXPECT_EQ(handlers, m_TrackerProbe.GetHandlers());
    // The view itself hears of no move: moves go to the owners of tracking areas only.
    EXPECT_TRUE(m_ViewProbe.m_Events.empty());
}

TEST_F(TrackingAreaTest, TheAreaCoversWhatTheAncestorsLetShowUnderChildrenAndFollowsTheFrame)
{
    // The view reaches past its parent's right edge, and a child covers its left part.
    Send<void>(m_View, Sel("setFrame:"), MakeRect(50, 0, 100, 100));
    Object* const child = CreatePlainView(MakeRect(0, 0, 20, 100));
    Send<void>(m_View, Sel("addSubview:"), child);
    ReleaseObject(child);
    struct Step
    {
        int m_X;
        Handlers m_Handlers;
    };
    Step const steps[] = {
        {40, {}},                               // left of the view
        {60, {"mouseEntered:", "mouseMoved:"}}, // over the child
        {90, {"mouseMoved:"}},                  // over the view itself
        {120, {"mouseExited:"}},                // inside the view's frame, clipped by the parent
        {130, {}},                              // still clipped
        {99, {"mouseEntered:", "mouseMoved:"}}, // the parent's last column
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.m_X);
        m_TrackerProbe.m_Events.clear();
        Move(step.m_X, 50);
        EXPECT_EQ(step.m_Handlers, m_TrackerProbe.GetHandlers());
    }
    Send<void>(m_View, Sel("setFrame:"), MakeRect(0, 0, 40, 100));
    m_TrackerProbe.m_Events.clear();
    Move(99, 50);
    Move(30, 50);
    EXPECT_EQ((Handlers{"mouseExited:", "mouseEntered:", "mouseMoved:"}), m_TrackerProbe.GetHandlers());
}

TEST_F(TrackingAreaTest, LeavingTheRootExitsAndARemovedAreaIsCalledNoMore)
{
    Move(50, 50);
    Deliver(InputKind::PointerLeave, 250, 50);
    EXPECT_EQ((Handlers{"mouseEntered:", "mouseMoved:", "mouseExited:"}), m_TrackerProbe.GetHandlers());

    Deliver(InputKind::PointerEnter, 50, 50);
    Send<void>(m_View, Sel("removeTrackingArea:"), m_Area);
    m_TrackerProbe.m_Events.clear();
    Move(60, 50);
    Move(150, 50);
    Deliver(InputKind::PointerLeave, 250, 50);
    EXPECT_TRUE(m_TrackerProbe.m_Events.empty());
}

TEST_F(TrackingAreaTest, AnAreaOfItsOwnRectangleTracksThatRectangleOnly)
{
    Send<void>(m_View, Sel("removeTrackingArea:"), m_Area);
    Object* const area = Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSTrackingArea"));
    // The bottom-left quarter of the unflipped view: pixels of rows 50 to 99, columns 0 to 49.
    Send<Object*>(area, Sel("initWithRect:options:owner:userInfo:"), MakeRect(0, 0, 50, 50),
                  Platform::Cocoa::NSTrackingMouseEnteredAndExited | Platform::Cocoa::NSTrackingActiveAlways, m_Tracker,
                  static_cast<Object*>(nullptr));
    Send<void>(m_View, Sel("addTrackingArea:"), area);
    Move(10, 40);
    Move(10, 60);
    Move(49, 99);
    Move(50, 99);
    EXPECT_EQ((Handlers{"mouseEntered:", "mouseExited:"}), m_TrackerProbe.GetHandlers());
    ReleaseObject(area);
}
}
}
}

/*
 * Drives tooltip rectangles from the window system's side: input records go into the window's
 * surface, a fake clock moves in steps with run loop passes between them, and the result is read
 * back through GetShownToolTip. Two owners with different texts cover the two halves of one view,
 * and their probes record what each was asked. A move alone starts a rest, so most tests pair Move
 * with Wait. The table tests rebuild the whole fixture for each case by calling TearDown and SetUp
 * themselves.
 */
#include "InputTestViews.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "TestObjects.h"
#include "ToolTipTestObjects.h"

#include <gtest/gtest.h>

#include <functional>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::InputKind;

bool IsShown()
{
    Platform::Cocoa::ShownToolTip shown;
    return Platform::Cocoa::GetShownToolTip(shown);
}

std::string GetShownText()
{
    // The marker text makes a failed comparison say that no tooltip was shown, which an empty
    // string would not.
    Platform::Cocoa::ShownToolTip shown;
    return Platform::Cocoa::GetShownToolTip(shown) ? shown.m_Text : "(none)";
}

// A key window of 200 by 100 pixels whose content's top row is screen row 300, left column 100;
// in it a view on the left half (rows 0 to 99, unflipped) with a tooltip rectangle over its
// lower half (rows 50 to 99) and one over its upper half (rows 0 to 49) with another owner.
// Run loops read the fake clock. Public: the tables act on it.
class ToolTipTest : public ShownWindowTest
{
public:
    // The table tests run this more than once on the same object. It sets the views, tags and time
    // anew, but the probes keep their counts and texts, apart from the other owner's text.
    void SetUp() override
    {
        SetTickSource(&ReadFakeClock);
        OpenWindow(MakeRect(100, 500, 200, 100), true);
        m_View = AddSubview(GetContentView(), CreatePlainView(MakeRect(0, 0, 100, 100)));
        m_Owner = CreateOwner(m_OwnerProbe);
        m_OtherOwner = CreateOwner(m_OtherProbe);
        // Differs from the default "Rate", so the shown text tells which rectangle it came from.
        m_OtherProbe.m_Text = "Depth";
        // The rectangles are in the view's unflipped coordinates: y 0 to 50 is the lower half,
        // rows 50 to 99. Only this one passes user data, which the first test expects back
        // unchanged.
        m_Tag = Send<std::int64_t>(m_View, Sel("addToolTipRect:owner:userData:"), MakeRect(0, 0, 100, 50), m_Owner,
                                   static_cast<void*>(&m_OwnerProbe));
        m_OtherTag = Send<std::int64_t>(m_View, Sel("addToolTipRect:owner:userData:"), MakeRect(0, 50, 100, 50),
                                        m_OtherOwner, static_cast<void*>(nullptr));
        m_Time = TakeInputTime();
    }

    // Must bear being followed by SetUp and a second TearDown, hence the reset of the other
    // window's pointer. In cases without such a window the message goes to nil and does nothing.
    void TearDown() override
    {
        Send<void>(m_OtherWindow, Sel("close"));
        m_OtherWindow = nullptr;
        ShownWindowTest::TearDown();
        ReleaseObject(m_Owner);
        ReleaseObject(m_OtherOwner);
        SetTickSource(nullptr);
    }

    // Each record is stamped 0.01 seconds after the one before, so input times always rise. The
    // fake clock does not move here; only Wait moves it.
    void Deliver(InputKind kind, int x, int y)
    {
        m_Time += 0.01;
        m_Surface->Deliver(MakeButtonRecord(kind, m_Time, x, y, Platform::Cocoa::kLeftButton));
    }

    void Move(int x, int y) { Deliver(InputKind::PointerMotion, x, y); }

    // Time passes in passes of the default mode, as the host's idle calls would run them.
    void Wait(int milliseconds)
    {
        // A length that is no multiple of 50 is rounded up: 800 gives 16 passes, 120 would give 3
        // passes and 150 milliseconds.
        for (int step = 0; step < milliseconds; step += 50)
        {
            StepFakeClock(50);
            RunOnce(kCFRunLoopDefaultMode);
        }
    }

    // The pointer rests over the lower rectangle until its tooltip shows.
    void ShowLower()
    {
        Move(30, 70);
        Wait(800);
        // A failed assertion returns from this helper only; the calling test runs on.
        ASSERT_EQ("Rate", GetShownText());
    }

    // The owners hold the addresses of these probes, not copies, so the probes must stay in place
    // as long as the owners can be asked.
    OwnerProbe m_OwnerProbe;
    OwnerProbe m_OtherProbe;
    Object* m_OtherWindow = nullptr;
    Object* m_View = nullptr;
    Object* m_Owner = nullptr;
    Object* m_OtherOwner = nullptr;
    std::int64_t m_Tag = 0;
    std::int64_t m_OtherTag = 0;
    double m_Time = 0.0;
};

TEST_F(ToolTipTest, ARestOfTheDelayAsksTheOwnerAndShowsItsTextBelowAndRightOfThePointer)
{
    EXPECT_NE(m_Tag, m_OtherTag);
    Move(30, 70);
    // Nothing at 700 milliseconds and a tooltip at 800 bracket the delay. The owner is not asked
    // early either.
    Wait(700);
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(0, m_OwnerProbe.m_Asks);
    Wait(100);
    Platform::Cocoa::ShownToolTip shown;
    ASSERT_TRUE(Platform::Cocoa::GetShownToolTip(shown));
    EXPECT_EQ("Rate", shown.m_Text);
    EXPECT_EQ(1, m_OwnerProbe.m_Asks);
    EXPECT_EQ(m_View, m_OwnerProbe.m_View);
    EXPECT_EQ(m_Tag, m_OwnerProbe.m_Tag);
    EXPECT_EQ(&m_OwnerProbe, m_OwnerProbe.m_UserData);
    // The view's own coordinates: row 70 of an unflipped view 100 high is y 29.
    EXPECT_EQ(30.0, m_OwnerProbe.m_Point.m_X);
    EXPECT_EQ(29.0, m_OwnerProbe.m_Point.m_Y);
    // The content starts at screen column 100 and row 300, so the pointer at (30, 70) is at (130,
    // 370) on the screen.
    EXPECT_GT(shown.m_Frame.m_X, 130);
    EXPECT_GT(shown.m_Frame.m_Y, 370);
    EXPECT_GT(shown.m_Frame.m_Width, 0);
    EXPECT_GT(shown.m_Frame.m_Height, 0);
    // The window system sees a tooltip window at that place.
    bool found = false;
    // Runs through all records without stopping at the first match, so a second tooltip window
    // left elsewhere would fail as well.
    for (MemoryWindowRecord const& record : GetTopLevelWindowRecords())
    {
        if (record.m_Style.m_Kind != TopLevelKind::ToolTip)
            continue;
        found = true;
        EXPECT_TRUE(record.m_Visible);
        EXPECT_EQ(shown.m_Frame.m_X, record.m_Frame.m_X);
        EXPECT_EQ(shown.m_Frame.m_Y, record.m_Frame.m_Y);
    }
    EXPECT_TRUE(found);
}

TEST_F(ToolTipTest, EveryMoveRestartsTheRestAndNilOrEmptyTextShowsNothing)
{
    Move(30, 70);
    Wait(500);
    Move(31, 70);
    // The two rests add up to 1000 milliseconds, more than the delay, but neither reaches it
    // alone.
    Wait(500);
    EXPECT_FALSE(IsShown());
    for (char const* const text : {static_cast<char const*>(nullptr), ""})
    {
        SCOPED_TRACE(text == nullptr ? "nil" : "empty");
        m_OwnerProbe.m_Text = text;
        Move(40, 70);
        Wait(800);
        EXPECT_FALSE(IsShown());
    }
    // One question for each of the two texts. The interrupted rests above asked nothing, and an
    // empty answer does not make the owner be asked again during the same rest.
    EXPECT_EQ(2, m_OwnerProbe.m_Asks);
}

TEST_F(ToolTipTest, ShownTooltipsHide)
{
    struct Case
    {
        char const* m_Name;
        std::function<void(ToolTipTest&)> m_Act;
    };
    Case const cases[] = {
        {"press", [](ToolTipTest& test) { test.Deliver(InputKind::PointerPress, 30, 70); }},
        {"wheel", [](ToolTipTest& test) { test.Deliver(InputKind::Wheel, 30, 70); }},
        {"key", [](ToolTipTest& test) { test.Deliver(InputKind::KeyPress, 30, 70); }},
        {"pointer out of the rectangle", [](ToolTipTest& test) { test.Move(150, 70); }},
        {"pointer out of the root", [](ToolTipTest& test) { test.Deliver(InputKind::PointerLeave, 250, 70); }},
        {"a few pixels of motion", [](ToolTipTest& test) { test.Move(34, 70); }},
        {"view hidden", [](ToolTipTest& test) { Send<void>(test.m_View, Sel("setHidden:"), Platform::ObjC::kYes); }},
        {"view removed", [](ToolTipTest& test) { Send<void>(test.m_View, Sel("removeFromSuperview")); }},
        {"rectangle removed", [](ToolTipTest& test) { Send<void>(test.m_View, Sel("removeToolTip:"), test.m_Tag); }},
        {"time up", [](ToolTipTest& test) { test.Wait(10000); }},
    };
    for (Case const& test : cases)
    {
        SCOPED_TRACE(test.m_Name);
        // The framework has already run SetUp for this test, so each case first undoes the fixture
        // it finds. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        ShowLower();
        test.m_Act(*this);
        EXPECT_FALSE(IsShown());
        // A press ends here, so that no later case runs with the button held.
        Deliver(InputKind::PointerRelease, 30, 70);
    }
}

TEST_F(ToolTipTest, AStillPointerKeepsItForItsTimeAndAPressKeepsItAwayUntilThePointerLeaves)
{
    ShowLower();
    // Two columns and one row away still counts as resting; the table above hides the tooltip with
    // a move of four columns.
    Move(32, 71);
    // Stays below the 10000 milliseconds after which the "time up" case expects it gone.
    Wait(9000);
    EXPECT_TRUE(IsShown());
    Deliver(InputKind::PointerPress, 32, 71);
    Deliver(InputKind::PointerRelease, 32, 71);
    Move(33, 72);
    // Longer than the delay, so it is the earlier press that keeps the tooltip away, although the
    // button is up again.
    Wait(1000);
    EXPECT_FALSE(IsShown());
    // Column 150 is right of the view, so this leaves the rectangle and the next rest counts
    // afresh.
    Move(150, 70);
    Move(30, 70);
    Wait(800);
    EXPECT_TRUE(IsShown());
}

TEST_F(ToolTipTest, WhileOneShowsTheNeighbouringRectanglesShowsAtOnce)
{
    ShowLower();
    // No Wait follows: the text must change within the delivery of this move.
    Move(30, 30);
    EXPECT_EQ("Depth", GetShownText());
    EXPECT_EQ(m_OtherTag, m_OtherProbe.m_Tag);
    // Once none shows, the delay counts again.
    Move(150, 30);
    Move(30, 70);
    EXPECT_FALSE(IsShown());
}

TEST_F(ToolTipTest, NothingShowsOutsideTheKeyWindowWhileAButtonIsHeldOrOverAHiddenView)
{
    struct Case
    {
        char const* m_Name;
        std::function<void(ToolTipTest&)> m_Prepare;
    };
    Case const cases[] = {
        {"another window key",
         [](ToolTipTest& test)
         {
             test.m_OtherWindow = CreateWindow(MakeRect(600, 100, 50, 50));
             // Takes key status from the fixture's window, while the pointer records still go to
             // that window's surface.
             Send<void>(test.m_OtherWindow, Sel("makeKeyAndOrderFront:"), static_cast<Object*>(nullptr));
         }},
        {"button held", [](ToolTipTest& test) { test.Deliver(InputKind::PointerPress, 150, 70); }},
        {"view hidden", [](ToolTipTest& test) { Send<void>(test.m_View, Sel("setHidden:"), Platform::ObjC::kYes); }},
    };
    for (Case const& test : cases)
    {
        SCOPED_TRACE(test.m_Name);
        TearDown();
        SetUp();
        test.m_Prepare(*this);
        Move(30, 70);
        Wait(800);
        EXPECT_FALSE(IsShown());
        // The count is not reset between cases, so zero here also covers the cases before.
        EXPECT_EQ(0, m_OwnerProbe.m_Asks);
        Deliver(InputKind::PointerRelease, 150, 70);
    }
}

TEST_F(ToolTipTest, ATooltipNearTheScreensEdgeStaysOnTheScreen)
{
    // Puts the window in the screen's bottom right corner. The pointer at (30, 95) then has 170
    // columns to its right and 5 rows down to the edge, too little for the usual place below it.
    Send<void>(m_Window, Sel("setFrameOrigin:"), Point{double(kScreenWidth - 200), 0.0});
    // Takes effect although the rectangle is already added, because the owner reads its probe when
    // asked.
    m_OwnerProbe.m_Text = "A long tooltip text that wraps onto a second line at the fixed width of every tooltip";
    Move(30, 95);
    Wait(800);
    Platform::Cocoa::ShownToolTip shown;
    ASSERT_TRUE(Platform::Cocoa::GetShownToolTip(shown));
    EXPECT_LE(shown.m_Frame.m_X + shown.m_Frame.m_Width, kScreenWidth);
    EXPECT_LE(shown.m_Frame.m_Y + shown.m_Frame.m_Height, kScreenHeight);
    EXPECT_LT(shown.m_Frame.m_Width, 320);
}
}
}
}

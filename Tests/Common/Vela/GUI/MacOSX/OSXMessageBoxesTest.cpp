/*
 * Runs the native message boxes against scripted answers and checks what the user would have seen
 * and what the caller gets back. A test queues script entries, opens a box by the modal call, the
 * begin call or the plain helpers, then reads the alert record it left. Time is the script's: a
 * wait steps the clock and timers that fall due in it fire, which is how time-outs and nested
 * boxes come about. Entries are used up in order across boxes, so the script must be set before
 * the box that needs it runs.
 */
#include "Vela/GUI/MacOSX/OSXMessageBoxes.h"

#include "MessageBoxFixture.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "TestCommands.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/COSXTimerProvider.h"

#include <cmath>
#include <string>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa;

class OSXMessageBoxesTest : public CMessageBoxTest
{
};

std::vector<std::string> const kTwoTitles = {"First", "Second"};

// A box of that many buttons and that time-out, the user's script for it, what it answers and
// after how long, and the button titles it shows.
struct CBoxCase
{
    char const* m_Name;
    std::int32_t m_ButtonCount;
    // In seconds; 0 sets no time-out.
    std::int32_t m_TimeOut;
    std::vector<AlertScriptEntry> m_Script;
    // The index of the pressed button, from 0, or -1 when the box ended without a press.
    std::int32_t m_Result;
    // Seconds on the scripted clock, so a box answered at once has 0.0.
    double m_Duration;
    // Can differ in number from m_ButtonCount: a count of 6 shows four titles, a count of 0 shows
    // one.
    std::vector<std::string> m_Titles;
};

// The windows on the screen; an open box is one.
int CountVisibleWindows()
{
    // Each visible top-level window counts, whoever opened it, so a test that expects 0 or 1 must
    // have no other window up.
    int visible = 0;
    for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
        visible += record.m_Visible ? 1 : 0;
    return visible;
}

// The host's passes, as many as it takes for the flag to rise, never more than a hundred.
bool PassUntil(bool const& done)
{
    // The flag comes by reference because a callback raises it from inside RunOnce; a copy would
    // stay false. The limit turns a callback that never comes into a failed test instead of a
    // hang.
    for (int pass = 0; pass < 100 && !done; ++pass)
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    return done;
}

TEST_F(OSXMessageBoxesTest, ResultIsThePressedButtonOrMinusOneWhenTheBoxEndedWithoutOne)
{
    // The buttons shown are held between 1 and 4: a count of 6 gets the four titles there are,
    // while 0 and -3 get a single OK. With a time-out of 2 s, a scripted wait of 3 s is cut short
    // at 2 s and the answer is -1.
    std::vector<CBoxCase> const cases = {
        {"first of two", 2, 0, {PressAlertButton(0)}, 0, 0.0, kTwoTitles},
        {"second of two", 2, 0, {PressAlertButton(1)}, 1, 0.0, kTwoTitles},
        {"time-out of 2 s in a wait of 3 s", 3, 2, {WaitInAlert(3.0)}, -1, 2.0, {"First", "Second", "Third"}},
        {"count of 6", 6, 0, {PressAlertButton(3)}, 3, 0.0, {"First", "Second", "Third", "Fourth"}},
        {"count of 0", 0, 0, {PressAlertButton(0)}, 0, 0.0, {"OK"}},
        {"count of -3", -3, 0, {PressAlertButton(0)}, 0, 0.0, {"OK"}},
        {"close request", 2, 0, {CloseAlert()}, -1, 0.0, kTwoTitles},
        // A press of a button the box has not ends nothing; the next entry does.
        {"no fifth button", 2, 0, {PressAlertButton(4), PressAlertButton(1)}, 1, 0.0, kTwoTitles},
    };
    for (CBoxCase const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // Records pile up from box to box, so without this the count of 1 below would fail from
        // the second case on.
        m_System->ResetAlerts();
        Script(c.m_Script);
        EXPECT_EQ(c.m_Result, OSXGUIUtils::RunMessageBox(MakeBox(c.m_ButtonCount, c.m_TimeOut)));
        ASSERT_EQ(1U, GetAlerts().size());
        AlertRecord const& record = GetAlerts()[0];
        EXPECT_EQ(c.m_Titles, record.m_Content.m_ButtonTitles);
        EXPECT_EQ(c.m_Titles.size(), record.m_Content.m_ButtonRects.size());
        EXPECT_TRUE(record.m_Ended);
        EXPECT_FALSE(record.m_Unscripted);
        EXPECT_NEAR(c.m_Duration, record.m_Duration, 0.011);
    }
}

// The box of BeginMessageBox shows only once the call returned, at the next pass, and its
// callback gets what RunMessageBox answers for the same input.
TEST_F(OSXMessageBoxesTest, ABegunBoxReturnsAtOnceAndItsCallbackGetsTheModalBoxesAnswer)
{
    std::vector<CBoxCase> const cases = {
        {"second of two", 2, 0, {PressAlertButton(1)}, 1, 0.0, kTwoTitles},
        {"time-out of 2 s in a wait of 3 s", 3, 2, {WaitInAlert(3.0)}, -1, 2.0, {"First", "Second", "Third"}},
        {"close request", 2, 0, {CloseAlert()}, -1, 0.0, kTwoTitles},
        {"count of 0", 0, 0, {PressAlertButton(0)}, 0, 0.0, {"OK"}},
    };
    for (CBoxCase const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        m_System->ResetAlerts();
        Script(c.m_Script);
        // A list and not a single value, so that a callback run twice shows up as a second entry.
        std::vector<std::int32_t> results;
        bool closed = false;
        // The lambda holds results and closed by reference, so both must live until the callback
        // has run; PassUntil waits for that before the case ends.
        Platform::ObjC::Object* const box = OSXGUIUtils::BeginMessageBox(MakeBox(c.m_ButtonCount, c.m_TimeOut),
                                                                         [&](std::int32_t result)
                                                                         {
                                                                             results.push_back(result);
                                                                             closed = true;
                                                                         });
        EXPECT_NE(nullptr, box);
        EXPECT_TRUE(GetAlerts().empty());
        EXPECT_TRUE(results.empty());
        // Nothing is answered until the run loop turns, so the test plays the host's part here.
        ASSERT_TRUE(PassUntil(closed));
        EXPECT_EQ(std::vector<std::int32_t>{c.m_Result}, results);
        ASSERT_EQ(1U, GetAlerts().size());
        EXPECT_EQ(c.m_Titles, GetAlerts()[0].m_Content.m_ButtonTitles);
        EXPECT_TRUE(GetAlerts()[0].m_Ended);
        EXPECT_FALSE(GetAlerts()[0].m_Unscripted);
        EXPECT_NEAR(c.m_Duration, GetAlerts()[0].m_Duration, 0.011);
        EXPECT_EQ(0, CountVisibleWindows());
    }
}

// The owner's close: -1 inside the call, no window, and its time-out is gone with it.
TEST_F(OSXMessageBoxesTest, ABegunBoxClosedByItsOwnerAnswersMinusOneAndLeavesNoWindowOrTimer)
{
    std::vector<std::int32_t> results;
    Platform::ObjC::Object* const box =
        OSXGUIUtils::BeginMessageBox(MakeBox(2, 1), [&results](std::int32_t result) { results.push_back(result); });
    ASSERT_NE(nullptr, box);
    // The window is up before the run loop has made a pass, although no alert is recorded yet.
    EXPECT_EQ(1, CountVisibleWindows());
    OSXGUIUtils::CloseAlertBox(box);
    EXPECT_EQ(std::vector<std::int32_t>{-1}, results);
    EXPECT_EQ(0, CountVisibleWindows());
    // This wait of 2 s runs past the 1 s of the closed box. A timer left behind would fire in it
    // and could add a second result or end the new box early.
    Script({WaitInAlert(2.0), PressAlertButton(1)});
    EXPECT_EQ(1, OSXGUIUtils::RunMessageBox(MakeBox(2)));
    // One record only: the closed box never got a pass of the run loop, so it left none.
    ASSERT_EQ(1U, GetAlerts().size());
    EXPECT_NEAR(2.0, GetAlerts()[0].m_Duration, 0.011);
    EXPECT_EQ(std::vector<std::int32_t>{-1}, results);
}

TEST_F(OSXMessageBoxesTest, OnlyAPositiveTimeOutArmsATimerInTheModalPanelMode)
{
    struct Case
    {
        std::int32_t m_TimeOut;
        double m_Armed;
    };
    // A record shows -1.0 when no time-out was armed, so 0 and -1 both expect it. The press ends
    // each box at once, which is why the record is read and not the duration.
    Case const cases[] = {{2, 2.0}, {1, 1.0}, {0, -1.0}, {-1, -1.0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_TimeOut);
        m_System->ResetAlerts();
        Script({PressAlertButton(1)});
        EXPECT_EQ(1, OSXGUIUtils::RunMessageBox(MakeBox(2, c.m_TimeOut)));
        ASSERT_EQ(1U, GetAlerts().size());
        EXPECT_DOUBLE_EQ(c.m_Armed, GetAlerts()[0].m_Content.m_TimeOut);
    }
}

TEST_F(OSXMessageBoxesTest, StyleCodesShowTheirAlertStylesAndNullTextsShowEmpty)
{
    struct Case
    {
        std::int32_t m_Code;
        std::int64_t m_AlertStyle;
    };
    // 3 warning, 0 none, 2 error, and a code that means nothing.
    Case const cases[] = {{3, 0}, {0, 1}, {2, 2}, {7, 1}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Code);
        m_System->ResetAlerts();
        CMessageBoxDescription box = MakeBox(2, 0, c.m_Code);
        box.m_Message = nullptr;
        box.m_Title = nullptr;
        // A null title still makes a button, with an empty caption, so the count stays 2.
        box.m_ButtonTitles[1] = nullptr;
        Script({PressAlertButton(0)});
        // Goes through ShowMessageBox and not straight to RunMessageBox, so that this way in is
        // checked as well.
        EXPECT_EQ(0, ShowMessageBox(box));
        ASSERT_EQ(1U, GetAlerts().size());
        Platform::Cocoa::AlertContent const& content = GetAlerts()[0].m_Content;
        EXPECT_EQ(c.m_AlertStyle, content.m_Style);
        EXPECT_EQ("", content.m_MessageText);
        EXPECT_EQ("", content.m_InformativeText);
        EXPECT_EQ((std::vector<std::string>{"First", ""}), content.m_ButtonTitles);
    }
}

TEST_F(OSXMessageBoxesTest, PlainBoxesShowTheTitleAsHeadlineAndTheTextAsBodyInTheirStyles)
{
    struct Case
    {
        char const* m_Name;
        // Parent, then text, then title. The title ends up in m_MessageText and the text in
        // m_InformativeText, so swapped arguments would show in the checks below.
        void (*m_Show)(Platform::ObjC::Object*, char const*, char const*);
        std::int64_t m_AlertStyle;
    };
    Case const cases[] = {
        {"error", ShowErrorMessageBox, 2},
        {"warning", ShowWarningMessageBox, 0},
        {"information", ShowInformationMessageBox, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        m_System->ResetAlerts();
        Script({PressAlertButton(0)});
        c.m_Show(nullptr, "Could not load preset file. Invalid preset file.", "Load Preset Error");
        ASSERT_EQ(1U, GetAlerts().size());
        Platform::Cocoa::AlertContent const& content = GetAlerts()[0].m_Content;
        EXPECT_EQ("Load Preset Error", content.m_MessageText);
        EXPECT_EQ("Could not load preset file. Invalid preset file.", content.m_InformativeText);
        EXPECT_EQ(c.m_AlertStyle, content.m_Style);
        EXPECT_EQ(std::vector<std::string>{"OK"}, content.m_ButtonTitles);
        EXPECT_FALSE(GetAlerts()[0].m_Unscripted);
    }
}

TEST_F(OSXMessageBoxesTest, APlainBoxSitsOverItsParentsWindowAndLeavesItNoChild)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    // For messages that answer an object. The others below call Send with a return type of their
    // own, as it must match what the method returns.
    auto const send = [](Platform::ObjC::Object* receiver, char const* name, auto... arguments)
    {
        return Platform::ObjC::Send<Platform::ObjC::Object*>(receiver, Platform::ObjC::RegisterSelector(name),
                                                             arguments...);
    };
    Platform::ObjC::Object* const window =
        send(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow")),
             "initWithContentRect:styleMask:backing:defer:", Platform::ObjC::Rect{{600.0, 100.0}, {400.0, 300.0}},
             Platform::Cocoa::NSWindowStyleMaskTitled, Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
    // By default AppKit releases a window when it closes. Switching that off leaves the release at
    // the end of the test as the one that gives up the window made here.
    Platform::ObjC::Send<void>(window, Platform::ObjC::RegisterSelector("setReleasedWhenClosed:"), Platform::ObjC::kNo);
    Platform::ObjC::Send<void>(window, Platform::ObjC::RegisterSelector("orderFront:"),
                               static_cast<Platform::ObjC::Object*>(nullptr));
    // The window's middle in the screen's pixels, from the top.
    int const middleX = 800;
    // The window spans x from 600 to 1000 and y from 100 to 400 above the bottom, so its middle is
    // at 800 and 250. The records count from the top, hence the screen height less 250.
    int const middleY = m_System->GetScreenHeight() - 250;
    // Editors hand their view; other callers their window.
    for (Platform::ObjC::Object* const parent : {send(window, "contentView"), window})
    {
        m_System->ResetAlerts();
        Script({PressAlertButton(0)});
        ShowErrorMessageBox(parent, "Could not load preset file.", "Chorus");
        ASSERT_EQ(1U, GetAlerts().size());
        Platform::Cocoa::PixelRect const& shown = GetAlerts()[0].m_Content.m_Geometry;
        // Halving an odd width in whole numbers drops half a pixel, which the margin of 1 takes
        // in.
        EXPECT_NEAR(middleX, shown.m_X + shown.m_Width / 2, 1);
        EXPECT_NEAR(middleY, shown.m_Y + shown.m_Height / 2, 1);
        Platform::ObjC::Object* const children = send(window, "childWindows");
        EXPECT_EQ(0, Platform::ObjC::Send<std::int64_t>(children, Platform::ObjC::RegisterSelector("count")));
    }
    Platform::ObjC::Send<void>(window, Platform::ObjC::RegisterSelector("close"));
    Platform::ObjC::Send<void>(window, Platform::ObjC::RegisterSelector("release"));
}

// Without a script no box waits: the first button answers it, and the record says so.
TEST_F(OSXMessageBoxesTest, UnscriptedBoxIsAnsweredAtOnceByItsFirstButtonAndFlagged)
{
    // The time-out of 5 s is not waited for, so the duration checked below stays 0.
    EXPECT_EQ(0, OSXGUIUtils::RunMessageBox(MakeBox(3, 5)));
    ASSERT_EQ(1U, GetAlerts().size());
    EXPECT_TRUE(GetAlerts()[0].m_Unscripted);
    // The record holds AppKit's return code, which starts at NSAlertFirstButtonReturn, and not the
    // index 0 that the call answers.
    EXPECT_EQ(Platform::Cocoa::NSAlertFirstButtonReturn, GetAlerts()[0].m_Answer);
    EXPECT_DOUBLE_EQ(0.0, GetAlerts()[0].m_Duration);
}

TEST_F(OSXMessageBoxesTest, FrameworkTimerKeepsFiringWhileABoxWaits)
{
    COSXTimerProvider provider(Platform::Cocoa::GetCurrentRunLoop());
    CRecordingCommand command;
    provider.AddTimer(50, &command);
    // The timer of 50 ms falls due at 0.05, 0.10, 0.15 and 0.20 s of this wait, which makes the 4
    // runs expected below.
    Script({WaitInAlert(0.2), PressAlertButton(1)});
    EXPECT_EQ(1, OSXGUIUtils::RunMessageBox(MakeBox(2)));
    EXPECT_EQ(4, command.m_Runs.load());
    // The provider was given the command's address, and the command is destroyed before the
    // provider, so the timer must go first.
    provider.RemoveTimer(&command, false);
}

// The first box's time-out goes with it: a later box, still up when that time would have come,
// is not closed by it.
TEST_F(OSXMessageBoxesTest, BoxEndedByAButtonLeavesNoTimerBehind)
{
    // One script serves both boxes: the first takes the first press, the second takes the wait and
    // the last press. The wait of 2 s runs past the 1 s time-out of the first box.
    Script({PressAlertButton(0), WaitInAlert(2.0), PressAlertButton(1)});
    EXPECT_EQ(0, OSXGUIUtils::RunMessageBox(MakeBox(2, 1)));
    EXPECT_EQ(1, OSXGUIUtils::RunMessageBox(MakeBox(2)));
    ASSERT_EQ(2U, GetAlerts().size());
    EXPECT_NEAR(2.0, GetAlerts()[1].m_Duration, 0.011);
}

struct NestedProbe
{
    // -2 is neither a button index nor the -1 of a box without a press, so it stays visible if the
    // timer never ran.
    std::int32_t m_InnerResult = -2;
    // Starts as true so that the test fails unless the callback has looked and found the outer box
    // still open.
    bool m_OuterEndedBeforeInner = true;
    // Points to the list and not to the outer box's record, since the inner box adds a record and
    // that may move the elements.
    std::vector<AlertRecord> const* m_Alerts = nullptr;
};

void OpenInnerBox(Platform::Cocoa::RunLoopTimer*, void* info)
{
    auto& probe = *static_cast<NestedProbe*>(info);
    CMessageBoxDescription box;
    box.m_Title = "Inner";
    box.m_ButtonTitles[0] = "Yes";
    box.m_ButtonTitles[1] = "No";
    box.m_ButtonCount = 2;
    // Returns only when the inner box has ended, still inside the outer box's wait, so the next
    // line sees the outer record, the first in the list, as it is at that moment.
    probe.m_InnerResult = OSXGUIUtils::RunMessageBox(box);
    probe.m_OuterEndedBeforeInner = (*probe.m_Alerts)[0].m_Ended;
}

// A box opened by a timer while another box waits runs inside it and ends first, each with its
// own answer; the outer one's time-out, due meanwhile, ends it once the inner one returned.
TEST_F(OSXMessageBoxesTest, BoxOpenedDuringAnotherEndsFirstAndEachGetsItsOwnAnswer)
{
    NestedProbe probe;
    probe.m_Alerts = &m_System->GetAlerts();
    Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
    // An interval of 0 fires once, at 0.05 s, which falls inside the outer box's first wait of 0.1
    // s. The timer holds the probe's address, so it must be off the loop before the probe goes out
    // of scope.
    Platform::Cocoa::RunLoopTimer* const timer =
        Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime() + 0.05, 0.0, OpenInnerBox, &probe);
    // The common modes take in the modal panel mode; in the default mode alone the timer would not
    // fire while a box waits.
    Platform::Cocoa::AddTimer(loop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
    // The outer box waits; the inner one takes the next entries: it waits past the outer time-out.
    Script({WaitInAlert(0.1), WaitInAlert(1.5), PressAlertButton(1)});
    // The inner box opens at 0.05 s and waits 1.5 s, to about 1.55 s, before its second button is
    // pressed. The outer time-out of 1 s has passed by then, so the outer box answers -1 once
    // control is back with it.
    EXPECT_EQ(-1, OSXGUIUtils::RunMessageBox(MakeBox(2, 1)));
    EXPECT_EQ(1, probe.m_InnerResult);
    EXPECT_FALSE(probe.m_OuterEndedBeforeInner);
    ASSERT_EQ(2U, GetAlerts().size());
    EXPECT_EQ("The headline", GetAlerts()[0].m_Content.m_MessageText);
    EXPECT_EQ(-1, GetAlerts()[0].m_Answer);
    EXPECT_EQ("Inner", GetAlerts()[1].m_Content.m_MessageText);
    // Return codes count up from the first button, so the button of index 1 has the first code
    // plus 1.
    EXPECT_EQ(Platform::Cocoa::NSAlertFirstButtonReturn + 1, GetAlerts()[1].m_Answer);
    Platform::Cocoa::RemoveTimer(loop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
    Platform::Cocoa::ReleaseTimer(timer);
}
}
}
}

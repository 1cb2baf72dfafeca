/*
 * Exercises a framework window from both sides: through its own methods, and through Objective-C
 * messages or window records that play the user, the window manager and other windows. The
 * fixture's dialog writes its events into a shared log, and Take empties that log, so a test calls
 * it just before the act it wants to observe. Tests then compare the log, the dialog's getters and
 * the record found by the native window. Plain windows serve as owners and strangers, and a test
 * that makes one also closes it.
 */
#include "Vela/GUI/MacOSX/CWindow.h"

#include "CTestGraphicsWidget.h"
#include "CocoaTestObjects.h"
#include "MockGUIObjects.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/NotificationCounter.h"
#include "TestCommands.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CFrameWindow.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXWindowUtils.h"
#include "WindowTestObjects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::MemoryWindowRecord;
using Platform::Cocoa::PixelRect;
using EStyle = CTestDialog::EStyle;

// A plain NSWindow at that Cocoa frame, released when closed, for owners and foreign windows.
Object* CreatePlainWindow(Rect const& frame, std::int64_t level = Platform::Cocoa::NSNormalWindowLevel)
{
    Object* const window =
        SendTo<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow")),
                        "initWithContentRect:styleMask:backing:defer:", frame, Platform::Cocoa::NSWindowStyleMaskTitled,
                        Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
    // The level is set before the window is ordered in, so it first appears among the windows of
    // that level.
    SendTo<void>(window, "setLevel:", level);
    SendTo<void>(window, "orderFront:", static_cast<Object*>(nullptr));
    return window;
}

// Only builds the event. The caller owns it and has to release it, as SendKey does.
Object* MakeKeyEvent(Object* window, char const* text)
{
    Platform::Cocoa::EventFields fields;
    fields.m_Type = Platform::Cocoa::NSEventTypeKeyDown;
    fields.m_Window = window;
    fields.m_Characters = text;
    return Platform::Cocoa::CreateEvent(fields);
}

// Hands the event straight to the window's keyDown: without the application's event queue, so the
// window's own key handling is tested whether or not it is the key window.
void SendKey(Object* window, char const* text)
{
    Object* const event = MakeKeyEvent(window, text);
    SendTo<void>(window, "keyDown:", event);
    SendTo<void>(event, "release");
}

std::string GetPrefixed(char const* name)
{
    Vela::Core::CCharString prefixed;
    prefixed.Attach(OSXGUIUtils::GetUniqueClassName(name));
    // Copied into the returned string before the local holder goes out of scope.
    return prefixed.GetString();
}

// A dialog 300 by 200 at (100, 120) on the screen, not yet created, writing into the log.
class CWindowTest : public CCocoaTest
{
protected:
    // The dialog is a member and so exists before this runs; it only gets its place here, and each
    // test chooses when and in what to create it.
    void SetUp() override
    {
        CCocoaTest::SetUp();
        m_Dialog.SetPosition({100, 120});
        m_Dialog.SetSize({300, 200});
    }

    // Returns the events since the last call and leaves an empty log, so each comparison covers
    // one act only.
    Log Take() { return std::exchange(m_Log, {}); }

    // Declared before the dialog that writes into it: members are destroyed in reverse order, so
    // the log outlives the dialog.
    Log m_Log;
    CTestDialog m_Dialog{m_Log};
};

TEST_F(CWindowTest, BeforeCreationTheStateIsCachedAndTheNewWindowTakesIt)
{
    m_Dialog.SetTitle("Settings");
    m_Dialog.Show(false);
    m_Dialog.SetAlpha(0.5f);
    // Until a native window exists the size reads as the default one, though 300 by 200 is
    // remembered and used at creation. Position, visibility and title read back at once.
    EXPECT_EQ(C2DSize(), m_Dialog.GetSize());
    EXPECT_EQ(C2DSize(), m_Dialog.GetNativeSize());
    EXPECT_EQ(C2DPoint(100, 120), m_Dialog.GetPosition());
    EXPECT_FALSE(m_Dialog.IsVisible());
    EXPECT_STREQ("Settings", m_Dialog.GetTitle());
    // Of the setters called so far, only the one for alpha fires an event.
    EXPECT_EQ((Log{"alpha"}), Take());

    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    Object* const window = m_Dialog.GetNativeWindow();
    MemoryWindowRecord const record = FindWindowRecord(window);
    EXPECT_EQ(100, record.m_Frame.m_X);
    EXPECT_EQ(120, record.m_Frame.m_Y);
    EXPECT_EQ(300, record.m_Frame.m_Width);
    EXPECT_EQ(200, record.m_Frame.m_Height);
    EXPECT_FALSE(record.m_Visible);
    EXPECT_EQ(0.5, SendTo<double>(window, "alphaValue"));
    EXPECT_EQ("Settings", record.m_Style.m_Title);
    EXPECT_EQ(C2DSize(300, 200), m_Dialog.GetSize());
    EXPECT_EQ(C2DSize(300, 200), m_Dialog.GetNativeSize());
    EXPECT_EQ(Vela::Core::C2DRectangle(100, 120, 300, 200), m_Dialog.GetClientRect());
    // Applying the cached alpha to the new window does not fire the alpha event a second time.
    EXPECT_EQ((Log{"create"}), Take());
}

TEST_F(CWindowTest, AlphaIsClampedAndAValueThatDoesNotCompareCountsAsTheStoredOne)
{
    struct Case
    {
        float alpha;
        float stored;
        int notifications;
    };
    // The order matters, as each case starts from the value the last one stored. From 1.0, 1.5
    // clamps to 1.0 and changes nothing; 0.25 is a change; NaN leaves 0.25; -0.5 clamps to 0.0, a
    // change; 0.0 is then the same value again.
    Case const cases[] = {
        {1.5f, 1.0f, 0}, {0.25f, 0.25f, 1}, {std::nanf(""), 0.25f, 0}, {-0.5f, 0.0f, 1}, {0.0f, 0.0f, 0},
    };
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        // Made anew in each pass, so it counts the events of one SetAlpha.
        Vela::Testing::CNotificationCounter const changed(m_Dialog.GetAlphaChangedEvent());
        m_Dialog.SetAlpha(c.alpha);
        EXPECT_EQ(c.stored, m_Dialog.GetAlpha());
        EXPECT_EQ(double(c.stored), SendTo<double>(m_Dialog.GetNativeWindow(), "alphaValue"));
        EXPECT_EQ(c.notifications, changed.GetCount());
    }
}

TEST_F(CWindowTest, UserCloseDestroyAndDeletionFireTheirEventsOnce)
{
    struct Case
    {
        char const* name;
        std::function<void(std::unique_ptr<CTestDialog>&)> act;
        Log events;
    };
    // Only the close box fires the closed event, ahead of the other two. Destroy skips it, and
    // deleting the object fires none of the three.
    Case const cases[] = {
        {"close box",
         [](std::unique_ptr<CTestDialog>& dialog)
         { FindWindowRecord(dialog->GetNativeWindow()).m_Surface->RequestClose(); },
         {"closed", "destroyed", "detached"}},
        {"Destroy", [](std::unique_ptr<CTestDialog>& dialog) { dialog->Destroy(); }, {"destroyed", "detached"}},
        {"deleted while shown", [](std::unique_ptr<CTestDialog>& dialog) { dialog.reset(); }, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log log;
        auto dialog = std::make_unique<CTestDialog>(log);
        dialog->SetSize({200, 100});
        ASSERT_TRUE(dialog->CreateInNativeParent(nullptr));
        // Taken before the act, because afterwards the dialog may be deleted and can no longer
        // name its window.
        Object* const window = dialog->GetNativeWindow();
        log.clear();
        c.act(dialog);
        EXPECT_EQ(c.events, log);
        // The NSWindow went: released when closed.
        EXPECT_EQ(nullptr, FindWindowRecord(window).m_Window);
        if (dialog != nullptr)
        {
            EXPECT_FALSE(dialog->IsCreated());
        }
    }
}

TEST_F(CWindowTest, AnOwnedWindowClosesWithItsOwnerUntilItsOwnershipEnds)
{
    for (bool const released : {false, true})
    {
        SCOPED_TRACE(released);
        Object* const owner = CreatePlainWindow(MakeRect(50, 50, 400, 300));
        ASSERT_TRUE(m_Dialog.CreateInNativeParent(owner));
        EXPECT_EQ(owner, m_Dialog.GetOwnerWindow());
        EXPECT_EQ(owner, m_Dialog.GetOwningWindow());
        // Ends the ownership before the owner closes; the dialog must then survive the close and
        // log nothing.
        if (released)
            m_Dialog.SetOwnerWindow(nullptr);
        Take();
        SendTo<void>(owner, "close");
        EXPECT_EQ(!released, !m_Dialog.IsCreated());
        EXPECT_EQ((released ? Log{} : Log{"destroyed", "detached"}), Take());
        // Needed after the released pass, where the dialog is still open. In the other pass it
        // went with its owner.
        m_Dialog.Destroy();
    }
}

// Owned without being its owner's child: the window stays where it is when its owner moves,
// and names its owner to the owner query (which the platform asks for the editor it stands over).
TEST_F(CWindowTest, AnOwnedWindowStaysOnItsOwnWhenItsOwnerMovesAndNamesItsOwner)
{
    Object* const owner = CreatePlainWindow(MakeRect(50, 50, 400, 300));
    m_Dialog.SetPosition({100, 120});
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(owner));
    // The owner is known although AppKit has no parent window for the dialog, so the two relations
    // must be kept apart.
    EXPECT_EQ(nullptr, SendTo<Object*>(m_Dialog.GetNativeWindow(), "parentWindow"));
    EXPECT_EQ(owner, OSXGUIUtils::GetWindowOwner(m_Dialog.GetNativeWindow()));
    // AppKit carries child windows along when their parent moves. The dialog is only owned, so its
    // frame has to stay at (100, 120).
    SendTo<void>(owner, "setFrameTopLeftPoint:", Platform::ObjC::Point{300, 400});
    MemoryWindowRecord const record = FindWindowRecord(m_Dialog.GetNativeWindow());
    EXPECT_EQ(100, record.m_Frame.m_X);
    EXPECT_EQ(120, record.m_Frame.m_Y);
    m_Dialog.Destroy();
    SendTo<void>(owner, "close");
}

TEST_F(CWindowTest, AWindowTakesAtLeastItsOwnersLevel)
{
    struct Case
    {
        std::int64_t own;
        std::int64_t expected;
    };
    // The result is the higher of the two levels, with the owner at 8: 3 is raised to 8, while 10
    // and 8 stay.
    Case const cases[] = {{3, 8}, {10, 10}, {8, 8}};
    Object* const owner = CreatePlainWindow(MakeRect(50, 50, 400, 300), 8);
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.own);
        SendTo<void>(m_Dialog.GetNativeWindow(), "setLevel:", c.own);
        // From the second pass on this names the owner the dialog already has, and the level must
        // still be compared again: in the last pass it is 8 on both sides.
        m_Dialog.SetOwnerWindow(owner);
        EXPECT_EQ(c.expected, FindWindowRecord(m_Dialog.GetNativeWindow()).m_Level);
    }
    // Lets go of the owner first, so that closing it does not take the dialog along.
    m_Dialog.SetOwnerWindow(nullptr);
    SendTo<void>(owner, "close");
}

TEST_F(CWindowTest, TheObservedOwnerAnswersAlsoWhenTheWindowHasAParentWindow)
{
    Object* const owner = CreatePlainWindow(MakeRect(50, 50, 400, 300));
    Object* const parent = CreatePlainWindow(MakeRect(600, 50, 400, 300));
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(owner));
    // Attached through AppKit, without telling the dialog. Both queries must still name the window
    // given at creation, not this parent.
    SendTo<void>(parent, "addChildWindow:ordered:", m_Dialog.GetNativeWindow(), Platform::Cocoa::NSWindowAbove);
    EXPECT_EQ(owner, m_Dialog.GetOwnerWindow());
    EXPECT_EQ(owner, OSXGUIUtils::GetWindowOwner(m_Dialog.GetNativeWindow()));

    // As a child, the parent window is the owner, and the observed owner is gone.
    m_Dialog.SetOwnerWindow(parent, true);
    EXPECT_EQ(parent, m_Dialog.GetOwnerWindow());
    EXPECT_EQ(parent, SendTo<Object*>(m_Dialog.GetNativeWindow(), "parentWindow"));
    Take();
    // The former owner no longer has a hold on the dialog, so its close must neither destroy it
    // nor log anything that matters here.
    SendTo<void>(owner, "close");
    EXPECT_TRUE(m_Dialog.IsCreated());
    m_Dialog.Destroy();
    SendTo<void>(parent, "close");
}

TEST_F(CWindowTest, EscapeDestroysTheWindowInWindowModeAndOtherKeysReachCocoa)
{
    struct Case
    {
        bool windowMode;
        char const* key;
        bool destroyed;
    };
    // Escape is taken only in window mode, where it destroys the window. Outside that mode, and
    // for a letter or Return in it, the key passes on and is counted once.
    Case const cases[] = {{true, "\x1b", true}, {false, "\x1b", false}, {true, "a", false}, {true, "\r", false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(std::string(c.windowMode ? "window mode, " : "") + c.key);
        Log log;
        CTestDialog dialog(log, EStyle::KeyCounting);
        dialog.SetSize({200, 100});
        dialog.SetWindowMode(c.windowMode);
        ASSERT_TRUE(dialog.CreateInNativeParent(nullptr));
        // The count is shared by all windows of the class, so it is cleared before each key.
        CKeyCountingWindow::Count() = 0;
        SendKey(dialog.GetNativeWindow(), c.key);
        EXPECT_EQ(c.destroyed, !dialog.IsCreated());
        EXPECT_EQ(c.destroyed ? 0 : 1, CKeyCountingWindow::Count());
    }
}

TEST_F(CWindowTest, AKeyForAWindowWhoseObjectLetGoOfItReachesNothing)
{
    auto dialog = std::make_unique<CTestDialog>(m_Log, EStyle::KeyCounting);
    dialog->SetSize({200, 100});
    ASSERT_TRUE(dialog->CreateInNativeParent(nullptr));
    Object* const window = dialog->GetNativeWindow();
    // Kept alive past the object.
    SendTo<Object*>(window, "retain");
    // Deletes the object behind the window while the extra reference keeps the NSWindow itself
    // usable for the messages below.
    dialog.reset();
    CKeyCountingWindow::Count() = 0;
    SendKey(window, "a");
    EXPECT_EQ(0, CKeyCountingWindow::Count());
    // A window with a live object answers yes, as the style test checks; without one it must
    // refuse the keyboard.
    EXPECT_EQ(Platform::ObjC::kNo, SendTo<Platform::ObjC::Bool>(window, "canBecomeKeyWindow"));
    // Balances the retain above.
    SendTo<void>(window, "release");
}

TEST_F(CWindowTest, AModalRunEndsWhenATimerDestroysTheWindowAndLaterClosesStopNothing)
{
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    CRecordingCommand destroy;
    // Takes its own timer out before destroying the window, so that the command runs once, as the
    // count after the run confirms.
    destroy.m_Hook = [&]
    {
        m_Dialog.GetTimerProvider().RemoveTimer(&destroy, false);
        m_Dialog.Destroy();
    };
    // Added before RunModal, which does not return until the run has ended; nothing after that
    // call could end it.
    m_Dialog.GetTimerProvider().AddTimer(50, &destroy);
    Take();
    m_Dialog.RunModal();
    EXPECT_EQ(1, destroy.m_Runs);
    EXPECT_FALSE(m_Dialog.IsInModal());
    EXPECT_FALSE(m_Dialog.IsCreated());
    // Key during the run; retained by it, the NSWindow deallocated after it: Destroy fired the
    // destroy event.
    EXPECT_EQ((Log{"focus", "focus", "destroyed", "detached"}), Take());

    // The window made again and closed during another window's modal run leaves that run
    // alone: it ends by its own timer.
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    Object* const other = CreatePlainWindow(MakeRect(600, 100, 200, 100));
    Object* const application = Platform::Cocoa::GetApplication();
    CRecordingCommand close;
    close.m_Hook = [&]
    {
        m_Dialog.GetTimerProvider().RemoveTimer(&close, false);
        m_Dialog.Destroy();
    };
    CRecordingCommand stop;
    stop.m_Hook = [&]
    {
        m_Dialog.GetTimerProvider().RemoveTimer(&stop, false);
        SendTo<void>(application, "stopModal");
    };
    // The dialog closes first, then the run is stopped. If that close ended the other window's
    // run, the call below would return before the second timer and stop.m_Runs would be 0. The
    // second timer also shows that the dialog's timer provider works on after Destroy.
    m_Dialog.GetTimerProvider().AddTimer(10, &close);
    m_Dialog.GetTimerProvider().AddTimer(60, &stop);
    SendTo<std::int64_t>(application, "runModalForWindow:", other);
    EXPECT_EQ(1, close.m_Runs);
    EXPECT_EQ(1, stop.m_Runs);
    SendTo<void>(other, "close");
}

// The host's calls must return while a dialog shows: the session returns at once, ends at the
// run loop's pass after its window closed (out of the handler that closed it), or inside
// EndModal, and a deleted window takes its session along without calling back.
TEST_F(CWindowTest, AModalSessionReturnsAtOnceAndEndsOnceAfterItsWindowClosedOrInsideEndModal)
{
    Object* const application = Platform::Cocoa::GetApplication();
    struct Case
    {
        char const* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*end)(CTestDialog& dialog);
        // Whether the session ends inside the call.
        bool inside;
    };
    Case const cases[] = {
        {"Destroy", [](CTestDialog& dialog) { dialog.Destroy(); }, false},
        {"close box",
         [](CTestDialog& dialog)
         { SendTo<void>(dialog.GetNativeWindow(), "performClose:", static_cast<Object*>(nullptr)); },
         false},
        {"Escape", [](CTestDialog& dialog) { SendKey(dialog.GetNativeWindow(), "\x1b"); }, false},
        {"EndModal", [](CTestDialog& dialog) { dialog.EndModal(); }, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without window mode the Escape case would not destroy the window, and its session would
        // stay open.
        m_Dialog.SetWindowMode(true);
        ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
        int ended = 0;
        ASSERT_TRUE(m_Dialog.BeginModal([&ended] { ++ended; }));
        EXPECT_TRUE(m_Dialog.IsInModalSession());
        EXPECT_EQ(m_Dialog.GetNativeWindow(), SendTo<Object*>(application, "modalWindow"));
        // One session per window.
        EXPECT_FALSE(m_Dialog.BeginModal([] {}));
        c.end(m_Dialog);
        // For the three ways that close the window the callback must still be waiting here; only
        // EndModal has already made its call.
        EXPECT_EQ(c.inside ? 1 : 0, ended);
        // One pass of the run loop delivers a waiting end. After EndModal it must not deliver a
        // second one, so the count is 1 in each case.
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_EQ(1, ended);
        EXPECT_FALSE(m_Dialog.IsInModalSession());
        EXPECT_EQ(nullptr, SendTo<Object*>(application, "modalWindow"));
        // Leaves no window for the next pass, whichever way the session ended.
        m_Dialog.Destroy();
        Take();
    }

    // Deleted with its session open, or with its end pending.
    for (bool const closedFirst : {false, true})
    {
        SCOPED_TRACE(closedFirst ? "closed, then deleted" : "deleted");
        Log log;
        auto dialog = std::make_unique<CTestDialog>(log);
        ASSERT_TRUE(dialog->CreateInNativeParent(nullptr));
        int ended = 0;
        ASSERT_TRUE(dialog->BeginModal([&ended] { ++ended; }));
        if (closedFirst)
            dialog->Destroy();
        dialog.reset();
        // Gives an end left pending by Destroy its chance to run. The deleted dialog must have
        // withdrawn it, so the callback count stays 0.
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_EQ(0, ended);
        EXPECT_EQ(nullptr, SendTo<Object*>(application, "modalWindow"));
    }

    // Without a window nothing begins.
    EXPECT_FALSE(m_Dialog.BeginModal([] {}));
}

TEST_F(CWindowTest, CreatingAgainDestroysTheFirstWindowThenMakesOneAtTheCachedPlace)
{
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    std::size_t const windows = Platform::Cocoa::GetTopLevelWindowRecords().size();
    m_Dialog.SetPosition({400, 300});
    m_Dialog.SetSize({250, 150});
    // Drops what moving and resizing the live window logged, leaving only the second creation to
    // compare.
    Take();
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    // The old window is fully gone before the new one reports its creation, so the two never exist
    // side by side for the handler.
    EXPECT_EQ((Log{"destroyed", "detached", "create"}), Take());
    // The first window went: counted, since the new one may be given its address.
    EXPECT_EQ(windows, Platform::Cocoa::GetTopLevelWindowRecords().size());
    MemoryWindowRecord const record = FindWindowRecord(m_Dialog.GetNativeWindow());
    EXPECT_EQ(400, record.m_Frame.m_X);
    EXPECT_EQ(300, record.m_Frame.m_Y);
    EXPECT_EQ(250, record.m_Frame.m_Width);
    EXPECT_EQ(150, record.m_Frame.m_Height);
}

TEST_F(CWindowTest, ARefusingEventsHandlerDestroysTheNewWindow)
{
    std::size_t const windows = Platform::Cocoa::GetTopLevelWindowRecords().size();
    m_Dialog.AllowCreation(false);
    EXPECT_FALSE(m_Dialog.CreateInNativeParent(nullptr));
    EXPECT_FALSE(m_Dialog.IsCreated());
    // The handler is asked once the window exists, so a refusal has to undo it: the log shows the
    // creation followed by the events of a normal Destroy.
    EXPECT_EQ((Log{"create", "destroyed", "detached"}), Take());
    EXPECT_EQ(windows, Platform::Cocoa::GetTopLevelWindowRecords().size());
}

TEST_F(CWindowTest, EachStyleMakesItsClassMaskAndButtons)
{
    struct Case
    {
        EStyle style;
        char const* className;
        std::int64_t mask;
        std::vector<std::int64_t> hidden;
        bool closable;
    };
    // The masks add up AppKit's style bits: titled 1, closable 2, utility window 16. So 17 is a
    // utility panel without a close box and 19 one with it. The hidden buttons 1 and 2 are those
    // for miniaturizing and zooming.
    Case const cases[] = {
        {EStyle::Frame, "CWindow_NSWindow", 3, {}, true},
        {EStyle::Dialog, "CWindow_NSWindow", 3, {}, true},
        {EStyle::UtilityPanel, "CWindow_NSPanel", 17, {1, 2}, false},
        {EStyle::ClosableUtilityPanel, "CWindow_NSPanel", 19, {1, 2}, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.mask);
        Log log;
        CTestDialog dialog(log, c.style);
        dialog.SetSize({200, 100});
        ASSERT_TRUE(dialog.CreateInNativeParent(nullptr));
        MemoryWindowRecord const record = FindWindowRecord(dialog.GetNativeWindow());
        EXPECT_EQ(GetPrefixed(c.className), record.m_ClassName);
        EXPECT_EQ(c.mask, record.m_StyleMask);
        EXPECT_EQ(c.hidden, record.m_HiddenButtons);
        EXPECT_EQ(c.closable, record.m_Style.m_Closable);
        // Every framework window takes the keyboard.
        EXPECT_EQ(Platform::ObjC::kYes, SendTo<Platform::ObjC::Bool>(dialog.GetNativeWindow(), "canBecomeKeyWindow"));
    }
    // A frame window built without naming a style gets the same mask as the Frame style.
    CFrameWindow frame;
    frame.SetSize({200, 100});
    ASSERT_TRUE(frame.CreateInNativeParent(nullptr));
    EXPECT_EQ(3, FindWindowRecord(frame.GetNativeWindow()).m_StyleMask);
}

TEST_F(CWindowTest, TheWindowWrapsItsContentWidgetAndFollowsItsSizeKeepingItsTopEdge)
{
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    // A new window's content is a plain view, which comes as an adapter.
    IWidget* const plain = m_Dialog.GetContentWidget();
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(SendTo<Object*>(m_Dialog.GetNativeWindow(), "contentView"), plain->GetNativeView());

    CTestGraphicsWidget widget;
    widget.SetSize({120, 80});
    // Creating the widget in the window makes it the content, and the window shrinks from 300 by
    // 200 to the widget's size while its top-left corner stays.
    ASSERT_TRUE(widget.CreateInWindow(m_Dialog));
    EXPECT_EQ(&widget, m_Dialog.GetContentWidget());
    EXPECT_EQ(C2DSize(120, 80), m_Dialog.GetSize());
    EXPECT_EQ(C2DPoint(100, 120), m_Dialog.GetPosition());
    Take();
    // Cocoa places a window by its bottom-left corner. Growing from 80 to 90 rows under a fixed
    // top edge therefore lowers the origin by 10, which explains the second frame event.
    widget.SetSize({140, 90});
    EXPECT_EQ(C2DSize(140, 90), m_Dialog.GetSize());
    EXPECT_EQ(C2DPoint(100, 120), m_Dialog.GetPosition());
    // Kept at the top, the window's Cocoa origin moved too.
    EXPECT_EQ((Log{"frame", "size", "frame"}), Take());
}

TEST_F(CWindowTest, TheWindowManagersResizeFiresTheFrameEventBeforeTheSizeEventAndAMoveOnlyTheFrameEvent)
{
    struct Case
    {
        char const* name;
        PixelRect geometry;
        Log events;
    };
    // The window starts at (100, 120) with 200 rows, so its bottom is at 320; the resize to top
    // 110 and 210 rows keeps it there. The move starts from that result and leaves the size alone,
    // so no size event follows.
    Case const cases[] = {
        // The bottom edge stays, and with it the Cocoa origin.
        {"resize", {100, 110, 320, 210}, {"frame", "size"}},
        {"move", {150, 170, 320, 210}, {"frame"}},
    };
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Take();
        // Acts on the window's surface, as the window manager would, and not through the dialog's
        // setters.
        FindWindowRecord(m_Dialog.GetNativeWindow()).m_Surface->MoveOrResize(c.geometry);
        EXPECT_EQ(c.events, Take());
        EXPECT_EQ(C2DPoint(c.geometry.m_X, c.geometry.m_Y), m_Dialog.GetPosition());
        EXPECT_EQ(C2DSize(c.geometry.m_Width, c.geometry.m_Height), m_Dialog.GetSize());
    }
}

TEST_F(CWindowTest, SettingTheSameOwnedContentKeepsItAndAnotherDeletesIt)
{
    bool firstDeleted = false;
    // Allocated with new because the window is about to own it and will delete it.
    auto* const first = new CTestGraphicsWidget;
    CRecordingCommand deleting;
    deleting.m_Hook = [&] { firstDeleted = true; };
    first->GetDeletingEvent().AddCommand(&deleting);
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    first->SetSize({60, 40});
    ASSERT_TRUE(first->CreateInWidget(*m_Dialog.GetContentWidget()));
    m_Dialog.SetContentWidget(first, true);
    // Replacing the content deletes an owned one, so naming the same widget again must be
    // recognised, or the window would keep a deleted widget.
    m_Dialog.SetContentWidget(first, true);
    EXPECT_FALSE(firstDeleted);
    EXPECT_EQ(first, m_Dialog.GetContentWidget());

    CTestGraphicsWidget second;
    // Passed as not owned, since this widget lives on the stack and must not be deleted by the
    // window.
    m_Dialog.SetContentWidget(&second, false);
    EXPECT_TRUE(firstDeleted);
}

TEST_F(CWindowTest, AContentWidgetDeletedBeforeItsWindowIsForgotten)
{
    auto widget = std::make_unique<CTestGraphicsWidget>();
    widget->SetSize({60, 40});
    // Set before the window exists, so the window holds the pointer through its own creation and
    // the widget's.
    m_Dialog.SetContentWidget(widget.get(), false);
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    ASSERT_TRUE(widget->CreateInWindow(m_Dialog));
    widget.reset();
    // The window neither follows nor deletes what is gone (AddressSanitizer).
    m_Dialog.SetContentWidget(nullptr, false);
    m_Dialog.Destroy();
}

TEST_F(CWindowTest, TitlesReadBackFromTheNativeWindow)
{
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    m_Dialog.SetTitle("Chorus");
    EXPECT_STREQ("Chorus", m_Dialog.GetTitle());
    // A null title counts as an empty one, and the getter returns an empty string, not null.
    m_Dialog.SetTitle(nullptr);
    EXPECT_STREQ("", m_Dialog.GetTitle());
    EXPECT_EQ("", FindWindowRecord(m_Dialog.GetNativeWindow()).m_Style.m_Title);
}

TEST_F(CWindowTest, FocusFollowsTheKeyWindowAndRemovingItKeepsTheWindowKey)
{
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    Take();
    m_Dialog.SetFocus(true);
    EXPECT_TRUE(m_Dialog.HasFocus());
    // Asking to drop the focus changes nothing; the dialog loses it only when another window
    // becomes key. Hence two focus events in the log, one for gaining and one for losing it.
    m_Dialog.SetFocus(false);
    EXPECT_TRUE(m_Dialog.HasFocus());
    Object* const other = CreatePlainWindow(MakeRect(600, 100, 200, 100));
    SendTo<void>(other, "makeKeyWindow");
    EXPECT_FALSE(m_Dialog.HasFocus());
    EXPECT_EQ((Log{"focus", "focus"}), Take());
    SendTo<void>(other, "close");
}

TEST_F(CWindowTest, InALightWidgetTheWindowMovesByTheLightWidgetsPlaceUnlessItIsNotHosted)
{
    ::testing::NiceMock<CMockLightWidget> light;
    ON_CALL(light, GetHostWidget()).WillByDefault(::testing::Return(nullptr));
    ON_CALL(light, GetPositionInWindow()).WillByDefault(::testing::Return(C2DPoint(10, 20)));
    // Without a host widget creation fails and the position must stay untouched, or a later try
    // would add the offset twice.
    EXPECT_FALSE(m_Dialog.CreateInLightWidget(light));
    EXPECT_EQ(C2DPoint(100, 120), m_Dialog.GetPosition());

    Object* const owner = CreatePlainWindow(MakeRect(50, 50, 400, 300));
    CTestGraphicsWidget host;
    host.SetSize({100, 100});
    ASSERT_TRUE(host.CreatePlainViewInNativeParent(SendTo<Object*>(owner, "contentView")));
    ON_CALL(light, GetHostWidget()).WillByDefault(::testing::Return(&host));
    ASSERT_TRUE(m_Dialog.CreateInLightWidget(light));
    // The light widget's place is added to the dialog's own: 100 + 10 and 120 + 20. The owner is
    // the window that holds the host widget's view.
    EXPECT_EQ(C2DPoint(110, 140), m_Dialog.GetPosition());
    EXPECT_EQ(owner, m_Dialog.GetOwnerWindow());
    // Taken down from the inside out: the dialog, the host widget, then the window that holds its
    // view and owns the dialog.
    m_Dialog.Destroy();
    host.Destroy();
    SendTo<void>(owner, "close");
}

TEST_F(CWindowTest, InAWindowTheNewWindowIsOwnedByThatWindow)
{
    // The owner gets its own log, so its events do not mix with those of the dialog.
    Log log;
    CTestDialog owner(log);
    owner.SetSize({400, 300});
    ASSERT_TRUE(owner.CreateInNativeParent(nullptr));
    ASSERT_TRUE(m_Dialog.CreateInWindow(owner));
    EXPECT_EQ(owner.GetNativeWindow(), m_Dialog.GetOwnerWindow());
    // Centres on the screen, not over the owner: the expected place uses only the screen's size
    // and the dialog's 300 by 200.
    CWindow::Center(m_Dialog);
    EXPECT_EQ(C2DPoint((Vela::Testing::kTestScreenWidth - 300) / 2, (kScreenHeight - 200) / 2), m_Dialog.GetPosition());
    Take();
    owner.Destroy();
    EXPECT_EQ((Log{"destroyed", "detached"}), Take());
}

TEST_F(CWindowTest, TheDefaultButtonIsAppliedAgainAtCreationUnlessItWasDeleted)
{
    auto button = std::make_unique<CTestButton>(m_Log, "ok");
    m_Dialog.GetDefaultButtonManager().SetDefaultButton(button.get());
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    // The first entry comes from SetDefaultButton. Creation then takes the state off the button
    // and gives it back, both before the create event.
    EXPECT_EQ((Log{"ok default", "ok not default", "ok default", "create"}), Take());
    // The manager must drop its pointer when the button dies; creating the window again would
    // otherwise reach a deleted button.
    button.reset();
    EXPECT_EQ(nullptr, m_Dialog.GetDefaultButtonManager().GetDefaultButton());
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    EXPECT_EQ((Log{"destroyed", "detached", "create"}), Take());
}

TEST_F(CWindowTest, FrameworkWindowsAndForeignOnesTakeTheirAlphaAndAnswerTheirOpacity)
{
    ASSERT_TRUE(m_Dialog.CreateInNativeParent(nullptr));
    Object* const native = m_Dialog.GetNativeWindow();
    EXPECT_EQ(&m_Dialog, CWindowRoot::GetWindowBehindNativeWindow(native));
    EXPECT_TRUE(IsObjectOpaque(native));
    Take();
    SetObjectAlpha(native, 0.5f);
    // The same value again must not notify, so the log holds a single alpha event.
    SetObjectAlpha(native, 0.5f);
    EXPECT_EQ((Log{"alpha"}), Take());
    EXPECT_EQ(0.5f, m_Dialog.GetAlpha());
    EXPECT_FALSE(IsObjectOpaque(native));

    Platform::Cocoa::CMemoryHostWindow& host = m_WindowSystem->CreateHostWindow({10, 10, 300, 200});
    Object* const foreign = CreatePlainWindow(MakeRect(600, 100, 200, 100));
    Object* const embedding = Platform::Cocoa::CreateEmbeddingWindow(host.GetHandle());
    for (Object* const window : {foreign, embedding})
    {
        // No framework object stands behind either window, so the helpers have to read and set the
        // alpha on the native window itself.
        EXPECT_EQ(nullptr, CWindowRoot::GetWindowBehindNativeWindow(window));
        EXPECT_TRUE(IsObjectOpaque(window));
        SetObjectAlpha(window, 0.25f);
        EXPECT_EQ(0.25, SendTo<double>(window, "alphaValue"));
        EXPECT_FALSE(IsObjectOpaque(window));
        SendTo<void>(window, "close");
    }
    // Nothing done to the foreign windows may show up as an event of the dialog.
    EXPECT_EQ(Log{}, Take());
}
}
}
}

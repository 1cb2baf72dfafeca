/*
 * Exercises windows and views through Objective-C messages and compares them with the in-memory
 * surfaces of a test window system. Views and windows of run-time subclasses write what happens to
 * them into probes on the test's stack or into one file-wide counter, which is set back before
 * each test. A test that needs the window system's side takes the last surface in the list right
 * after creating its window, then either messages the window and reads the surface or drives the
 * surface and reads the window. The modal tests have to put a timer into the modal run loop mode
 * first, because the run blocks the test until that timer's callback stops it.
 */
#include "AppKitTestViews.h"
#include "WindowProbes.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// A responder whose answers to becoming and resigning the test chooses, and which records them.
struct ResponderProbe
{
    // Both answers start as yes, so a test can install the view as first responder and only then
    // change one of them.
    Bool m_Becomes = kYes;
    Bool m_Resigns = kYes;
    // One letter per question in the order asked: 'b' for becoming, 'r' for resigning.
    std::vector<char> m_Calls;
};

// Reads back the pointer that CreateResponderView stored in the instance. The view does not own
// the probe, so the probe must live as long as responder messages can still reach the view.
ResponderProbe* GetResponderProbe(Object* view)
{
    void* probe = nullptr;
    Platform::ObjC::GetInstanceVariable(view, "m_Responder", probe);
    return static_cast<ResponderProbe*>(probe);
}

// Stands in for NSView's method without calling it, so the probe alone decides the answer. The
// call is recorded before answering, which means a refusal leaves its 'b' too.
Bool Become(Object* self, Selector)
{
    GetResponderProbe(self)->m_Calls.push_back('b');
    return GetResponderProbe(self)->m_Becomes;
}

// Counterpart of Become: a refused resignation is recorded as well, which is how a test tells
// "asked and refused" from "not asked".
Bool Resign(Object* self, Selector)
{
    GetResponderProbe(self)->m_Calls.push_back('r');
    return GetResponderProbe(self)->m_Resigns;
}

// Returns a view with one reference that belongs to the caller. The class is built on the first
// call and kept in the static, so later calls only create instances of it.
Object* CreateResponderView(ResponderProbe& probe)
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"),
                                                                           "Platform::Cocoa::Testing.Responder");
        // Room for one pointer: 8 bytes, with the alignment given as a power of two, 1 << 3 = 8.
        // The Objective-C runtime fixes the instance layout at registration, so the variable has
        // to be added before RegisterClass.
        Platform::ObjC::AddInstanceVariable(built, "m_Responder", 8, 3);
        Platform::ObjC::AddTypedMethods(built, {{"becomeFirstResponder", Become}, {"resignFirstResponder", Resign}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    Object* const view = Platform::ObjC::CreateInstance(s_Class);
    // Stored before the initialiser runs, so a responder message sent during initialisation would
    // already find its probe.
    Platform::ObjC::SetInstanceVariable(view, "m_Responder", &probe);
    return Send<Object*>(view, Sel("initWithFrame:"), MakeRect(0, 0, 10, 10));
}

// Lives outside the windows because it is read after they are gone. All windows of the counted
// class share it.
int g_WindowDeallocs = 0;

// Counts first and then hands dealloc on to NSWindow, without which the window's own teardown
// would not run. The object must not be touched after the super call.
void CountWindowDealloc(Object* self, Selector selector)
{
    ++g_WindowDeallocs;
    Platform::ObjC::SendSuper<void>(self, Platform::Cocoa::GetAppKitClass("NSWindow"), selector);
}

// A window of a run-time subclass that counts its deallocation.
Object* CreateCountedWindow(Rect const& contentRect, std::int64_t styleMask = Platform::Cocoa::NSWindowStyleMaskTitled)
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSWindow"),
                                                                           "Platform::Cocoa::Testing.Window");
        Platform::ObjC::AddTypedMethods(built, {{"dealloc", CountWindowDealloc}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    // The tests rely on the surface being in the window system's list as soon as this returns,
    // before the window is ordered in. The caller gets the one reference from creation, which
    // close gives up by default.
    return Send<Object*>(Platform::ObjC::CreateInstance(s_Class), Sel("initWithContentRect:styleMask:backing:defer:"),
                         contentRect, styleMask, Platform::Cocoa::NSBackingStoreBuffered, kNo);
}

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetTestWindowSystem();
        // The tests expect absolute counts, so what an earlier test left here must not carry over.
        g_WindowDeallocs = 0;
    }

    // Meant to be compared with an earlier count, so that surfaces of other windows do not disturb
    // a test.
    static std::size_t CountSurfaces() { return GetTestWindowSystem().GetTopLevelSurfaces().size(); }
};

// Follows ownership down the tree: the window holds the content view, which holds the child, so
// one close has to bring all three to dealloc exactly once.
TEST_F(WindowTest, CloseDeallocatesTheWindowAndItsViewsOnce)
{
    std::size_t const surfaces = CountSurfaces();
    Object* const window = CreateCountedWindow(MakeRect(0, 0, 200, 100));
    ViewProbe contentProbe;
    ViewProbe childProbe;
    // Starts at 1 by 1, so a width of 200 later on can only come from the window.
    Object* const content = CreateProbeView(contentProbe, MakeRect(0, 0, 1, 1));
    Object* const child = CreateProbeView(childProbe, MakeRect(0, 0, 10, 10));
    Send<void>(content, Sel("addSubview:"), child);
    // The superview holds its own reference by now. Giving up the one from creation leaves the
    // tree as sole owner; otherwise the child would outlive the window and its count would stay 0.
    ReleaseObject(child);
    Send<void>(window, Sel("setContentView:"), content);
    ReleaseObject(content);
    // The content view takes the window's size.
    EXPECT_EQ(200.0, Send<Rect>(content, Sel("frame")).m_Size.m_Width);
    EXPECT_EQ(surfaces + 1, CountSurfaces());

    {
        // Listens to this window alone, and only for the length of the block around the close.
        CNoticeObserver const observer(Platform::Cocoa::NSWindowWillCloseNotification(), window);
        Send<void>(window, Sel("close"));
        EXPECT_EQ(1, observer.Get().m_Count);
    }
    // The test releases nothing itself: close gave up the reference from creation, and that was
    // the last one.
    EXPECT_EQ(1, g_WindowDeallocs);
    EXPECT_EQ(1, contentProbe.m_Deallocs);
    EXPECT_EQ(1, childProbe.m_Deallocs);
    EXPECT_EQ(surfaces, CountSurfaces());
}

// Checks the reference count around close in both settings of released-when-closed. First window:
// 1 from creation, 2 after retain, 1 after close, still 1 after the second close, 0 after the
// release.
TEST_F(WindowTest, RetainedWindowSurvivesCloseAndAClosedWindowIsReleasedOnce)
{
    Object* const window = CreateCountedWindow(MakeRect(0, 0, 200, 100));
    // This extra reference keeps the window valid for the messages sent to it after close.
    Send<Object*>(window, Sel("retain"));
    Send<void>(window, Sel("makeKeyAndOrderFront:"), static_cast<Object*>(nullptr));
    Send<void>(window, Sel("close"));
    EXPECT_EQ(0, g_WindowDeallocs);
    EXPECT_EQ(kNo, Send<Bool>(window, Sel("isVisible")));
    EXPECT_EQ(kNo, Send<Bool>(window, Sel("isKeyWindow")));
    // Closing again gives back nothing more: the reference left is the test's.
    Send<void>(window, Sel("close"));
    EXPECT_EQ(0, g_WindowDeallocs);
    ReleaseObject(window);
    EXPECT_EQ(1, g_WindowDeallocs);

    Object* const kept = CreateCountedWindow(MakeRect(0, 0, 200, 100));
    // Close now leaves the reference from creation alone, so the count stays at the 1 of the first
    // window until the test's own release makes it 2.
    Send<void>(kept, Sel("setReleasedWhenClosed:"), kNo);
    Send<void>(kept, Sel("close"));
    EXPECT_EQ(1, g_WindowDeallocs);
    ReleaseObject(kept);
    EXPECT_EQ(2, g_WindowDeallocs);
}

// Pins down the order of questions in makeFirstResponder: the current responder is asked to resign
// first, and the new one is asked only if that succeeded.
TEST_F(WindowTest, FirstResponderChangesOnlyWhenBothSidesAgree)
{
    struct Case
    {
        Bool m_OldResigns;
        Bool m_NewBecomes;
        // Decides both the answer expected from makeFirstResponder: and which view is first
        // responder afterwards.
        bool m_Changes;
        std::vector<char> m_OldCalls;
        std::vector<char> m_NewCalls;
    };
    // In the second row the old view refuses, so the new one is not asked and its list stays
    // empty. In the third both are asked and the new one refuses: the old view remains first
    // responder without a further 'b'.
    Case const cases[] = {
        {kYes, kYes, true, {'r'}, {'b'}},
        {kNo, kYes, false, {'r'}, {}},
        {kYes, kNo, false, {'r'}, {'b'}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.m_OldResigns) << int(c.m_NewBecomes));
        Object* const window = CreateWindow(MakeRect(0, 0, 200, 100));
        Object* const content = Send<Object*>(window, Sel("contentView"));
        ResponderProbe oldProbe;
        ResponderProbe newProbe;
        Object* const oldView = CreateResponderView(oldProbe);
        Object* const newView = CreateResponderView(newProbe);
        Send<void>(content, Sel("addSubview:"), oldView);
        Send<void>(content, Sel("addSubview:"), newView);
        // A window without a chosen responder is its own first responder.
        EXPECT_EQ(window, Send<Object*>(window, Sel("firstResponder")));
        ASSERT_EQ(kYes, Send<Bool>(window, Sel("makeFirstResponder:"), oldView));
        // Making the old view first responder recorded a 'b'. It is dropped here so that the lists
        // hold only what the change under test causes.
        oldProbe.m_Calls.clear();
        oldProbe.m_Resigns = c.m_OldResigns;
        newProbe.m_Becomes = c.m_NewBecomes;

        EXPECT_EQ(c.m_Changes ? kYes : kNo, Send<Bool>(window, Sel("makeFirstResponder:"), newView));
        EXPECT_EQ(c.m_Changes ? newView : oldView, Send<Object*>(window, Sel("firstResponder")));
        EXPECT_EQ(c.m_OldCalls, oldProbe.m_Calls);
        EXPECT_EQ(c.m_NewCalls, newProbe.m_Calls);

        // A first responder that leaves the window leaves the window its own first responder.
        oldProbe.m_Resigns = kYes;
        // This is the new view in the first case and the old one in the other two, so both kinds
        // of outcome go through the removal.
        Object* const current = Send<Object*>(window, Sel("firstResponder"));
        Send<void>(current, Sel("removeFromSuperview"));
        EXPECT_EQ(window, Send<Object*>(window, Sel("firstResponder")));
        // The test's own references kept both views valid through the removal; the window is
        // closed only after they are given up.
        ReleaseObject(oldView);
        ReleaseObject(newView);
        Send<void>(window, Sel("close"));
    }
}

// Checks the conversion between window coordinates, which count up from the bottom of the screen,
// and surface rows, which count down from the top.
TEST_F(WindowTest, SurfaceFollowsTheFrameAndTheOrdering)
{
    Object* const window = CreateWindow(MakeRect(0, 0, 200, 100));
    // The window just created has the last surface in the list. The reference is good only until
    // the window closes, since closing takes the surface away.
    Platform::Cocoa::CMemorySurface const& surface = *GetTestWindowSystem().GetTopLevelSurfaces().back();
    EXPECT_FALSE(surface.IsVisible());
    Send<void>(window, Sel("center"));
    // Centred on the 1440 by 900 screen: columns 620 on, rows 400 on.
    EXPECT_EQ(620, surface.GetGeometry().m_X);
    EXPECT_EQ(400, surface.GetGeometry().m_Y);
    // The top edge at 890 of 900 gives row 900 - 890 = 10.
    Send<void>(window, Sel("setFrameTopLeftPoint:"), Point{10.0, 890.0});
    EXPECT_EQ(10, surface.GetGeometry().m_X);
    EXPECT_EQ(10, surface.GetGeometry().m_Y);
    // The origin is the bottom left corner here: the top edge lies at 390 + 400 = 790, so the
    // surface starts at row 900 - 790 = 110.
    Send<void>(window, Sel("setFrame:display:"), MakeRect(10, 390, 300, 400), kYes);
    EXPECT_EQ(110, surface.GetGeometry().m_Y);
    EXPECT_EQ(300, surface.GetGeometry().m_Width);
    EXPECT_EQ(400, surface.GetGeometry().m_Height);
    // The content view covers the whole frame; nothing is taken off its height.
    Rect const content = Send<Rect>(Send<Object*>(window, Sel("contentView")), Sel("frame"));
    EXPECT_EQ(300.0, content.m_Size.m_Width);
    EXPECT_EQ(400.0, content.m_Size.m_Height);

    Send<void>(window, Sel("makeKeyAndOrderFront:"), static_cast<Object*>(nullptr));
    EXPECT_TRUE(surface.IsVisible());
    EXPECT_EQ(kYes, Send<Bool>(window, Sel("isKeyWindow")));
    // Leaving the screen also costs the window its key status, not just its visibility.
    Send<void>(window, Sel("orderOut:"), static_cast<Object*>(nullptr));
    EXPECT_FALSE(surface.IsVisible());
    EXPECT_EQ(kNo, Send<Bool>(window, Sel("isKeyWindow")));
    Send<void>(window, Sel("close"));
}

// Carries the surface into the timer callback and the style seen there back out to the test.
struct ModalProbe
{
    Platform::Cocoa::CMemorySurface const* m_Surface = nullptr;
    Platform::Cocoa::TopLevelStyle m_Style;
};

// Runs inside the modal run, the only time the modal style can be observed. The style is copied
// before stopModal, as it reverts once the run is over.
void RecordStyleAndStop(Platform::Cocoa::RunLoopTimer*, void* info)
{
    auto* const probe = static_cast<ModalProbe*>(info);
    probe->m_Style = probe->m_Surface->GetTopLevelStyle();
    Send<void>(Platform::Cocoa::GetApplication(), Sel("stopModal"));
}

TEST_F(WindowTest, SurfaceIsToldTheTitleAndWhetherTheWindowIsAPopUpOrAModalDialog)
{
    Object* const window = CreateWindow(MakeRect(0, 0, 200, 100));
    Platform::Cocoa::CMemorySurface const& surface = *GetTestWindowSystem().GetTopLevelSurfaces().back();
    EXPECT_EQ(Platform::Cocoa::TopLevelKind::Normal, surface.GetTopLevelStyle().m_Kind);
    EXPECT_FALSE(surface.GetTopLevelStyle().m_Modal);
    // A title outside ASCII shows that the text survives the way through the string object to the
    // surface's UTF-8.
    Object* const title = Platform::Cocoa::CreateString("Über");
    Send<void>(window, Sel("setTitle:"), title);
    ReleaseObject(title);
    EXPECT_EQ("Über", surface.GetTopLevelStyle().m_Title);

    ModalProbe probe;
    probe.m_Surface = &surface;
    // Due at once and, with an interval of 0, fires a single time.
    Platform::Cocoa::RunLoopTimer* const timer =
        Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime(), 0.0, RecordStyleAndStop, &probe);
    // The modal run turns the loop in this mode. In another mode the timer would not fire, and the
    // run would not end.
    Platform::Cocoa::AddTimer(Platform::Cocoa::GetCurrentRunLoop(), timer, Platform::Cocoa::NSModalPanelRunLoopMode);
    Send<std::int64_t>(Platform::Cocoa::GetApplication(), Sel("runModalForWindow:"), window);
    Platform::Cocoa::ReleaseTimer(timer);
    EXPECT_EQ(Platform::Cocoa::TopLevelKind::Dialog, probe.m_Style.m_Kind);
    EXPECT_TRUE(probe.m_Style.m_Modal);
    EXPECT_EQ("Über", probe.m_Style.m_Title);
    // The kind and the modal flag belong to the run, not to the window: both are back at their
    // former values once it has returned.
    EXPECT_EQ(Platform::Cocoa::TopLevelKind::Normal, surface.GetTopLevelStyle().m_Kind);
    EXPECT_FALSE(surface.GetTopLevelStyle().m_Modal);
    Send<void>(window, Sel("close"));

    // Gets no title, level or other hint after creation, so the pop-up kind must follow from what
    // the initialiser is given, the borderless mask among it.
    Object* const menu =
        Send<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow")),
                      Sel("initWithContentRect:styleMask:backing:defer:"), MakeRect(0, 0, 80, 120),
                      Platform::Cocoa::NSWindowStyleMaskBorderless, Platform::Cocoa::NSBackingStoreBuffered, kNo);
    EXPECT_EQ(Platform::Cocoa::TopLevelKind::PopUpMenu,
              GetTestWindowSystem().GetTopLevelSurfaces().back()->GetTopLevelStyle().m_Kind);
    Send<void>(menu, Sel("close"));
}

// A close request from outside is honoured only if the style mask has the closable bit; a window
// with just a title stays open.
TEST_F(WindowTest, CloseRequestOfTheWindowSystemClosesOnlyAWindowWithACloseBox)
{
    struct Case
    {
        std::int64_t m_StyleMask;
        int m_Deallocs;
    };
    Case const cases[] = {
        {Platform::Cocoa::NSWindowStyleMaskTitled, 0},
        {Platform::Cocoa::NSWindowStyleMaskTitled | Platform::Cocoa::NSWindowStyleMaskClosable, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_StyleMask);
        // The expected number is per case, so the loop starts each one from 0.
        g_WindowDeallocs = 0;
        Object* const window = CreateCountedWindow(MakeRect(0, 0, 50, 50), c.m_StyleMask);
        // Taken after creation, so it includes this window: a successful close leaves one surface
        // fewer, an ignored one the same number.
        std::size_t const surfaces = CountSurfaces();
        GetTestWindowSystem().GetTopLevelSurfaces().back()->RequestClose();
        EXPECT_EQ(c.m_Deallocs, g_WindowDeallocs);
        EXPECT_EQ(surfaces - std::size_t(c.m_Deallocs), CountSurfaces());
        // Only the window that ignored the request still exists. The other has been deallocated
        // and may not be messaged again.
        if (c.m_Deallocs == 0)
            Send<void>(window, Sel("close"));
    }
}
// The close box goes through windowShouldClose before anything closes. The rows cover a yes, a no,
// and a window whose close button is hidden, where the question is not even put.
TEST_F(WindowTest, CloseBoxAsksWindowShouldCloseThroughTheRuntimeAndClosesOnYes)
{
    struct Case
    {
        char const* m_Class;
        Bool m_Answer;
        // Numbers of the standard buttons to hide: 0 is the close button, 1 and 2 are minimise and
        // zoom.
        std::vector<std::int64_t> m_Hidden;
        std::vector<std::string> m_Log;
        // Expected both as will-close notifications and as deallocations, since the window is
        // released when it closes.
        int m_Closes;
    };
    // The first row hides the other two buttons, which must not keep the close box from working.
    Case const cases[] = {
        {"NSPanel", kYes, {1, 2}, {"w:shouldClose"}, 1},
        {"NSWindow", kNo, {}, {"w:shouldClose"}, 0},
        // Without its close button the window has no close box to ask about.
        {"NSWindow", kYes, {0}, {}, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Class << int(c.m_Answer) << c.m_Hidden.size());
        std::vector<std::string> log;
        WindowProbe probe;
        // The log and the answer are set before the window exists, so the probe is complete when
        // the window first uses it.
        probe.m_Log = &log;
        probe.m_ShouldClose = c.m_Answer;
        Object* const window =
            CreateProbeWindow(probe, c.m_Class, MakeRect(0, 0, 50, 50),
                              Platform::Cocoa::NSWindowStyleMaskTitled | Platform::Cocoa::NSWindowStyleMaskClosable);
        HideWindowButtons(window, c.m_Hidden);
        Platform::Cocoa::CMemorySurface* const surface = GetTestWindowSystem().GetTopLevelSurfaces().back();
        {
            CNoticeObserver const willClose(Platform::Cocoa::NSWindowWillCloseNotification(), window);
            surface->RequestClose();
            EXPECT_EQ(c.m_Closes, willClose.Get().m_Count);
        }
        EXPECT_EQ(c.m_Log, log);
        EXPECT_EQ(c.m_Closes, probe.m_Deallocs);
        if (c.m_Closes == 0)
            Send<void>(window, Sel("close"));
        // Holds in every row. In the second the answer is still no, yet the direct close went
        // through: close itself does not ask, only the close box does.
        EXPECT_EQ(1, probe.m_Deallocs);
    }
}

// Hands the surface and the window's probe to the timer callback and brings back what it saw.
struct ModalCloseProbe
{
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
    // The window's probe rather than the window itself, so it can be read whether or not the
    // window still exists.
    WindowProbe const* m_Window = nullptr;
    // Stays at -1 if the callback does not run, which the expected 0 would reveal.
    int m_DeallocsAfterClose = -1;
};

// Closes the running window through its close box, and ends the run as the framework's
// will-close handling does.
void CloseThroughTheCloseBox(Platform::Cocoa::RunLoopTimer*, void* info)
{
    auto* const probe = static_cast<ModalCloseProbe*>(info);
    probe->m_Surface->RequestClose();
    // Read before stopModal, while the run is still on, to show that the close did not yet
    // deallocate the window.
    probe->m_DeallocsAfterClose = probe->m_Window->m_Deallocs;
    Send<void>(Platform::Cocoa::GetApplication(), Sel("stopModal"));
}

// The modal run must keep its window alive: closed in the callback, it still counts 0
// deallocations there and 1 after runModalForWindow: has returned. No close follows at the end
// because the window is gone by then.
TEST_F(WindowTest, CloseRequestDuringAModalRunClosesTheWindowWhichDeallocatesOnceTheRunReturns)
{
    WindowProbe window;
    Object* const panel =
        CreateProbeWindow(window, "NSPanel", MakeRect(0, 0, 50, 50),
                          Platform::Cocoa::NSWindowStyleMaskTitled | Platform::Cocoa::NSWindowStyleMaskClosable |
                              Platform::Cocoa::NSWindowStyleMaskUtilityWindow);
    ModalCloseProbe probe;
    probe.m_Surface = GetTestWindowSystem().GetTopLevelSurfaces().back();
    probe.m_Window = &window;
    Platform::Cocoa::RunLoopTimer* const timer =
        Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime(), 0.0, CloseThroughTheCloseBox, &probe);
    // Has to be the modal mode, as nothing else ends this run.
    Platform::Cocoa::AddTimer(Platform::Cocoa::GetCurrentRunLoop(), timer, Platform::Cocoa::NSModalPanelRunLoopMode);
    Send<std::int64_t>(Platform::Cocoa::GetApplication(), Sel("runModalForWindow:"), panel);
    Platform::Cocoa::ReleaseTimer(timer);
    EXPECT_EQ(0, probe.m_DeallocsAfterClose);
    EXPECT_EQ(1, window.m_Deallocs);
}

// Counts resize and move notifications for changes made by the program and by the window manager.
// A move means that the bottom left origin changed, whichever edge was dragged.
TEST_F(WindowTest, FrameChangesPostOneNotificationPerRealChange)
{
    struct Case
    {
        char const* m_Change;
        // A plain function pointer, so the lambdas below cannot capture and get the window and
        // surface of their case as arguments.
        void (*m_Apply)(Object* window, Platform::Cocoa::CMemorySurface& surface);
        Rect m_Frame;
        int m_Resizes;
        int m_Moves;
    };
    // The window starts at (100, 200), 300 by 300: rows 400 to 699 of the 900-row screen.
    Case const cases[] = {
        {"content size",
         [](Object* window, Platform::Cocoa::CMemorySurface&) {
             // The bottom left corner stays at (100, 200), so this is a resize without a move. The
             // top edge comes down to 300, which puts the surface at row 600.
             Send<void>(window, Sel("setContentSize:"), Size{200.0, 100.0});
         },
         MakeRect(100, 200, 200, 100), 1, 0},
        {"same frame",
         [](Object* window, Platform::Cocoa::CMemorySurface&)
         { Send<void>(window, Sel("setFrame:display:"), MakeRect(100, 200, 300, 300), kYes); },
         MakeRect(100, 200, 300, 300), 0, 0},
        {"window manager move",
         [](Object*, Platform::Cocoa::CMemorySurface& surface) {
             // Surface coordinates: row 400 and height 300 give the origin 900 - 400 - 300 = 200,
             // as before. Only the column differs, hence a move alone.
             surface.MoveOrResize({110, 400, 300, 300});
         },
         MakeRect(110, 200, 300, 300), 0, 1},
        {"window manager resize",
         [](Object*, Platform::Cocoa::CMemorySurface& surface) {
             // The top row stays, but the smaller height lifts the origin to 900 - 400 - 250 =
             // 250. The bottom left corner has changed, so this counts as a move as well as a
             // resize.
             surface.MoveOrResize({100, 400, 300, 250});
         },
         MakeRect(100, 250, 300, 250), 1, 1},
        {"window manager, same place",
         [](Object*, Platform::Cocoa::CMemorySurface& surface) {
             // A report of the geometry the window already has must not post anything.
             surface.MoveOrResize({100, 400, 300, 300});
         },
         MakeRect(100, 200, 300, 300), 0, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Change);
        Object* const window = CreateWindow(MakeRect(100, 200, 300, 300));
        Platform::Cocoa::CMemorySurface& surface = *GetTestWindowSystem().GetTopLevelSurfaces().back();
        // Both observers start after creation, so notifications posted while the window was being
        // set up are not counted.
        CNoticeObserver const resizes(Platform::Cocoa::NSWindowDidResizeNotification(), window);
        CNoticeObserver const moves(Platform::Cocoa::NSWindowDidMoveNotification(), window);
        c.m_Apply(window, surface);
        Rect const frame = Send<Rect>(window, Sel("frame"));
        EXPECT_EQ(c.m_Frame.m_Origin.m_X, frame.m_Origin.m_X);
        EXPECT_EQ(c.m_Frame.m_Origin.m_Y, frame.m_Origin.m_Y);
        EXPECT_EQ(c.m_Frame.m_Size.m_Width, frame.m_Size.m_Width);
        EXPECT_EQ(c.m_Frame.m_Size.m_Height, frame.m_Size.m_Height);
        EXPECT_EQ(c.m_Resizes, resizes.Get().m_Count);
        EXPECT_EQ(c.m_Moves, moves.Get().m_Count);
        // The content view and the surface follow.
        EXPECT_EQ(c.m_Frame.m_Size.m_Height,
                  Send<Rect>(Send<Object*>(window, Sel("contentView")), Sel("frame")).m_Size.m_Height);
        // The conversion back to rows from the top: for the 250 high window, 900 - 250 - 250 =
        // 400.
        EXPECT_EQ(int(kScreenHeight - c.m_Frame.m_Origin.m_Y - c.m_Frame.m_Size.m_Height), surface.GetGeometry().m_Y);
        Send<void>(window, Sel("close"));
    }
}
}
}
}

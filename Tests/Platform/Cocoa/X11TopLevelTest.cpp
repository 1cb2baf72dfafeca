/*
 * Checks the top-level windows made for root surfaces as a second X client sees them. A test takes
 * a surface from GetX11TestSystem(), styles and shows it, finds its window with
 * WaitForOneTopLevel, then reads attributes, properties, focus, grabs or pixels over the host's
 * connection, m_Display. SetUp opens an editor in the host's parent window first, because an open
 * editor decides which window a root is transient for. Loops destroy one surface before making the
 * next, so that the wait finds a single window.
 */
#include "AppKitTestViews.h"
#include "Support/X11TestHost.h"

#include "Platform/Cocoa/Foundation.h"

#include <X11/Xatom.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::TopLevelKind;
using Platform::Cocoa::TopLevelStyle;

// Top-level windows of ours beside the test host, whose editor (its parent window) is open.
class X11TopLevelTest : public X11HostTest
{
protected:
    void SetUp() override
    {
        X11HostTest::SetUp();
        // Without a ready host there is no parent window to open an editor in; m_Editor then stays
        // null, which TearDown's reset() accepts.
        if (!IsReady())
            return;
        m_Editor = GetX11TestSystem()->OpenHostSurface(m_Host->GetParent());
        ASSERT_NE(nullptr, m_Editor);
        // Cleared last, so that the tests that end by expecting an empty log judge what their own
        // bodies caused and not the opening of the editor.
        GetX11Log().clear();
    }

    void TearDown() override
    {
        // The editor goes before the pass runs, so that what its closing leaves to do is handled
        // while the host still exists. A test may have closed it already; a second reset() does
        // nothing.
        m_Editor.reset();
        RunPasses(1);
    }

    std::vector<unsigned long> GetProperty(Window window, char const* name, Atom type) const
    {
        return m_Host->GetProperty(window, name, type);
    }

    // Reads a property of 8-bit items as raw bytes, without converting the encoding. A property
    // that is absent or of another type gives an empty string, because Xlib then reports no items.
    std::string GetText(Window window, char const* name, Atom type) const
    {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        std::string text;
        // The length of 256 counts 32-bit units, so up to 1024 bytes are read; a longer text would
        // come back cut, with the rest counted in left.
        if (XGetWindowProperty(m_Display, window, XInternAtom(m_Display, name, False), 0, 256, False, type, &actualType,
                               &format, &count, &left, &data) == Success &&
            format == 8)
            text.assign(reinterpret_cast<char const*>(data), count);
        // Stands outside the format check because Xlib can return a buffer even when the type did
        // not match and no text was taken.
        if (data != nullptr)
            XFree(data);
        return text;
    }

    Atom GetAtom(char const* name) const { return m_Host->GetAtom(name); }

    std::unique_ptr<Platform::Cocoa::IHostSurface> m_Editor;
};

TEST_F(X11TopLevelTest, ManagedRootsMapOnTheRootWindowWithTheAskedTypeStateTitleAndTransientFor)
{
    struct Case
    {
        TopLevelKind m_Kind;
        bool m_Modal;
        char const* m_Type;
    };
    Case const cases[] = {
        {TopLevelKind::Normal, false, "_NET_WM_WINDOW_TYPE_NORMAL"},
        {TopLevelKind::Dialog, true, "_NET_WM_WINDOW_TYPE_DIALOG"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Type);
        std::unique_ptr<Platform::Cocoa::IRootSurface> surface =
            GetX11TestSystem()->CreateTopLevelSurface({100, 80, 240, 120});
        TopLevelStyle style;
        style.m_Kind = c.m_Kind;
        style.m_Title = "Préférences ✓";
        style.m_Modal = c.m_Modal;
        // Given before the window is shown, since a window manager reads the type and the
        // transient-for hint when a window is mapped.
        surface->SetTopLevelStyle(style);
        surface->SetVisible(true);
        Window const window = WaitForOneTopLevel(IsViewable);
        ASSERT_NE(None, window);
        XWindowAttributes const attributes = m_Host->GetAttributes(window);
        EXPECT_EQ(100, attributes.x);
        EXPECT_EQ(80, attributes.y);
        EXPECT_EQ(240, attributes.width);
        EXPECT_FALSE(attributes.override_redirect);
        EXPECT_EQ(std::vector<unsigned long>{GetAtom(c.m_Type)}, GetProperty(window, "_NET_WM_WINDOW_TYPE", XA_ATOM));
        std::vector<unsigned long> const modal{GetAtom("_NET_WM_STATE_MODAL")};
        // The modal state belongs to the dialog case; for the normal window the property must hold
        // no state.
        EXPECT_EQ(c.m_Modal ? modal : std::vector<unsigned long>{}, GetProperty(window, "_NET_WM_STATE", XA_ATOM));
        // The editor was opened in the host's parent window, yet the hint must name the host's
        // top-level window, which is the one a window manager knows.
        EXPECT_EQ(std::vector<unsigned long>{m_Host->GetTopLevel()},
                  GetProperty(window, "WM_TRANSIENT_FOR", XA_WINDOW));
        EXPECT_EQ("Préférences ✓", GetText(window, "_NET_WM_NAME", GetAtom("UTF8_STRING")));
        // WM_NAME of type STRING is Latin-1: é becomes the byte E9, and the check mark, which
        // Latin-1 lacks, becomes a question mark. The f is written as \x66 because a plain f after
        // \xE9 would be read as another hex digit of that escape.
        EXPECT_EQ("Pr\xE9\x66\xE9rences ?", GetText(window, "WM_NAME", XA_STRING));
        std::vector<unsigned long> const protocols = GetProperty(window, "WM_PROTOCOLS", XA_ATOM);
        EXPECT_NE(protocols.end(), std::find(protocols.begin(), protocols.end(), GetAtom("WM_DELETE_WINDOW")));
        XSizeHints hints{};
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(m_Display, window, &hints, &supplied));
        // Equal minimum and maximum sizes tell the window manager that the user may not resize the
        // window; the style here asks for nothing else.
        EXPECT_EQ(240, hints.min_width);
        EXPECT_EQ(240, hints.max_width);
        EXPECT_EQ(120, hints.max_height);

        surface->SetVisible(false);
        // Hiding unmaps the same X window instead of destroying it; it goes with the surface, as
        // the empty list below shows.
        EXPECT_EQ(window, WaitForOneTopLevel(IsUnmapped));
        surface.reset();
        XSync(m_Display, False);
        EXPECT_TRUE(GetOurTopLevels().empty());
    }
    EXPECT_TRUE(GetX11Log().empty());
}

TEST_F(X11TopLevelTest, WithoutAnOpenEditorAManagedRootIsTransientForNothing)
{
    // Closed before the root is created, so that no editor is left whose top-level window the
    // dialog could name.
    m_Editor.reset();
    std::unique_ptr<Platform::Cocoa::IRootSurface> surface =
        GetX11TestSystem()->CreateTopLevelSurface({10, 10, 50, 50});
    surface->SetTopLevelStyle({TopLevelKind::Dialog, "Alert", true});
    surface->SetVisible(true);
    Window const window = WaitForOneTopLevel(IsViewable);
    EXPECT_TRUE(GetProperty(window, "WM_TRANSIENT_FOR", XA_WINDOW).empty());
}

TEST_F(X11TopLevelTest, PopUpMenuRootIsOverrideRedirectAtTheAskedPlace)
{
    std::unique_ptr<Platform::Cocoa::IRootSurface> surface =
        GetX11TestSystem()->CreateTopLevelSurface({300, 200, 120, 90});
    surface->SetTopLevelStyle({TopLevelKind::PopUpMenu, "", false});
    surface->SetVisible(true);
    Window const window = WaitForOneTopLevel(IsViewable);
    ASSERT_NE(None, window);
    XWindowAttributes const attributes = m_Host->GetAttributes(window);
    // A window manager leaves override-redirect windows alone, so the menu stands exactly at the
    // place asked for, without a frame or a placement policy in between.
    EXPECT_TRUE(attributes.override_redirect);
    EXPECT_EQ(300, attributes.x);
    EXPECT_EQ(200, attributes.y);
    EXPECT_EQ(std::vector<unsigned long>{GetAtom("_NET_WM_WINDOW_TYPE_POPUP_MENU")},
              GetProperty(window, "_NET_WM_WINDOW_TYPE", XA_ATOM));
}

// Two editors, the other one opened last: every root of ours, a pop-up menu and a tooltip too,
// is transient for the top-level window of the editor it stands over.
TEST_F(X11TopLevelTest, EveryRootIsTransientForTheWindowOfItsOwnEditorThoughAnotherOpenedLast)
{
    // Opened after the fixture's editor, so picking the latest editor would name this host's
    // window and fail below. The editor is declared after its host and therefore closes first,
    // while its parent window still exists.
    CX11TestHost other;
    std::unique_ptr<Platform::Cocoa::IHostSurface> const otherEditor =
        GetX11TestSystem()->OpenHostSurface(other.GetParent());
    ASSERT_NE(nullptr, otherEditor);
    struct Case
    {
        TopLevelKind m_Kind;
        char const* m_Name;
    };
    Case const cases[] = {
        {TopLevelKind::Utility, "a utility panel"},
        {TopLevelKind::PopUpMenu, "a pop-up menu"},
        {TopLevelKind::ToolTip, "a tooltip"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        std::unique_ptr<Platform::Cocoa::IRootSurface> surface =
            GetX11TestSystem()->CreateTopLevelSurface({100, 80, 60, 40});
        TopLevelStyle style;
        style.m_Kind = c.m_Kind;
        // Names the editor by the parent window it was opened in; the expected hint is the
        // top-level window above that one.
        style.m_Editor = m_Host->GetParent();
        surface->SetTopLevelStyle(style);
        surface->SetVisible(true);
        Window const window = WaitForOneTopLevel(IsViewable);
        ASSERT_NE(None, window);
        EXPECT_EQ(std::vector<unsigned long>{m_Host->GetTopLevel()},
                  GetProperty(window, "WM_TRANSIENT_FOR", XA_WINDOW));
        surface.reset();
        XSync(m_Display, False);
    }
    EXPECT_TRUE(GetX11Log().empty());
}

TEST_F(X11TopLevelTest, WindowManagersDeleteMessageArrivesAsACloseRequest)
{
    std::unique_ptr<Platform::Cocoa::IRootSurface> surface =
        GetX11TestSystem()->CreateTopLevelSurface({10, 10, 50, 50});
    int requests = 0;
    surface->SetCloseListener([&] { ++requests; });
    surface->SetVisible(true);
    Window const window = WaitForOneTopLevel(IsViewable);
    m_Host->RequestClose(window);
    EXPECT_TRUE(RunUntilTrue([&] { return requests == 1; }));
    // The message is a request: the listener hears of it once, and the window stays mapped until
    // its owner acts.
    EXPECT_EQ(window, WaitForOneTopLevel(IsViewable));
}

TEST_F(X11TopLevelTest, FocusGivenToARootReturnsToTheWindowThatHadItWhenTheRootGoes)
{
    // The host's top-level window has to hold the focus first, since that is the window both cases
    // expect it to return to.
    FocusHost();
    struct Case
    {
        char const* m_Way;
        bool m_Destroy;
    };
    Case const cases[] = {{"hidden", false}, {"destroyed", true}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Way);
        std::unique_ptr<Platform::Cocoa::IRootSurface> surface =
            GetX11TestSystem()->CreateTopLevelSurface({10, 10, 50, 50});
        // Asked before it is shown, the focus comes once it is.
        surface->RequestKeyboardFocus();
        surface->SetVisible(true);
        Window const window = WaitForOneTopLevel(IsViewable);
        EXPECT_TRUE(RunUntilTrue([&] { return m_Host->GetFocus() == window; }));
        if (c.m_Destroy)
            surface.reset();
        else
            surface->SetVisible(false);
        XSync(m_Display, False);
        // Read after a sync alone, with no pass run in between, so hiding or destroying must hand
        // the focus back within the call itself.
        EXPECT_EQ(m_Host->GetTopLevel(), m_Host->GetFocus());
    }
}

TEST_F(X11TopLevelTest, FocusOfAWindowGoneMeanwhileIsLeftToTheServerWithoutAnError)
{
    Window const other = XCreateSimpleWindow(m_Display, DefaultRootWindow(m_Display), 0, 0, 20, 20, 0, 0, 0);
    // The X server refuses the focus to a window that is not viewable, so this one is mapped
    // before it is given the focus.
    XMapWindow(m_Display, other);
    XSync(m_Display, False);
    XSetInputFocus(m_Display, other, RevertToPointerRoot, CurrentTime);
    XSync(m_Display, False);
    std::unique_ptr<Platform::Cocoa::IRootSurface> surface =
        GetX11TestSystem()->CreateTopLevelSurface({10, 10, 50, 50});
    surface->SetVisible(true);
    Window const window = WaitForOneTopLevel(IsViewable);
    surface->RequestKeyboardFocus();
    EXPECT_EQ(window, m_Host->GetFocus());
    // The window that had the focus before the root goes first. Giving the focus back to it would
    // now raise an X error, which must not reach the log when the root is destroyed.
    XDestroyWindow(m_Display, other);
    XSync(m_Display, False);
    surface.reset();
    // X errors arrive asynchronously, so a pass runs before the log is read.
    RunPasses(1);
    EXPECT_TRUE(GetX11Log().empty());
}

TEST_F(X11TopLevelTest, GrabIsRefusedWhileAnotherClientHoldsOneAndReleasedWithTheRoot)
{
    std::unique_ptr<Platform::Cocoa::IRootSurface> surface =
        GetX11TestSystem()->CreateTopLevelSurface({10, 10, 50, 50});
    surface->SetVisible(true);
    // The server also refuses a grab on a window that is not viewable, so the root must be shown
    // before GrabInput can succeed.
    ASSERT_NE(None, WaitForOneTopLevel(IsViewable));

    Window const root = DefaultRootWindow(m_Display);
    // The grab is held through the test's own connection, which makes it a foreign one for the
    // surface.
    ASSERT_EQ(GrabSuccess, XGrabPointer(m_Display, m_Host->GetTopLevel(), False, ButtonPressMask, GrabModeAsync,
                                        GrabModeAsync, None, None, CurrentTime));
    XSync(m_Display, False);
    EXPECT_FALSE(surface->GrabInput());
    XUngrabPointer(m_Display, CurrentTime);
    // XUngrabPointer has no reply and may wait in Xlib's buffer; without the sync, the surface
    // could ask while the server still counts the pointer as grabbed.
    XSync(m_Display, False);

    EXPECT_TRUE(surface->GrabInput());
    // The server answers AlreadyGrabbed only when another client holds the pointer, so this proves
    // that the surface's grab is real.
    EXPECT_EQ(AlreadyGrabbed, XGrabPointer(m_Display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                           None, CurrentTime));
    surface.reset();
    XSync(m_Display, False);
    EXPECT_EQ(GrabSuccess, XGrabPointer(m_Display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                        None, CurrentTime));
    // Destroying the root without an explicit ungrab must free the keyboard as well as the
    // pointer.
    EXPECT_EQ(GrabSuccess, XGrabKeyboard(m_Display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime));
    XUngrabPointer(m_Display, CurrentTime);
    XUngrabKeyboard(m_Display, CurrentTime);
    XSync(m_Display, False);
}

// A window of the AppKit stand-in: its content drawn into its own top-level root, shown
// where its frame says, hidden by orderOut:, gone with close.
TEST_F(X11TopLevelTest, WindowShowsItsContentAtItsFrameUntilOrderedOutAndClosed)
{
    int const screenHeight = DisplayHeight(m_Display, DefaultScreen(m_Display));
    // AppKit counts y upwards from the bottom of the screen to the window's lower edge. With a
    // height of 100, this y puts the upper edge 150 pixels below the top of the screen, which is
    // the y of 150 that X reports below.
    Object* const window = CreateWindow(MakeRect(200, screenHeight - 150 - 100, 160, 100));
    Object* const title = Platform::Cocoa::CreateString("Probe");
    Send<void>(window, Sel("setTitle:"), title);
    ReleaseObject(title);
    // The view counts its deallocation in the probe, so the probe has to outlive the window that
    // holds the view.
    ViewProbe probe;
    probe.m_Fills = true;
    probe.m_Blue = 1.0;
    // Fills the lower left quarter of the view, which is x 0 to 79 and y 50 to 99 in X's rows
    // counted from the top.
    probe.m_FillRect = MakeRect(0, 0, 80, 50);
    Object* const view = CreateProbeView(probe, MakeRect(0, 0, 160, 100));
    Send<void>(window, Sel("setContentView:"), view);
    // With the test's own reference gone, the window keeps the view alive, and closing it must
    // deallocate the view exactly once.
    ReleaseObject(view);
    Send<void>(window, Sel("orderFront:"), static_cast<Object*>(nullptr));
    Window const ours = WaitForOneTopLevel(IsViewable);
    ASSERT_NE(None, ours);
    EXPECT_TRUE(RunUntilTrue([&] { return m_Host->ReadPixel(ours, 0, 99) == 0x0000FFU; }));
    XWindowAttributes const attributes = m_Host->GetAttributes(ours);
    EXPECT_EQ(200, attributes.x);
    EXPECT_EQ(150, attributes.y);
    // Three pixels around the upper right corner of the fill: the last blue one, its right
    // neighbour and the one above it, both window ground. A shift by one pixel or a vertical flip
    // would show here.
    EXPECT_EQ(0x0000FFU, m_Host->ReadPixel(ours, 79, 50));
    EXPECT_EQ(0xECECECU, m_Host->ReadPixel(ours, 80, 50));
    EXPECT_EQ(0xECECECU, m_Host->ReadPixel(ours, 79, 49));
    EXPECT_EQ("Probe", GetText(ours, "_NET_WM_NAME", GetAtom("UTF8_STRING")));
    EXPECT_TRUE(m_Host->WritePicture(ours, testing::TempDir() + "x11-top-level.png"));

    Send<void>(window, Sel("orderOut:"), static_cast<Object*>(nullptr));
    EXPECT_EQ(ours, WaitForOneTopLevel(IsUnmapped));
    Send<void>(window, Sel("close"));
    XSync(m_Display, False);
    EXPECT_TRUE(GetOurTopLevels().empty());
    EXPECT_EQ(1, probe.m_Deallocs);
}
}
}
}

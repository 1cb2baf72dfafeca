/*
 * Opens an editor's embedding window inside a parent window of the test host and checks, through
 * the host's own view of the X server, what the embedded views turn into there. A test puts probe
 * views under the host view, runs passes until the server shows the expected children or pixels,
 * then resizes, hides, exposes, closes or destroys something and looks again. Probes record draws
 * and deallocations, and so show what happened on the view side. The last two tests swap the
 * process-wide X error handler and share static counters, which they reset first, and they put the
 * old handler back at the end.
 */
#include "AppKitTestViews.h"
#include "Support/X11TestHost.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// Colours are 0xRRGGBB, as pixels read from a window are compared with them exactly; a probe
// filling with (1.0, 0.0, 0.0) must give 0xFF0000.
std::uint32_t constexpr kRed = 0xFF0000U;
std::uint32_t constexpr kBlue = 0x0000FFU;
std::uint32_t constexpr kGreen = 0x00FF00U;

// An editor open in the test host's parent window: its embedding window and host view.
class X11EmbeddingTest : public X11EditorLogTest
{
protected:
    // Fills in the probe before the view exists, then hands the view's only lasting reference to
    // the host view. The returned pointer is not owned: it may be used only while the view stays
    // in the tree, and tests rely on this when they expect one deallocation after a close.
    Object* Embed(ViewProbe& probe, Rect const& frame, double red, double green, double blue)
    {
        probe.m_Fills = true;
        probe.m_Red = red;
        probe.m_Green = green;
        probe.m_Blue = blue;
        Object* const view = CreateProbeView(probe, frame);
        Send<void>(m_HostView, Sel("addSubview:"), view);
        ReleaseObject(view);
        return view;
    }

    // The parent's children that are mapped.
    std::vector<Window> GetMappedChildren() const
    {
        std::vector<Window> mapped;
        for (Window child : m_Host->GetChildren(m_Host->GetParent()))
        {
            // A mapped child under an unmapped ancestor is IsUnviewable, not IsUnmapped, so it
            // counts here too.
            if (m_Host->GetAttributes(child).map_state != IsUnmapped)
                mapped.push_back(child);
        }
        return mapped;
    }

    bool ShowsColour(Window window, int x, int y, std::uint32_t colour) const
    {
        return m_Host->ReadPixel(window, x, y) == colour;
    }

    // Tests read a probe after its view is gone, so a probe has to outlive the view that reports
    // to it.
    ViewProbe m_FirstProbe;
    ViewProbe m_SecondProbe;
    ViewProbe m_InnerProbe;
};

TEST_F(X11EmbeddingTest, EmbeddedViewIsOneMappedChildWindowPlacedByItsFrameShowingWhatItDraws)
{
    Object* const view = Embed(m_FirstProbe, MakeRect(20, 30, 200, 100), 1.0, 0.0, 0.0);
    m_InnerProbe.m_Fills = true;
    m_InnerProbe.m_Blue = 1.0;
    Object* const inner = CreateProbeView(m_InnerProbe, MakeRect(10, 10, 40, 20));
    Send<void>(view, Sel("addSubview:"), inner);
    ReleaseObject(inner);

    std::vector<Window> children;
    // Mapping and drawing may come in different passes, so both are waited for. The size test
    // comes first, which keeps children[0] from being read while there is no child.
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            children = GetMappedChildren();
            return children.size() == 1 && ShowsColour(children[0], 0, 0, kRed);
        }));
    XWindowAttributes const attributes = m_Host->GetAttributes(children[0]);
    EXPECT_EQ(20, attributes.x);
    EXPECT_EQ(30, attributes.y);
    EXPECT_EQ(200, attributes.width);
    EXPECT_EQ(100, attributes.height);
    // The subview has no window of its own: the root draws it, unflipped, from the bottom left.
    EXPECT_TRUE(m_Host->GetChildren(children[0]).empty());
    struct Case
    {
        int m_X;
        int m_Y;
        std::uint32_t m_Colour;
    };
    // The inner view covers x 10 to 49 and, counted from the bottom, y 10 to 29. In a window 100
    // high that is rows 70 to 89 from the top, so (10, 89) and (49, 70) are its opposite corners,
    // while (10, 69) and (50, 89) lie one pixel outside.
    Case const cases[] = {
        {0, 0, kRed}, {199, 99, kRed}, {10, 89, kBlue}, {49, 70, kBlue}, {10, 69, kRed}, {50, 89, kRed},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_X << ", " << c.m_Y);
        EXPECT_EQ(c.m_Colour, m_Host->ReadPixel(children[0], c.m_X, c.m_Y));
    }
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-embedded-view.png"));
}

TEST_F(X11EmbeddingTest, HiddenOrRemovedViewLosesItsMappingOrItsWindow)
{
    Object* const view = Embed(m_FirstProbe, MakeRect(0, 0, 50, 40), 1.0, 0.0, 0.0);
    ASSERT_TRUE(RunUntilTrue([&] { return GetMappedChildren().size() == 1; }));
    // No pass runs between this message and the checks, so the unmapping must happen within
    // setHidden: itself. The window remains a child of the parent until the view is removed.
    Send<void>(view, Sel("setHidden:"), Platform::ObjC::kYes);
    XSync(m_Host->GetDisplay(), False);
    EXPECT_TRUE(GetMappedChildren().empty());
    EXPECT_EQ(1U, m_Host->GetChildren(m_Host->GetParent()).size());
    Send<void>(view, Sel("removeFromSuperview"));
    XSync(m_Host->GetDisplay(), False);
    EXPECT_TRUE(m_Host->GetChildren(m_Host->GetParent()).empty());
}

TEST_F(X11EmbeddingTest, ExposureIsBlittedAgainWithoutAnyViewDrawing)
{
    Embed(m_FirstProbe, MakeRect(0, 0, 200, 100), 0.0, 1.0, 0.0);
    std::vector<Window> children;
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            children = GetMappedChildren();
            return children.size() == 1 && ShowsColour(children[0], 5, 5, kGreen);
        }));
    // Taken once the first drawing is on screen; the same count at the end shows that the pixels
    // came back without a new draw.
    std::size_t const draws = m_FirstProbe.m_DirtyRects.size();

    // The test paints over our window, as a covering window would leave it, and tells of it.
    Display* const display = m_Host->GetDisplay();
    GC const gc = XCreateGC(display, children[0], 0, nullptr);
    XSetForeground(display, gc, kBlue);
    XFillRectangle(display, children[0], gc, 0, 0, 200, 100);
    XFreeGC(display, gc);
    // The last argument asks for an Expose event for x 10 to 39 and y 10 to 29. X leaves the
    // pixels alone when a window has no background, which is why blue is still expected right
    // after; green can then come only from the answer to the event.
    XClearArea(display, children[0], 10, 10, 30, 20, True);
    XSync(display, False);
    ASSERT_EQ(kBlue, m_Host->ReadPixel(children[0], 10, 10));

    EXPECT_TRUE(RunUntilTrue([&] { return ShowsColour(children[0], 10, 10, kGreen); }));
    // The last pixel inside the exposed area; the two blue checks below take the first column and
    // the first row past it.
    EXPECT_EQ(kGreen, m_Host->ReadPixel(children[0], 39, 29));
    // Only the exposed part is blitted.
    EXPECT_EQ(kBlue, m_Host->ReadPixel(children[0], 40, 10));
    EXPECT_EQ(kBlue, m_Host->ReadPixel(children[0], 10, 30));
    EXPECT_EQ(draws, m_FirstProbe.m_DirtyRects.size());
}

TEST_F(X11EmbeddingTest, ParentGrownThenShrunkChangesTheHostViewsFrameOnceEachAndKeepsTheChildAtTheTopLeft)
{
    Embed(m_FirstProbe, MakeRect(0, 0, 300, 200), 1.0, 0.0, 0.0);
    CNoticeObserver const observer(Platform::Cocoa::NSViewFrameDidChangeNotification(), m_HostView);
    ASSERT_TRUE(RunUntilTrue([&] { return GetMappedChildren().size() == 1; }));
    Window const child = GetMappedChildren()[0];
    struct Case
    {
        unsigned m_Width;
        unsigned m_Height;
    };
    // The parent starts at 400 by 300, so the first case grows it and the second makes it smaller
    // than the 300 by 200 child, which must be clipped, not resized.
    Case const cases[] = {{700, 500}, {150, 100}};
    int notices = 0;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Width);
        XResizeWindow(m_Host->GetDisplay(), m_Host->GetParent(), c.m_Width, c.m_Height);
        XSync(m_Host->GetDisplay(), False);
        // The observer's count runs on over both cases: 1 after the first, 2 after the second.
        ++notices;
        EXPECT_TRUE(RunUntilTrue([&] { return observer.Get().m_Count == notices; }));
        // Waiting stops at the first matching count, so a few more passes give a surplus notice
        // the chance to show up.
        RunPasses(3);
        EXPECT_EQ(notices, observer.Get().m_Count);
        Rect const frame = Send<Rect>(m_HostView, Sel("frame"));
        EXPECT_EQ(double(c.m_Width), frame.m_Size.m_Width);
        EXPECT_EQ(double(c.m_Height), frame.m_Size.m_Height);
        XWindowAttributes const attributes = m_Host->GetAttributes(child);
        EXPECT_EQ(0, attributes.x);
        EXPECT_EQ(0, attributes.y);
        EXPECT_EQ(300, attributes.width);
    }
}

TEST_F(X11EmbeddingTest, EmbeddingWindowIsWhereTheParentIsOnTheScreen)
{
    Rect const frame = Send<Rect>(m_Window, Sel("frame"));
    Display* const display = m_Host->GetDisplay();
    int const screenHeight = DisplayHeight(display, DefaultScreen(display));
    // The parent is at (10, 20) in the host's top-level window at (40, 30).
    EXPECT_EQ(50.0, frame.m_Origin.m_X);
    // Window frames measure y upwards from the bottom of the screen. The parent's top is 20 + 30 =
    // 50 down and it is 300 high, so on a screen 1080 high its bottom edge is at 730.
    EXPECT_EQ(double(screenHeight - 50 - 300), frame.m_Origin.m_Y);
    EXPECT_EQ(400.0, frame.m_Size.m_Width);
    EXPECT_EQ(300.0, frame.m_Size.m_Height);
}

TEST_F(X11EmbeddingTest, CloseLeavesNoChildAndNoEventSelectionOnTheParent)
{
    Embed(m_FirstProbe, MakeRect(0, 0, 50, 40), 1.0, 0.0, 0.0);
    Embed(m_SecondProbe, MakeRect(60, 0, 50, 40), 0.0, 0.0, 1.0);
    ASSERT_TRUE(RunUntilTrue([&] { return GetMappedChildren().size() == 2; }));
    // all_event_masks joins the selections of all clients. Seeing it non-zero here gives the zero
    // after the close its meaning.
    EXPECT_NE(0L, m_Host->GetAttributes(m_Host->GetParent()).all_event_masks);

    Send<void>(m_Window, Sel("close"));
    m_Window = nullptr;
    RunPasses(1);
    XSync(m_Host->GetDisplay(), False);
    EXPECT_TRUE(m_Host->GetChildren(m_Host->GetParent()).empty());
    // The test selected nothing on the parent either: no client's mask is left.
    EXPECT_EQ(0L, m_Host->GetAttributes(m_Host->GetParent()).all_event_masks);
    EXPECT_EQ(1, m_FirstProbe.m_Deallocs);
    EXPECT_TRUE(GetX11Log().empty());
}

TEST_F(X11EmbeddingTest, OpenAndCloseCyclesLeaveNoChildWindowAndNoDescriptor)
{
    Send<void>(m_Window, Sel("close"));
    m_Window = nullptr;
    RunPasses(1);
    // The baseline follows one complete open and close, so a descriptor opened once and kept for
    // the process is not taken for a leak; one lost per cycle would add three.
    int const descriptors = CountOpenDescriptors();
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        SCOPED_TRACE(cycle);
        m_Window = Platform::Cocoa::CreateEmbeddingWindow(m_Host->GetParent());
        ASSERT_NE(nullptr, m_Window);
        m_HostView = Send<Object*>(m_Window, Sel("contentView"));
        // A new probe for each cycle starts its deallocation count at zero. The window is closed
        // before the probe goes out of scope.
        ViewProbe probe;
        Embed(probe, MakeRect(0, 0, 50, 40), 1.0, 0.0, 0.0);
        EXPECT_TRUE(RunUntilTrue([&] { return GetMappedChildren().size() == 1; }));
        Send<void>(m_Window, Sel("close"));
        m_Window = nullptr;
        RunPasses(1);
        XSync(m_Host->GetDisplay(), False);
        EXPECT_TRUE(m_Host->GetChildren(m_Host->GetParent()).empty());
        EXPECT_EQ(1, probe.m_Deallocs);
    }
    EXPECT_EQ(descriptors, CountOpenDescriptors());
}

// Static because an X error handler is a plain function without a context argument; the tests
// using them set them anew.
int s_TestErrors = 0;
Display* s_TestDisplay = nullptr;

// Returning lets the process go on, where Xlib's default handler would end it.
int CountTestError(Display*, XErrorEvent*)
{
    ++s_TestErrors;
    return 0;
}

// Maps a window that does not exist on the test's own display.
void RaiseTestError(Object*, Selector, Object*)
{
    XMapWindow(s_TestDisplay, 0x7FFFFFF0);
    // Requests are buffered and their errors come back later. The round trip makes the error
    // arrive now, inside the notification's delivery, and not after our handler is out again.
    XSync(s_TestDisplay, False);
}

TEST_F(X11EmbeddingTest, ParentDestroyedBeforeTheCloseLogsOnceAndLeavesTheTestsErrorHandler)
{
    s_TestErrors = 0;
    XErrorHandler const previous = XSetErrorHandler(&CountTestError);
    Object* const view = Embed(m_FirstProbe, MakeRect(0, 0, 50, 40), 1.0, 0.0, 0.0);
    ASSERT_TRUE(RunUntilTrue([&] { return GetMappedChildren().size() == 1; }));

    // The server destroys the embedded child along with its parent, so later requests of the
    // embedding name windows that are gone.
    XDestroyWindow(m_Host->GetDisplay(), m_Host->GetParent());
    XSync(m_Host->GetDisplay(), False);
    for (int pass = 0; pass < 5; ++pass)
    {
        // Marking the view dirty before each pass gives every one of them a reason to touch the
        // lost window, yet the log may hold one entry in the end.
        Send<void>(view, Sel("setNeedsDisplay:"), Platform::ObjC::kYes);
        RunPasses(1);
    }
    Send<void>(m_Window, Sel("close"));
    m_Window = nullptr;
    RunPasses(2);

    EXPECT_EQ(1U, GetX11Log().size());
    EXPECT_EQ(1, m_FirstProbe.m_Deallocs);
    // XSetErrorHandler returns the handler it replaces, so this one call both checks that the
    // test's handler was still in place and restores the earlier one.
    EXPECT_EQ(&CountTestError, XSetErrorHandler(previous));
    EXPECT_EQ(0, s_TestErrors);
}

// An error of another display, raised while our handler is in (here by an observer of the
// frame change that our event reading delivers), goes to the handler ours replaced.
TEST_F(X11EmbeddingTest, ErrorOfAnotherDisplayGoesToTheHandlerOursReplaced)
{
    // A class name can be registered only once in the runtime, so the class is built on first use
    // and kept.
    static Platform::ObjC::Class* const s_RaiserClass = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"),
                                                                           "Platform::Cocoa::Testing.ErrorRaiser");
        Platform::ObjC::AddTypedMethods(built, {{"raise:", RaiseTestError}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    s_TestErrors = 0;
    s_TestDisplay = m_Host->GetDisplay();
    XErrorHandler const previous = XSetErrorHandler(&CountTestError);
    Object* const raiser = Platform::ObjC::CreateInstance(s_RaiserClass);
    Send<void>(Platform::Cocoa::GetDefaultCenter(), Sel("addObserver:selector:name:object:"), raiser, Sel("raise:"),
               Platform::Cocoa::NSViewFrameDidChangeNotification(), m_HostView);

    // The size differs from the initial 400 by 300, otherwise no frame change would be posted and
    // the observer would never run.
    XResizeWindow(s_TestDisplay, m_Host->GetParent(), 500, 350);
    XSync(s_TestDisplay, False);
    EXPECT_TRUE(RunUntilTrue([] { return s_TestErrors == 1; }));

    // The centre does not keep its observers alive, so the raiser is taken out before its release.
    Send<void>(Platform::Cocoa::GetDefaultCenter(), Sel("removeObserver:"), raiser);
    ReleaseObject(raiser);
    EXPECT_EQ(&CountTestError, XSetErrorHandler(previous));
    // The error counted above belonged to the test's display, so it must not appear in our log as
    // well.
    EXPECT_TRUE(GetX11Log().empty());
}
}
}
}

/*
 * Checks an OpenGL pixel format and context, driven through Objective-C messages, against the
 * pixels and windows that an X server really shows. The fixture makes one double-buffered context
 * per test and hands it to a renderer whose state is static, because the view's draw hook receives
 * nothing but the view. Tests that need a picture embed a green root with a child view, attach the
 * context to the child and run the loop until the parent window's pixels turn red. The other tests
 * use the formats or the context alone, without a view.
 */
#include "Platform/Cocoa/OpenGL.h"

#include "AppKitTestViews.h"
#include "Support/X11HostGLContext.h"

#include <gtest/gtest.h>

#include <array>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
std::uint32_t constexpr kRed = 0xFF0000U;
std::uint32_t constexpr kGreen = 0x00FF00U;

// The list travels as a bare pointer without a length, so it must end with 0. The caller owns the
// result and releases it; a refused list gives null.
Object* CreatePixelFormat(std::vector<std::uint32_t> const& attributes)
{
    return Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSOpenGLPixelFormat")),
                         Sel("initWithAttributes:"), static_cast<void const*>(attributes.data()));
}

// The view being drawn clears its context's frame to red and reads the middle pixel back
// before showing it.
struct RedRenderer
{
    // Returns a reference to the static, so SetUp can assign through it and Render can read it. It
    // takes no reference of its own on the context.
    static Object*& Context()
    {
        static Object* s_Context = nullptr;
        return s_Context;
    }
    static std::array<GLubyte, 4>& ReadBack()
    {
        static std::array<GLubyte, 4> s_Pixel{};
        return s_Pixel;
    }
    static int& Count()
    {
        static int s_Count = 0;
        return s_Count;
    }

    static void Render(Object* view)
    {
        Rect const bounds = Send<Rect>(view, Sel("bounds"));
        Send<void>(Context(), Sel("makeCurrentContext"));
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Reads before flushBuffer, since the back buffer's content is undefined after a swap. For
        // the 100 by 50 view the pixel read is (50, 25).
        glReadPixels(GLint(bounds.m_Size.m_Width / 2), GLint(bounds.m_Size.m_Height / 2), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, ReadBack().data());
        Send<void>(Context(), Sel("flushBuffer"));
        Platform::Cocoa::ClearCurrentOpenGLContext();
        // Counted last, so a test that sees the count rise knows that the frame was flushed and
        // the context cleared.
        ++Count();
    }
};

// An editor open in the test host's parent window, and a double-buffered context.
class X11OpenGLTest : public X11EditorTest
{
protected:
    void SetUp() override
    {
        X11EditorTest::SetUp();
        if (!IsReady())
            return;
        // The depth size takes the 24 after it as its value; the final 0 ends the list.
        Object* const format = CreatePixelFormat({NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize, 24, 0});
        ASSERT_NE(nullptr, format);
        m_Context = Send<Object*>(Platform::ObjC::CreateInstance(GetAppKitClass("NSOpenGLContext")),
                                  Sel("initWithFormat:shareContext:"), format, static_cast<Object*>(nullptr));
        ReleaseObject(format);
        ASSERT_NE(nullptr, m_Context);
        RedRenderer::Context() = m_Context;
        // The static count outlives a test. Left over from an earlier one, it would satisfy a wait
        // for the first drawing at once.
        RedRenderer::Count() = 0;
    }

    void TearDown() override
    {
        KeepOpenGLDriversLoaded();
        ReleaseObject(m_Context);
        X11EditorTest::TearDown();
    }

    // A green root embedded at (20, 30), 200 by 100, top-down, holding a view at (10, 10), 100 by
    // 50, that renders red through the context attached to it.
    Object* EmbedRenderingView()
    {
        m_RootProbe.m_Flipped = true;
        m_RootProbe.m_Fills = true;
        m_RootProbe.m_Green = 1.0;
        m_Root = CreateProbeView(m_RootProbe, MakeRect(20, 30, 200, 100));
        Send<void>(m_HostView, Sel("addSubview:"), m_Root);
        // The superview keeps the root alive from here on, so m_Root is a borrowed pointer.
        ReleaseObject(m_Root);
        m_ViewProbe.m_Fills = true;
        // Blue is what the view itself paints into the root. It would show if the context's frame
        // were missing, so it can be mistaken for neither red nor green.
        m_ViewProbe.m_Blue = 1.0;
        m_ViewProbe.m_DrawHook = RedRenderer::Render;
        Object* const view = CreateProbeView(m_ViewProbe, MakeRect(10, 10, 100, 50));
        Send<void>(m_Root, Sel("addSubview:"), view);
        // Leaves the superview as the owner: the returned pointer is valid only while the view
        // stays in the root.
        ReleaseObject(view);
        Send<void>(m_Context, Sel("setView:"), view);
        return view;
    }

    // The mapped windows inside our root's window.
    std::vector<Window> GetMappedGLWindows() const
    {
        // Looks two levels down: the parent's children are the roots' windows, and their children
        // belong to the contexts. Windows of hidden views are left out.
        std::vector<Window> mapped;
        for (Window root : m_Host->GetChildren(m_Host->GetParent()))
            for (Window child : m_Host->GetChildren(root))
                if (m_Host->GetAttributes(child).map_state == IsViewable)
                    mapped.push_back(child);
        return mapped;
    }

    Object* m_Context = nullptr;
    Object* m_Root = nullptr;
    ViewProbe m_RootProbe;
    ViewProbe m_ViewProbe;
};

TEST_F(X11OpenGLTest, PixelFormatsTakeTheAttributesTheyKnowAndAnswerNilForOthers)
{
    if (!IsReady())
        return;
    struct Case
    {
        char const* name;
        std::vector<std::uint32_t> attributes;
        bool made;
    };
    // A list of just 0 asks for nothing and must still give a format. In the case of the size
    // without its value, the only 0 stands where the value belongs, leaving no terminator after
    // it.
    Case const cases[] = {
        {"multisampled, 32-bit depth as a preference",
         {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer, NSOpenGLPFANoRecovery, NSOpenGLPFADepthSize, 32,
          NSOpenGLPFASampleBuffers, 1, NSOpenGLPFASamples, 4, 0},
         true},
        {"single-sampled", {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize, 32, 0}, true},
        {"nothing asked", {0}, true},
        {"an attribute this system does not know", {NSOpenGLPFADoubleBuffer, 99, 0}, false},
        {"a size without its value", {NSOpenGLPFADepthSize, 0}, false},
        {"more samples than any configuration", {NSOpenGLPFASampleBuffers, 1, NSOpenGLPFASamples, 256, 0}, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Object* const format = CreatePixelFormat(c.attributes);
        EXPECT_EQ(c.made, format != nullptr);
        ReleaseObject(format);
    }
}

TEST_F(X11OpenGLTest, RefusedPixelFormatsAreNilUntilTheCountIsSpent)
{
    if (!IsReady())
        return;
    // Set after SetUp, whose own format has to succeed. The three tries below use the count up: 2
    // left gives nil, 1 left gives nil, 0 left gives a format.
    Platform::Cocoa::RefuseOpenGLPixelFormats(2);
    std::vector<std::uint32_t> const attributes = {NSOpenGLPFADoubleBuffer, 0};
    for (bool const made : {false, false, true})
    {
        Object* const format = CreatePixelFormat(attributes);
        EXPECT_EQ(made, format != nullptr);
        ReleaseObject(format);
    }
}

TEST_F(X11OpenGLTest, ContextWithoutViewDrawsOffScreenAndLeavesNothingCurrentOnceCleared)
{
    if (!IsReady())
        return;
    Send<void>(m_Context, Sel("clearDrawable"));
    Send<void>(m_Context, Sel("makeCurrentContext"));
    EXPECT_EQ(m_Context, Platform::Cocoa::GetCurrentOpenGLContext());
    // glGetString answers null when no context is current, so a vendor name proves that GL itself
    // has one, beyond the framework's record.
    auto const* const vendor = reinterpret_cast<char const*>(glGetString(GL_VENDOR));
    ASSERT_NE(nullptr, vendor);
    EXPECT_STRNE("", vendor);
    Platform::Cocoa::ClearCurrentOpenGLContext();
    EXPECT_EQ(nullptr, Platform::Cocoa::GetCurrentOpenGLContext());
    EXPECT_EQ(nullptr, glXGetCurrentContext());
}

TEST_F(X11OpenGLTest, ClearingTheCurrentContextPutsBackTheHostsOwnContext)
{
    if (!IsReady())
        return;
    // The host draws with GL on the same thread, on its own connection.
    CX11HostGLContext const hostContext(m_Display);
    ASSERT_TRUE(hostContext.IsMade());

    EmbedRenderingView();
    Send<void>(m_Context, Sel("makeCurrentContext"));
    EXPECT_FALSE(hostContext.IsCurrent());
    // Making it current twice must not lose the host's context: one clear still has to bring that
    // back.
    Send<void>(m_Context, Sel("makeCurrentContext"));
    Platform::Cocoa::ClearCurrentOpenGLContext();
    EXPECT_TRUE(hostContext.IsCurrent());
    // A whole drawing pass in between keeps it too.
    ASSERT_TRUE(RunUntilTrue([] { return RedRenderer::Count() > 0; }));
    EXPECT_TRUE(hostContext.IsCurrent());
}

TEST_F(X11OpenGLTest, AttachedViewShowsWhatItsContextRendersAboveTheRootAndFollowsTheView)
{
    if (!IsReady())
        return;
    Object* const view = EmbedRenderingView();
    EXPECT_EQ(view, Send<Object*>(m_Context, Sel("view")));
    // Where the view lies the context's frame shows, not what the view drew into the root.
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(80, 65) == kRed; }));
    EXPECT_EQ((std::array<GLubyte, 4>{255, 0, 0, 255}), RedRenderer::ReadBack());
    // The view starts at 20 + 10 = 30 and 30 + 10 = 40 in the parent and is 100 by 50, so its last
    // pixel is (129, 89). The green points lie one pixel outside its left, right and bottom edges.
    ExpectParentPixels({{30, 40, kRed}, {129, 89, kRed}, {29, 40, kGreen}, {130, 89, kGreen}, {30, 90, kGreen}});
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-opengl-view.png"));

    // Hidden, the view's window goes and the root shows; shown again, it is drawn anew.
    Send<void>(view, Sel("setHidden:"), Platform::ObjC::kYes);
    ASSERT_TRUE(RunUntilTrue([&] { return GetMappedGLWindows().empty() && ParentPixel(80, 65) == kGreen; }));
    Send<void>(view, Sel("setHidden:"), Platform::ObjC::kNo);
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(80, 65) == kRed; }));

    // Moved with its superview's frame: the window keeps to the view.
    Send<void>(view, Sel("setFrame:"), MakeRect(50, 40, 60, 30));
    std::vector<Window> windows;
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            windows = GetMappedGLWindows();
            // The view now starts at (70, 70) in the parent. (75, 75) was red before the move too,
            // so it is the green at the old corner (30, 40) that proves the move.
            return windows.size() == 1 && ParentPixel(75, 75) == kRed && ParentPixel(30, 40) == kGreen;
        }));
    XWindowAttributes const attributes = m_Host->GetAttributes(windows[0]);
    // X positions are relative to the parent window, here the root's, so they equal the view's
    // frame.
    EXPECT_EQ(50, attributes.x);
    EXPECT_EQ(40, attributes.y);
    EXPECT_EQ(60, attributes.width);
    EXPECT_EQ(30, attributes.height);
}

TEST_F(X11OpenGLTest, CoveredAndUncoveredTheContextsWindowHasItsViewDrawnAgain)
{
    if (!IsReady())
        return;
    EmbedRenderingView();
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(80, 65) == kRed; }));
    // Lets drawing that is still pending finish, so that it isn't counted as the redraw after the
    // cover.
    RunPasses(3);
    int const before = RedRenderer::Count();
    Window const cover = XCreateSimpleWindow(m_Display, DefaultRootWindow(m_Display), 0, 0, 400, 300, 0, 0, 0x0000FF);
    XMapWindow(m_Display, cover);
    XSync(m_Display, False);
    XDestroyWindow(m_Display, cover);
    XSync(m_Display, False);
    // The pixel was red before the cover as well; only the higher count shows a new drawing.
    EXPECT_TRUE(RunUntilTrue([&] { return RedRenderer::Count() > before && ParentPixel(80, 65) == kRed; }));
}

TEST_F(X11OpenGLTest, ContextLetsItsViewGoWhenTheViewDeallocates)
{
    if (!IsReady())
        return;
    Object* const view = EmbedRenderingView();
    ASSERT_TRUE(RunUntilTrue([&] { return GetMappedGLWindows().size() == 1; }));
    // The superview held the last reference, so this deallocates the view, and the pointer must
    // not be used afterwards.
    Send<void>(view, Sel("removeFromSuperview"));
    EXPECT_EQ(nullptr, Send<Object*>(m_Context, Sel("view")));
    XSync(m_Display, False);
    // GetChildren lists unmapped windows too, so the context's window must be gone, not merely
    // hidden.
    for (Window root : m_Host->GetChildren(m_Host->GetParent()))
        EXPECT_TRUE(m_Host->GetChildren(root).empty());
    // Without a view it still draws off-screen.
    Send<void>(m_Context, Sel("makeCurrentContext"));
    EXPECT_EQ(m_Context, Platform::Cocoa::GetCurrentOpenGLContext());
    Platform::Cocoa::ClearCurrentOpenGLContext();
}
}
}
}

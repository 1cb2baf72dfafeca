/*
 * Checks how views embedded in a foreign host window are mapped to child surfaces: their geometry,
 * drawing, blitting and release. The fixture makes a host window in memory and an embedding window
 * from its handle; each view added to the content view gets a surface among the host's children.
 * Drawing is mostly driven by one turn of the run loop, after which the tests read pixels, blit
 * counts and the probes' records. Changes from the host's side come in through SetGeometry and
 * Expose.
 */
#include "AppKitTestViews.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::PixelRect;

void ExpectGeometry(PixelRect const& expected, PixelRect const& actual)
{
    EXPECT_EQ(expected.m_X, actual.m_X);
    EXPECT_EQ(expected.m_Y, actual.m_Y);
    EXPECT_EQ(expected.m_Width, actual.m_Width);
    EXPECT_EQ(expected.m_Height, actual.m_Height);
}

// The embedding window of a fresh 400 by 300 host window at (100, 50) on the screen.
class EmbeddingTest : public ::testing::Test
{
protected:
    // No view is embedded yet, so each test starts with a host that has no child surface.
    void SetUp() override
    {
        m_Host = &GetTestWindowSystem().CreateHostWindow({100, 50, 400, 300});
        m_Window = Platform::Cocoa::CreateEmbeddingWindow(m_Host->GetHandle());
        ASSERT_NE(nullptr, m_Window);
        m_HostView = Send<Object*>(m_Window, Sel("contentView"));
    }

    void TearDown() override { Send<void>(m_Window, Sel("close")); }

    // Knows red and blue only; another colour would leave both channels at 0. The view is released
    // after it is added, so the returned pointer is borrowed from the host view and dangles once
    // the view is removed, unless the test retains it.
    Object* Embed(ViewProbe& probe, Rect const& frame, std::uint32_t colour)
    {
        probe.m_Fills = true;
        probe.m_Red = colour == kRed ? 1.0 : 0.0;
        probe.m_Blue = colour == kBlue ? 1.0 : 0.0;
        Object* const view = CreateProbeView(probe, frame);
        Send<void>(m_HostView, Sel("addSubview:"), view);
        ReleaseObject(view);
        return view;
    }

    // The probes outlive the views, which go with the window in TearDown.
    ViewProbe m_FirstProbe;
    ViewProbe m_SecondProbe;
    ViewProbe m_InnerProbe;
    Platform::Cocoa::CMemoryHostWindow* m_Host = nullptr;
    Object* m_Window = nullptr;
    Object* m_HostView = nullptr;
};

TEST_F(EmbeddingTest, EmbeddingWindowTakesTheHostWindowsGeometry)
{
    EXPECT_EQ(kYes, Send<Platform::ObjC::Bool>(m_HostView, Sel("isFlipped")));
    Rect const frame = Send<Rect>(m_Window, Sel("frame"));
    EXPECT_EQ(100.0, frame.m_Origin.m_X);
    // The host counts rows from the screen's top and the window from its bottom: the lower edge is
    // 50 + 300 = 350 rows down, which is taken from the screen's height.
    EXPECT_EQ(kScreenHeight - 50.0 - 300.0, frame.m_Origin.m_Y);
    EXPECT_EQ(400.0, frame.m_Size.m_Width);
    EXPECT_EQ(Platform::Cocoa::NSWindowStyleMaskBorderless, Send<std::int64_t>(m_Window, Sel("styleMask")));
    // A handle of 0 names no host window and yields null instead of a window.
    EXPECT_EQ(nullptr, Platform::Cocoa::CreateEmbeddingWindow(0));
}

// Two views directly in the host view give two surfaces, in the order they were added. A view
// nested in one of them gets none and is drawn into its root's surface, in the same single blit.
TEST_F(EmbeddingTest, EachEmbeddedViewDrawsIntoItsOwnChildSurface)
{
    Embed(m_FirstProbe, MakeRect(0, 0, 200, 100), kRed);
    Object* const second = Embed(m_SecondProbe, MakeRect(50, 120, 100, 80), kBlue);
    m_InnerProbe.m_Fills = true;
    m_InnerProbe.m_Red = 1.0;
    Object* const inner = CreateProbeView(m_InnerProbe, MakeRect(10, 10, 20, 20));
    Send<void>(second, Sel("addSubview:"), inner);
    ReleaseObject(inner);
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);

    std::vector<Platform::Cocoa::CMemorySurface*> const& children = m_Host->GetChildren();
    ASSERT_EQ(2U, children.size());
    ExpectGeometry({0, 0, 200, 100}, children[0]->GetGeometry());
    ExpectGeometry({50, 120, 100, 80}, children[1]->GetGeometry());
    EXPECT_TRUE(children[0]->IsVisible());
    EXPECT_EQ(kRed, children[0]->GetPixel(0, 0));
    EXPECT_EQ(kRed, children[0]->GetPixel(199, 99));
    EXPECT_EQ(kBlue, children[1]->GetPixel(0, 0));
    // The inner view is drawn by its root: unflipped, 20 by 20 at (10, 10) from the bottom left.
    EXPECT_EQ(kRed, children[1]->GetPixel(10, 50));
    // The inner view ends 30 rows above the bottom of an 80 row surface, so its top row is 80 - 30
    // = 50 and row 49 still shows the root.
    EXPECT_EQ(kBlue, children[1]->GetPixel(10, 49));
    EXPECT_EQ(1, children[1]->GetBlitCount());

    Send<void>(second, Sel("removeFromSuperview"));
    EXPECT_EQ(1U, m_Host->GetChildren().size());
}

TEST_F(EmbeddingTest, ViewAtTheTopLeftStaysThereWhenTheHostGrowsAndShrinks)
{
    Object* const view = Embed(m_FirstProbe, MakeRect(0, 0, 200, 100), kRed);
    // Larger, then smaller, then moved at the same size. The view keeps its place because the host
    // view is flipped: its origin is the top left corner, which a change of height does not shift.
    PixelRect const sizes[] = {{100, 50, 600, 500}, {100, 50, 300, 150}, {120, 60, 300, 150}};
    for (PixelRect const& size : sizes)
    {
        SCOPED_TRACE(size.m_Width);
        m_Host->SetGeometry(size);
        Rect const hostFrame = Send<Rect>(m_HostView, Sel("frame"));
        EXPECT_EQ(double(size.m_Width), hostFrame.m_Size.m_Width);
        EXPECT_EQ(double(size.m_Height), hostFrame.m_Size.m_Height);
        Rect const windowFrame = Send<Rect>(m_Window, Sel("frame"));
        EXPECT_EQ(double(kScreenHeight - size.m_Y - size.m_Height), windowFrame.m_Origin.m_Y);
        ExpectGeometry({0, 0, 200, 100}, m_Host->GetChildren().at(0)->GetGeometry());
        Rect const frame = Send<Rect>(view, Sel("frame"));
        EXPECT_EQ(0.0, frame.m_Origin.m_X);
        EXPECT_EQ(0.0, frame.m_Origin.m_Y);
    }
}

TEST_F(EmbeddingTest, ViewOutsideAnyWindowHoldsNoSurfaceUntilEmbedded)
{
    ViewProbe& probe = m_FirstProbe;
    probe.m_Fills = true;
    Object* const view = CreateProbeView(probe, MakeRect(0, 0, 50, 40));
    // Marked dirty and asked to display while in no window: neither this nor a turn of the run
    // loop may draw it or make a surface.
    Send<void>(view, Sel("setNeedsDisplay:"), kYes);
    Send<void>(view, Sel("displayIfNeeded"));
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_TRUE(probe.m_DirtyRects.empty());
    EXPECT_TRUE(m_Host->GetChildren().empty());
    Send<void>(m_HostView, Sel("addSubview:"), view);
    ReleaseObject(view);
    ASSERT_EQ(1U, m_Host->GetChildren().size());
    Send<void>(view, Sel("displayIfNeeded"));
    EXPECT_EQ(1U, probe.m_DirtyRects.size());
}

TEST_F(EmbeddingTest, EmbeddedViewThatOutlivesItsWindowGivesBackItsSurface)
{
    Object* const view = Embed(m_FirstProbe, MakeRect(0, 0, 50, 40), kRed);
    // This reference keeps the view alive when the window closes, so the surface must go because
    // the window does and not because the view is freed.
    Send<Object*>(view, Sel("retain"));
    Send<void>(m_Window, Sel("close"));
    // A new window on the same host, so that TearDown has one to close. The host's empty child
    // list shows that the old surface did not stay behind.
    m_Window = Platform::Cocoa::CreateEmbeddingWindow(m_Host->GetHandle());
    EXPECT_TRUE(m_Host->GetChildren().empty());
    EXPECT_EQ(nullptr, Send<Object*>(view, Sel("window")));
    EXPECT_EQ(0, m_FirstProbe.m_Deallocs);
    ReleaseObject(view);
    EXPECT_EQ(1, m_FirstProbe.m_Deallocs);
}

TEST_F(EmbeddingTest, ViewThatLeavesItsHostWhileDrawingEndsThePassSafely)
{
    Embed(m_FirstProbe, MakeRect(0, 0, 50, 40), kRed);
    Embed(m_SecondProbe, MakeRect(60, 0, 50, 40), kBlue);
    // Embed gave up its reference, so removing the view from inside its own drawing frees it in
    // the middle of the pass. The second view must still be drawn in that same pass.
    m_FirstProbe.m_DrawHook = [](Object* self) { Send<void>(self, Sel("removeFromSuperview")); };
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_EQ(1, m_FirstProbe.m_Deallocs);
    ASSERT_EQ(1U, m_Host->GetChildren().size());
    EXPECT_EQ(kBlue, m_Host->GetChildren()[0]->GetPixel(0, 0));
}

TEST_F(EmbeddingTest, HostResizePostsTheHostViewsFrameChangeOnce)
{
    CNoticeObserver const observer(Platform::Cocoa::NSViewFrameDidChangeNotification(), m_HostView);
    struct Case
    {
        PixelRect m_Geometry;
        // The running total since the observer was made, not the count for one step: 1, 1, 1, 2
        // means that only the first and last geometry post a notice.
        int m_Notices;
    };
    Case const cases[] = {
        {{100, 50, 500, 300}, 1}, // wider
        {{100, 50, 500, 300}, 1}, // the same again
        {{140, 80, 500, 300}, 1}, // moved only: the host view's frame stays
        {{140, 80, 300, 200}, 2}, // smaller
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Geometry.m_Width);
        m_Host->SetGeometry(c.m_Geometry);
        EXPECT_EQ(c.m_Notices, observer.Get().m_Count);
    }
    EXPECT_EQ(m_HostView, observer.Get().m_LastObject);
}

TEST_F(EmbeddingTest, ExposedAreaIsBlittedAgainWithoutAnyViewDrawing)
{
    Embed(m_FirstProbe, MakeRect(0, 0, 200, 100), kRed);
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    Platform::Cocoa::CMemorySurface& surface = *m_Host->GetChildren().at(0);
    ASSERT_EQ(1, surface.GetBlitCount());
    // Taken after the first pass, so an unchanged number later means that no view drew again.
    std::size_t const draws = m_FirstProbe.m_DirtyRects.size();

    // The two exposures are served in one turn of the run loop. The first lies inside the 200 by
    // 100 buffer and brings the count from 1 to 2; the second starts at column 300, beyond it, and
    // adds nothing.
    surface.Expose({10, 20, 30, 40});
    surface.Expose({300, 300, 10, 10}); // outside the buffer: nothing to blit there
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_EQ(2, surface.GetBlitCount());
    EXPECT_EQ(draws, m_FirstProbe.m_DirtyRects.size());
    EXPECT_EQ(kRed, surface.GetPixel(10, 20));
    // Another turn with nothing exposed leaves the count at 2, so the exposed area is forgotten
    // once it has been blitted.
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_EQ(2, surface.GetBlitCount());
}
}
}
}

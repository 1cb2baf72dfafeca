/*
 * Builds a parent view and its child on a worker thread, asks them to draw there, then embeds them
 * in a host window from the thread that runs the test. The two probes record what the views were
 * told and so show when the drawing happened. The order counts: build, join, embed, then one run
 * loop pass.
 */
#include "AppKitTestViews.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// The editor makes its private view when the effect is made, on the host's thread of the
// moment; the view draws and takes a surface only once the GUI thread embeds it.
TEST(ViewThreadsTest, ViewTreeMadeOnAnotherThreadDrawsOnceEmbeddedOnTheGuiThread)
{
    Platform::Cocoa::CMemoryHostWindow& host = GetTestWindowSystem().CreateHostWindow({0, 0, 300, 200});
    ViewProbe topProbe;
    ViewProbe childProbe;
    Object* top = nullptr;
    std::thread maker(
        [&]
        {
            Platform::Cocoa::ApplicationLoad();
            top = Send<Object*>(Platform::ObjC::CreateInstance(GetProbeViewClass()), Sel("init"));
            Platform::ObjC::SetInstanceVariable(top, "m_Probe", &topProbe);
            Send<void>(top, Sel("setFrame:"), MakeRect(0, 0, 120, 80));
            Object* const child = CreateProbeView(childProbe, MakeRect(10, 10, 30, 30));
            Send<void>(top, Sel("addSubview:"), child);
            // The superview holds the child from here on.
            ReleaseObject(child);
            Send<void>(top, Sel("setNeedsDisplay:"), kYes);
            Send<void>(top, Sel("displayIfNeeded"));
        });
    // The join orders the maker's writes before the reads of top and the probes.
    maker.join();
    EXPECT_TRUE(topProbe.m_DirtyRects.empty());
    EXPECT_TRUE(host.GetChildren().empty());

    Object* const window = Platform::Cocoa::CreateEmbeddingWindow(host.GetHandle());
    Send<void>(Send<Object*>(window, Sel("contentView")), Sel("addSubview:"), top);
    // The content view now keeps the tree alive, so closing the window deallocates both views.
    ReleaseObject(top);
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    ASSERT_EQ(1U, host.GetChildren().size());
    EXPECT_EQ(1U, topProbe.m_DirtyRects.size());
    EXPECT_EQ(1U, childProbe.m_DirtyRects.size());
    EXPECT_EQ(1, topProbe.m_MovesToWindow);
    EXPECT_EQ(1, childProbe.m_MovesToWindow);
    Send<void>(window, Sel("close"));
    EXPECT_EQ(1, topProbe.m_Deallocs);
    EXPECT_EQ(1, childProbe.m_Deallocs);
}
}
}
}

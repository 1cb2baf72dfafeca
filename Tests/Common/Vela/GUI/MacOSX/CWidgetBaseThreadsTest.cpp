#include "Vela/GUI/MacOSX/CWidgetBase.h"

#include "CTestWidget.h"
#include "CocoaTestObjects.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace Vela::GUI::Testing
{
TEST(CWidgetBaseThreadsTest, AWorkersInvalidationsReachTheViewThroughOnePostedCall)
{
    ASSERT_NE(nullptr, GetTestWindowSystem());
    OSXGUIUtils::CAutoreleasePool const pool;
    CTestWindow const window(MakeRect(100, 100, 300, 300));
    CTestWidget widget;
    ASSERT_TRUE(widget.Create(window.GetContentView(), {10, 10, 100, 100}));
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    int const drawn = widget.m_Draws;

    // The worker touches no view: the GUI thread is drawing nothing meanwhile, so a view
    // marked from the worker would show as a race here.
    std::thread worker(
        [&widget]
        {
            EXPECT_FALSE(widget.IsGUIThread());
            widget.InvalidateRect({0, 0, 10, 10});
            widget.InvalidateRect({50, 50, 10, 10});
            widget.Invalidate();
        });
    worker.join();
    EXPECT_EQ(drawn, widget.m_Draws);
    EXPECT_TRUE(widget.IsGUIThread());

    // One pass runs the posted call, then the display pass draws what it marked.
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_EQ(drawn + 1, widget.m_Draws);
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_EQ(drawn + 1, widget.m_Draws);
}
}

#include "Vela/GUI/MacOSX/CWidgetBase.h"

#include "CTestWidget.h"
#include "CocoaTestObjects.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/ThreadInvokerProbes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace Vela::GUI::Testing
{
TEST(CWidgetBaseThreadsTest, AWorkersInvalidationsReachTheViewOnlyThroughPostedCalls)
{
    ASSERT_NE(nullptr, GetTestWindowSystem());
    OSXGUIUtils::CAutoreleasePool const pool;
    CTestWindow const window(MakeRect(100, 100, 300, 300));
    CTestWidget widget;
    ASSERT_TRUE(widget.Create(window.GetContentView(), {10, 10, 100, 100}));
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    int const drawn = widget.m_Draws;

    // Invalidations made while the GUI thread waits come in one posted call.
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
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_EQ(drawn + 1, widget.m_Draws);
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_EQ(drawn + 1, widget.m_Draws);

    // While the GUI thread runs its passes, display included: a view marked from the worker
    // would race with them.
    std::atomic<bool> invalidated{false};
    std::thread racer(
        [&widget, &invalidated]
        {
            for (int i = 0; i < 20; ++i)
                widget.InvalidateRect({i, i, 10, 10});
            invalidated = true;
        });
    Platform::Cocoa::RunUntil(Platform::Cocoa::kCFRunLoopDefaultMode,
                              [&] { return invalidated.load() && widget.m_Draws > drawn + 1; });
    racer.join();
    // Runs what the racer posted last, so that no call is left queued when the test ends.
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
}

// A host's thread destroys a widget while the widget's thread runs a call posted to it (an
// invalidation that marks the view): the view stays in its place until the call ends, and only
// then goes.
TEST(CWidgetBaseThreadsTest, AWidgetDestroyedOnAWorkerKeepsItsViewUntilTheCallItsThreadRunsEnds)
{
    ASSERT_NE(nullptr, GetTestWindowSystem());
    OSXGUIUtils::CAutoreleasePool const pool;
    // A parent in no window: the view's removal on the worker then marks no window's drawing,
    // which the loop's display pass reads on this thread once the call ended.
    Object* const parent = CreatePlainView(MakeRect(0, 0, 300, 300));
    auto widget = std::make_unique<CTestWidget>();
    ASSERT_TRUE(widget->Create(parent, {10, 10, 100, 100}));
    Object* const view = widget->GetNativeView();

    std::atomic<bool> inCall{false};
    std::atomic<bool> destroying{false};
    auto const waitFor = [](std::atomic<bool> const& flag)
    {
        auto const limit = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
        while (!flag.load() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    bool keptItsPlace = false;
    Vela::Testing::CFunctionCommand call(
        [&]
        {
            inCall = true;
            waitFor(destroying);
            // Time for a destructor that does not wait for the call to take the view away.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            keptItsPlace = SendTo<Object*>(view, "superview") == parent;
        });
    ASSERT_TRUE(widget->GetThreadInvoker().Post(&call, false));
    std::thread worker(
        [&]
        {
            waitFor(inCall);
            destroying = true;
            widget.reset();
        });
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    worker.join();
    SendTo<void>(parent, "release");
    EXPECT_TRUE(inCall.load());
    EXPECT_TRUE(keptItsPlace);
}
}

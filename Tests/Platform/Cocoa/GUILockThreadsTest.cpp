#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <utility>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace std::chrono_literals;

// Far past any wait a test expects to end.
constexpr auto kWaitLimit = 20s;

// The release hook's calls on the test's thread, and whether the thread held the lock in them.
int s_HookCalls = 0;
bool s_HeldInHook = false;

void CountHookCall()
{
    ++s_HookCalls;
    s_HeldInHook = s_HeldInHook || CGUILock::IsHeldByCurrentThread();
}

// A thread that gives up waiting for the lock, or only tries it, while another thread holds it
// leaves no turn behind: once the holder lets it go, the lock is free for the next thread that
// tries it, and one that waits gets it. The holder takes it again inside its hold.
TEST(GUILockThreadsTest, AWaitThatRunsOutLeavesNoTurnBehind)
{
    std::optional<CGUILock> held;
    held.emplace();
    ASSERT_TRUE(held->IsHeld());
    {
        CGUILock const again(0ms);
        EXPECT_TRUE(again.IsHeld());
    }
    auto const waitAndTry = []
    {
        CGUILock const waited(50ms);
        CGUILock const tried(0ms);
        return std::make_pair(waited.IsHeld(), tried.IsHeld());
    };
    EXPECT_EQ(std::make_pair(false, false), std::async(std::launch::async, waitAndTry).get());
    held.reset();

    EXPECT_TRUE(std::async(std::launch::async, [] { return CGUILock(0ms).IsHeld(); }).get());
    std::future<bool> waited = std::async(std::launch::async, [] { return CGUILock().IsHeld(); });
    ASSERT_EQ(std::future_status::ready, waited.wait_for(kWaitLimit));
    EXPECT_TRUE(waited.get());
}

// A pass of a thread's run loop runs the image's GUI code: it waits while another thread holds
// the lock, and runs once it is let go.
TEST(GUILockThreadsTest, APassWaitsWhileAnotherThreadHoldsTheLock)
{
    std::optional<CGUILock> held;
    held.emplace();
    std::future<void> pass = std::async(std::launch::async, [] { RunOnce(kCFRunLoopDefaultMode); });
    EXPECT_EQ(std::future_status::timeout, pass.wait_for(50ms));
    held.reset();
    EXPECT_EQ(std::future_status::ready, pass.wait_for(kWaitLimit));
}

// Only the thread that holds the lock says so, through its nested holds; the release hook runs
// on it once, after its outermost hold, the lock let go, and never for a hold that failed.
TEST(GUILockThreadsTest, OnlyTheHolderHoldsItAndTheReleaseHookRunsOnceItsOutermostHoldEnded)
{
    CGUILock::SetReleaseHook(&CountHookCall);
    EXPECT_FALSE(CGUILock::IsHeldByCurrentThread());
    {
        CGUILock const outer;
        EXPECT_TRUE(CGUILock::IsHeldByCurrentThread());
        {
            CGUILock const inner(0ms);
            EXPECT_TRUE(CGUILock::IsHeldByCurrentThread());
        }
        EXPECT_TRUE(CGUILock::IsHeldByCurrentThread());
        EXPECT_EQ(0, s_HookCalls);
        auto const elsewhere = []
        {
            CGUILock const tried(0ms);
            return std::make_pair(tried.IsHeld(), CGUILock::IsHeldByCurrentThread());
        };
        EXPECT_EQ(std::make_pair(false, false), std::async(std::launch::async, elsewhere).get());
    }
    EXPECT_FALSE(CGUILock::IsHeldByCurrentThread());
    EXPECT_EQ(1, s_HookCalls);
    EXPECT_FALSE(s_HeldInHook);
    CGUILock::SetReleaseHook(nullptr);
}
}
}
}

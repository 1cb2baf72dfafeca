#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Locks/LockOrder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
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

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
constexpr bool kThreadSanitizer = __has_feature(thread_sanitizer);
#else
constexpr bool kThreadSanitizer = false;
#endif

// What the lock-order program prints to its error output in a mode, and its exit status. The
// run sets its own sanitizer options: every report, then the sanitizer's exit status.
std::string RunLockOrderProgram(char const* mode, int& status)
{
    std::string const command = std::string("TSAN_OPTIONS=detect_deadlocks=1:halt_on_error=0:exitcode=66 ") +
                                VELA_GUI_LOCK_ORDER + " " + mode + " 2>&1";
    FILE* const pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        status = -1;
        return {};
    }
    std::string output;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, read);
    status = pclose(pipe);
    return output;
}

// The host calls' release hook's calls on the test's thread, and whether the thread held the
// lock in them.
int s_HookCalls = 0;
bool s_HeldInHook = false;

void CountHookCall()
{
    ++s_HookCalls;
    s_HeldInHook = s_HeldInHook || CGUILock::IsHeldByCurrentThread() || Platform::Locks::HoldsHostCalls();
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

// The holder hears of a thread that waits to release an effect's views, until that thread got
// the lock; a release inside the holder's own hold waits for nothing.
TEST(GUILockThreadsTest, TheHolderHearsOfAWaitToReleaseViewsUntilThatWaitEnds)
{
    EXPECT_FALSE(CGUILock::IsReleaseWaiting());
    std::optional<CGUILock> held;
    held.emplace();
    {
        CGUILock const again(CGUILock::EWait::kRelease);
        EXPECT_FALSE(CGUILock::IsReleaseWaiting());
    }
    std::future<bool> release = std::async(std::launch::async,
                                           []
                                           {
                                               CGUILock const lock(CGUILock::EWait::kRelease);
                                               return lock.IsHeld() && !CGUILock::IsReleaseWaiting();
                                           });
    auto const end = std::chrono::steady_clock::now() + kWaitLimit;
    while (!CGUILock::IsReleaseWaiting() && std::chrono::steady_clock::now() < end)
        std::this_thread::yield();
    EXPECT_TRUE(CGUILock::IsReleaseWaiting());
    held.reset();
    ASSERT_EQ(std::future_status::ready, release.wait_for(kWaitLimit));
    EXPECT_TRUE(release.get());
    EXPECT_FALSE(CGUILock::IsReleaseWaiting());
}

// ThreadSanitizer's deadlock detector, which checks the order again in the threads suites beside
// the lock checks (Source/LOCKS.md), sees the GUI lock as it sees a recursive pthread mutex: taken in both orders with a critical section on two
// threads, it reports the inversion; taken again inside a critical section by the thread that
// holds it, it reports nothing.
TEST(GUILockThreadsTest, ThreadSanitizerReportsTheLockTakenInBothOrdersButNotTakenAgain)
{
    if (!kThreadSanitizer)
        GTEST_SKIP() << "only ThreadSanitizer's build checks the order of locks";
    struct Case
    {
        char const* mode;
        bool reported;
    };
    Case const cases[] = {{"inverted", true}, {"recursive", false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.mode);
        int status = 0;
        std::string const output = RunLockOrderProgram(c.mode, status);
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(c.reported ? 66 : 0, WEXITSTATUS(status)) << output;
        EXPECT_EQ(c.reported, output.find("lock-order-inversion") != std::string::npos) << output;
    }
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

// Only the thread that holds the lock says so, through its nested holds; it holds host calls
// meanwhile (its row of the lock table says so), and the host calls' release hook runs on it once,
// after its outermost hold, the lock let go, and never for a hold that failed.
TEST(GUILockThreadsTest, OnlyTheHolderHoldsItAndTheReleaseHookRunsOnceItsOutermostHoldEnded)
{
    Platform::Locks::SetHostCallsReleaseHook(&CountHookCall);
    EXPECT_FALSE(CGUILock::IsHeldByCurrentThread());
    {
        CGUILock const outer;
        EXPECT_TRUE(CGUILock::IsHeldByCurrentThread());
        EXPECT_TRUE(Platform::Locks::HoldsHostCalls());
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
    Platform::Locks::SetHostCallsReleaseHook(nullptr);
}

// A wait with a bound is checked for the order as a wait: under a lock of a higher rank it would
// keep a host's call waiting for its whole bound, then fail it. A try (a wait of 0) goes on.
TEST(GUILockThreadsTest, ABoundedWaitUnderAHigherRankAbortsAndATryGoesOn)
{
#ifndef VELA_LOCK_CHECKS
    GTEST_SKIP() << "the Release build compiles the checks away";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A state lock, as its takes note it.
    static char const s_StateLock = 0;
    auto const underStateLock = [](std::chrono::milliseconds wait)
    {
        Platform::Locks::CheckTake(Platform::Locks::ELock::State, &s_StateLock);
        Platform::Locks::NoteHold(Platform::Locks::ELock::State, &s_StateLock);
        {
            CGUILock const lock(wait);
            EXPECT_TRUE(lock.IsHeld());
        }
        Platform::Locks::NoteRelease(Platform::Locks::ELock::State, &s_StateLock);
    };
    EXPECT_DEATH(underStateLock(5000ms),
                 "lock order: taking the GUI lock \\(rank 1\\) while holding the state lock \\(rank 4\\)");
    underStateLock(0ms);
}
}
}
}

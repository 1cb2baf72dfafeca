/*
 * Checks the run loop across threads: each thread's identity, waking a blocked loop, performs that
 * wait for their target, and performs sent to a thread that is ending or has ended. A test takes
 * the target's identity, sends "hit" to a counter object on it, and reads the shared hit and
 * dealloc counts. These counts are reset at the start of each test that uses them.
 */
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/CEndingRunLoopThread.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::ObjC;
using namespace Platform::Cocoa;

// The identity of a thread that has ended: ended threads keep theirs in the table.
Object* GetIdentityOfEndedThread()
{
    Object* identity = nullptr;
    // The join ends the thread before its identity is read, and lets the system give the same id
    // to the next thread.
    std::thread([&identity] { identity = GetCurrentThread(); }).join();
    return identity;
}

TEST(RunLoopThreadsTest, EachThreadHasItsOwnIdentityAndRunLoopAlsoWhenTheSystemReusesItsId)
{
    Object* const first = GetIdentityOfEndedThread();
    Object* const second = GetIdentityOfEndedThread();
    ASSERT_NE(nullptr, first);
    EXPECT_NE(first, second);
    EXPECT_NE(GetCurrentThread(), first);
    RunLoop* other = nullptr;
    std::thread([&other] { other = GetCurrentRunLoop(); }).join();
    EXPECT_NE(GetCurrentRunLoop(), other);
}

TEST(RunLoopThreadsTest, PostFromAnotherThreadWakesABlockedRunUntil)
{
    Object* const counter = CreateCounter();
    // Taken on the test's thread; inside the poster's lambda the same call would name the poster.
    Object* const target = GetCurrentThread();
    g_Hits = 0;
    std::thread poster([counter, target]
                       { PerformSelectorOnThread(counter, RegisterSelector("hit"), target, nullptr, false); });
    // No timer and no source: only the post's wake ends the wait.
    RunUntil(kCFRunLoopDefaultMode, [] { return g_Hits.load() == 1; });
    poster.join();
    EXPECT_EQ(1, g_Hits.load());
    Release(counter);
}

TEST(RunLoopThreadsTest, WaitingPerformFromAnotherThreadReturnsOnlyAfterTheTargetRanIt)
{
    Object* const counter = CreateCounter();
    Object* const target = GetCurrentThread();
    g_Hits = 0;
    // The start value -1 cannot be mistaken for a count read after the perform.
    std::atomic<int> hitsSeenByCaller{-1};
    std::thread caller(
        [&]
        {
            PerformSelectorOnThread(counter, RegisterSelector("hit"), target, nullptr, true);
            hitsSeenByCaller = g_Hits.load();
        });
    // The test's thread has to run its loop before it joins: the caller is blocked until the
    // perform has run here.
    RunUntil(kCFRunLoopDefaultMode, [] { return g_Hits.load() == 1; });
    caller.join();
    EXPECT_EQ(1, hitsSeenByCaller.load());
    Release(counter);
}

TEST(RunLoopThreadsTest, EndedRunLoopWakesWaitingCallersAndRefusesLaterPerforms)
{
    Object* const counter = CreateCounter();
    g_Hits = 0;
    std::atomic<Object*> target{nullptr};
    std::atomic<bool> callerStarted{false};
    std::thread ending(
        [&]
        {
            target = GetCurrentThread();
            // The thread stays alive until the caller has begun, then ends without running a pass,
            // so the perform can meet it on either side of its end.
            while (!callerStarted)
                std::this_thread::yield();
        });
    while (target.load() == nullptr)
        std::this_thread::yield();
    // The perform lands either before the thread ends (dropped, caller woken) or after (refused);
    // either way the caller returns and nothing runs.
    std::thread caller(
        [&]
        {
            callerStarted = true;
            PerformSelectorOnThread(counter, RegisterSelector("hit"), target.load(), nullptr, true);
        });
    caller.join();
    ending.join();
    // After the join the end is certain, so both the waiting and the queued form must answer
    // false.
    EXPECT_FALSE(PerformSelectorOnThread(counter, RegisterSelector("hit"), target.load(), nullptr, true));
    EXPECT_FALSE(PerformSelectorOnThread(counter, RegisterSelector("hit"), target.load(), nullptr, false));
    EXPECT_EQ(0, g_Hits.load());
    Release(counter);
}

TEST(RunLoopThreadsTest, WaitingPerformThatTheEndingRunLoopDropsAnswersFalseAndReleasesItsReceiver)
{
    g_Hits = 0;
    g_Deallocs = 0;
    Object* const counter = CreateCounter();
    {
        Vela::Testing::CEndingRunLoopThread const ending;
        EXPECT_FALSE(PerformSelectorOnThread(counter, RegisterSelector("hit"), ending.GetIdentity(), nullptr, true));
    }
    EXPECT_EQ(0, g_Hits.load());
    // This gives up the test's own reference. The single dealloc that follows shows that the
    // dropped perform no longer holds one.
    Release(counter);
    EXPECT_EQ(1, g_Deallocs.load());
}
}
}
}

#include "Vela/System/CThread.h"

#include "Vela/System/CEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CThread;

// What a callback sees of its thread, and a gate that holds it until the test opens it.
struct CRun
{
    Vela::System::CEvent gate{true};
    std::atomic<int> calls{0};
    std::atomic<bool> wasCurrent{false};
    pthread_t seenHandle{};
    // Not started; last, so that it goes before what its callback uses.
    CThread thread{&CRun::Callback, this, false};

    static void Callback(void* argument)
    {
        CRun& run = *static_cast<CRun*>(argument);
        run.wasCurrent = run.thread.IsCurrentThread();
        run.seenHandle = CThread::GetCurrentThreadHandle();
        run.gate.Wait(-1);
        ++run.calls;
    }
};

TEST(CThreadTest, IsCurrentThreadIsTrueOnlyInsideTheCallback)
{
    CRun run;
    EXPECT_FALSE(run.thread.IsCurrentThread());
    EXPECT_EQ(pthread_t{}, run.thread.GetHandle());

    ASSERT_EQ(0, run.thread.Start());
    EXPECT_FALSE(run.thread.IsCurrentThread());
    run.thread.Join(-1);
    EXPECT_TRUE(run.wasCurrent);
    EXPECT_EQ(1, run.calls);
    // A joined thread is forgotten, so a second Join cannot touch a dead thread.
    EXPECT_EQ(pthread_t{}, run.thread.GetHandle());
    run.thread.Join(-1);
}

TEST(CThreadTest, OnlyJoinWithMinusOneWaitsForTheCallback)
{
    CRun run;
    run.gate.Reset();
    ASSERT_EQ(0, run.thread.Start());
    run.thread.Join(0);
    run.thread.Join(1000);
    // The gate is still shut, so the callback cannot have returned.
    EXPECT_EQ(0, run.calls);
    run.gate.Set();
    run.thread.Join(-1);
    EXPECT_EQ(1, run.calls);
}

TEST(CThreadTest, CancelCancelsNothingAndReportsNotSupported)
{
    CRun run;
    run.gate.Reset();
    ASSERT_EQ(0, run.thread.Start());
    EXPECT_EQ(ENOTSUP, run.thread.Cancel());
    run.gate.Set();
    run.thread.Join(-1);
    EXPECT_EQ(1, run.calls);
}

TEST(CThreadTest, NullCallbackStartsAThreadThatEndsAtOnce)
{
    CThread thread(nullptr, nullptr, true);
    EXPECT_NE(pthread_t{}, thread.GetHandle());
    thread.Join(-1);
}

TEST(CThreadTest, StaticHelpersRecogniseAndJoinTheThread)
{
    CRun run;
    ASSERT_EQ(0, run.thread.Start());
    pthread_t const handle = run.thread.GetHandle();
    CThread::JoinThread(handle);
    EXPECT_TRUE(CThread::AreSameThread(run.seenHandle, handle));
    EXPECT_FALSE(CThread::AreSameThread(CThread::GetCurrentThreadHandle(), handle));
    EXPECT_TRUE(CThread::AreSameThread(CThread::GetCurrentThreadHandle(), pthread_self()));
}

TEST(CThreadTest, JoinedThreadStartsAgain)
{
    CRun run;
    ASSERT_EQ(0, run.thread.Start());
    run.thread.Join(-1);
    ASSERT_EQ(0, run.thread.Start());
    run.thread.Join(-1);
    EXPECT_EQ(2, run.calls);
}
}
}

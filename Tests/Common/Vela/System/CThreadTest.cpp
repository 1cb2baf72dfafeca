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
    CThread* thread = nullptr;
    Vela::System::CEvent gate{true};
    std::atomic<int> calls{0};
    std::atomic<bool> wasCurrent{false};
    pthread_t seenHandle{};

    static void Callback(void* argument)
    {
        CRun& run = *static_cast<CRun*>(argument);
        run.wasCurrent = run.thread->IsCurrentThread();
        run.seenHandle = CThread::GetCurrentThreadHandle();
        run.gate.Wait(-1);
        ++run.calls;
    }
};

TEST(CThreadTest, IsCurrentThreadIsTrueOnlyInsideTheCallback)
{
    CRun run;
    CThread thread(&CRun::Callback, &run, false);
    run.thread = &thread;
    EXPECT_FALSE(thread.IsCurrentThread());
    EXPECT_EQ(pthread_t{}, thread.GetHandle());

    ASSERT_EQ(0, thread.Start());
    EXPECT_FALSE(thread.IsCurrentThread());
    thread.Join(-1);
    EXPECT_TRUE(run.wasCurrent);
    EXPECT_EQ(1, run.calls);
    // A joined thread is forgotten, so a second Join cannot touch a dead thread.
    EXPECT_EQ(pthread_t{}, thread.GetHandle());
    thread.Join(-1);
}

TEST(CThreadTest, OnlyJoinWithMinusOneWaitsForTheCallback)
{
    CRun run;
    run.gate.Reset();
    CThread thread(&CRun::Callback, &run, false);
    run.thread = &thread;
    ASSERT_EQ(0, thread.Start());
    thread.Join(0);
    thread.Join(1000);
    // The gate is still shut, so the callback cannot have returned.
    EXPECT_EQ(0, run.calls);
    run.gate.Set();
    thread.Join(-1);
    EXPECT_EQ(1, run.calls);
}

TEST(CThreadTest, CancelCancelsNothingAndReportsNotSupported)
{
    CRun run;
    run.gate.Reset();
    CThread thread(&CRun::Callback, &run, false);
    run.thread = &thread;
    ASSERT_EQ(0, thread.Start());
    EXPECT_EQ(ENOTSUP, thread.Cancel());
    run.gate.Set();
    thread.Join(-1);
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
    CThread thread(&CRun::Callback, &run, false);
    run.thread = &thread;
    ASSERT_EQ(0, thread.Start());
    pthread_t const handle = thread.GetHandle();
    CThread::JoinThread(handle);
    EXPECT_TRUE(CThread::AreSameThread(run.seenHandle, handle));
    EXPECT_FALSE(CThread::AreSameThread(CThread::GetCurrentThreadHandle(), handle));
    EXPECT_TRUE(CThread::AreSameThread(CThread::GetCurrentThreadHandle(), pthread_self()));
}

TEST(CThreadTest, JoinedThreadStartsAgain)
{
    CRun run;
    CThread thread(&CRun::Callback, &run, false);
    run.thread = &thread;
    ASSERT_EQ(0, thread.Start());
    thread.Join(-1);
    ASSERT_EQ(0, thread.Start());
    thread.Join(-1);
    EXPECT_EQ(2, run.calls);
}
}
}

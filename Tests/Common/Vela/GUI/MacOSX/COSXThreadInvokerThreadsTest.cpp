/*
 * Checks thread invoker calls that cross threads, and calls whose thread ends or which are
 * cancelled before they run. An Invoke from a worker blocks until the bound thread, here the
 * test's own, deals with the call, so the test runs its loop before it joins the worker; joining
 * first would leave both waiting. Where the call can no longer run, Invoke must answer false
 * instead of waiting on, and an owned command must still be deleted.
 */
#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/CEndingRunLoopThread.h"
#include "TestCommands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::GUI::COSXThreadInvoker;
using namespace Platform::Cocoa;

TEST(COSXThreadInvokerThreadsTest, InvokeFromAWorkerReturnsOnlyAfterTheBoundThreadsPassRanIt)
{
    COSXThreadInvoker invoker(GetCurrentThread());
    CRecordingCommand command;
    std::atomic<bool> returned{false};
    std::atomic<bool> returnedBeforeRun{false};
    // Runs on the bound thread while the worker waits; it would see true if Invoke had come back
    // before the command ran.
    command.m_Hook = [&] { returnedBeforeRun = returned.load(); };
    std::atomic<bool> answer{false};
    std::thread worker(
        [&]
        {
            answer = invoker.Invoke(&command, false);
            returned = true;
        });
    RunUntil(kCFRunLoopDefaultMode, [&command] { return command.m_Runs.load() == 1; });
    worker.join();
    EXPECT_TRUE(answer.load());
    EXPECT_EQ(1, command.m_Runs.load());
    EXPECT_FALSE(returnedBeforeRun.load());
}

TEST(COSXThreadInvokerThreadsTest, CallsAimedAtAThreadThatEndedAnswerFalseAtOnce)
{
    Platform::ObjC::Object* ended = nullptr;
    // The join makes sure that the thread is over before the invoker is bound to its identity.
    std::thread([&ended] { ended = GetCurrentThread(); }).join();
    COSXThreadInvoker invoker(ended);
    bool deleted = false;
    auto* const owned = new CRecordingCommand;
    owned->m_Deleted = &deleted;
    CRecordingCommand kept;
    EXPECT_FALSE(invoker.Invoke(&kept, false));
    EXPECT_FALSE(invoker.Post(owned, true));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(0, kept.m_Runs.load());
}

// A call that the bound thread's ending run loop drops never runs: a waiting Invoke answers
// false and deletes its command then; a Post's call, and its callback object, go with the
// invoker.
TEST(COSXThreadInvokerThreadsTest, CallDroppedAsTheBoundThreadEndsIsAnsweredOrFreedWithoutRunning)
{
    struct Case
    {
        char const* m_Name;
        bool m_Invoke;
        bool m_Answer;
        bool m_DeletedOnReturn;
    };
    // Post answers true because the call was queued before the loop dropped it, so its command
    // lives until the invoker goes.
    std::vector<Case> const cases = {
        {"invoke", true, false, true},
        {"post", false, true, false},
    };
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Name);
        bool deleted = false;
        auto* const command = new CRecordingCommand;
        command->m_Deleted = &deleted;
        // Counted outside the command, whose own counter is gone once it is deleted.
        int runs = 0;
        command->m_Hook = [&runs] { ++runs; };
        {
            Vela::Testing::CEndingRunLoopThread ending;
            // Declared after the thread, so it is destroyed first, at the end of this scope; the
            // posted command is gone only after that.
            COSXThreadInvoker invoker(ending.GetIdentity());
            bool const answer = current.m_Invoke ? invoker.Invoke(command, true) : invoker.Post(command, true);
            EXPECT_EQ(current.m_Answer, answer);
            EXPECT_EQ(current.m_DeletedOnReturn, deleted);
            ending.Join();
        }
        EXPECT_TRUE(deleted);
        EXPECT_EQ(0, runs);
    }
}

TEST(COSXThreadInvokerThreadsTest, InvokeWhoseCallCancelAllDropsWhileItWaitsAnswersFalse)
{
    COSXThreadInvoker invoker(GetCurrentThread());
    CRecordingCommand command;
    // Starts as true, so that a false can only come from Invoke.
    std::atomic<bool> answer{true};
    std::thread worker;
    int asks = 0;
    // The worker starts once the first pass has read the wakes so far; the third ask follows
    // the wake of its call.
    RunUntil(Vela::Testing::CEndingRunLoopThread::kNoPerformMode,
             [&]
             {
                 if (++asks == 2)
                     worker = std::thread([&] { answer = invoker.Invoke(&command, false); });
                 return asks == 3;
             });
    invoker.CancelAll();
    // A pass in the default mode would run the call if CancelAll had left it pending.
    RunOnce(kCFRunLoopDefaultMode);
    worker.join();
    EXPECT_FALSE(answer.load());
    EXPECT_EQ(0, command.m_Runs.load());
}
}
}
}

/*
 * Tests a timer that posts its commands to another invoker instead of running them itself. Two
 * tests use a real message loop thread to check where commands run and that they stop after
 * removal or disabling. The other uses an invoker that holds posts back, which exposes how the
 * timer paces itself while a run is pending. Since real time passes, the tests wait for a minimum
 * number of runs and, to prove silence, compare counts before and after a pause.
 */
#include "Vela/System/CThreadedTimer.h"

#include "Vela/System/CMessageLoopThread.h"

#include "BoundedWait.h"
#include "CountingCommand.h"
#include "Support/ThreadInvokerProbes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::System;
using std::chrono::milliseconds;
using Vela::Testing::CCountingCommand;

// An invoker whose thread never gets round to the posted runs until the test says so.
class CBlockedInvoker : public Vela::System::IThreadInvoker
{
public:
    // Hands over what is still queued, so that commands posted with deleteAfter don't stay behind
    // unhandled.
    ~CBlockedInvoker() override { RunPosted(); }
    bool Invoke(Vela::Core::ICommand* command, bool deleteAfter) override
    {
        return Vela::Testing::RunCommand(command, deleteAfter);
    }
    bool Post(Vela::Core::ICommand* command, bool deleteAfter) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Posted.emplace_back(command, deleteAfter);
        // Kept apart from m_Posted because RunPosted empties that list, while PostCount must go on
        // counting earlier posts.
        m_PostTimes.push_back(std::chrono::steady_clock::now());
        return true;
    }
    std::size_t PostCount()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_PostTimes.size();
    }
    std::chrono::steady_clock::duration TimeBetweenPosts(std::size_t first, std::size_t second)
    {
        // Both indices must be below PostCount, since an iterator moved past the end may not be
        // read.
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto a = m_PostTimes.begin();
        std::advance(a, first);
        auto b = m_PostTimes.begin();
        std::advance(b, second);
        return *b - *a;
    }
    void RunPosted()
    {
        std::list<std::pair<Vela::Core::ICommand*, bool>> posted;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // The list is swapped out under the lock and run without it: a command that posts
            // again would otherwise block on a mutex its own thread holds. Such a post waits for
            // the next RunPosted.
            posted.swap(m_Posted);
        }
        for (auto const& [command, deleteAfter] : posted)
            Vela::Testing::RunCommand(command, deleteAfter);
    }

private:
    std::mutex m_Mutex;
    std::list<std::pair<Vela::Core::ICommand*, bool>> m_Posted;
    std::list<std::chrono::steady_clock::time_point> m_PostTimes;
};

// Returns once the invoker's thread has run everything posted to it so far.
void Flush(Vela::System::IThreadInvoker& invoker)
{
    CCountingCommand marker;
    // Posted with false because the marker is on the stack. Its run shows that the posts queued
    // ahead of it are done.
    invoker.Post(&marker, false);
    EXPECT_TRUE(WaitUntil([&] { return marker.runs == 1; }));
}

TEST(CThreadedTimerThreadsTest, CommandsRunOnTheInvokersThread)
{
    CMessageLoopThread invoker;
    std::thread::id invokerThread;
    // The id is a plain variable, so it is set before the timer exists; afterwards the commands
    // only read it.
    invoker.Invoke(new CCountingCommand([&] { invokerThread = std::this_thread::get_id(); }), true);
    std::atomic<bool> allOnInvoker{true};
    CCountingCommand command(
        [&]
        {
            if (std::this_thread::get_id() != invokerThread)
                allOnInvoker = false;
        });
    CThreadedTimer timer(&invoker, true);
    EXPECT_TRUE(timer.IsEnabled());
    timer.AddTimer(5, &command);
    EXPECT_TRUE(WaitUntil([&] { return command.runs >= 3; }));
    timer.RemoveTimer(&command, false);
    // Read right after the removal and without a Flush, so the comparison also covers a run that
    // had been posted before it. The pause spans six periods of 5 ms.
    int const runs = command.runs;
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_EQ(runs, command.runs);
    EXPECT_TRUE(allOnInvoker);
}

TEST(CThreadedTimerThreadsTest, APendingRunHoldsBackTheNextPostForSixteenTicks)
{
    CBlockedInvoker invoker;
    CCountingCommand command;
    {
        CThreadedTimer timer(&invoker, true);
        timer.AddTimer(10, &command);
        // The first post is never run, so a second one can come only once the timer stops waiting
        // for it. If tick 1 posts, ticks 2 to 17 are dropped and tick 18 posts again, 17 periods
        // of 10 ms later; the bound of 160 ms leaves one period of slack.
        EXPECT_TRUE(WaitUntil([&] { return invoker.PostCount() >= 2; }));
        // Ticks come no faster than the period: 16 dropped ticks and the 17th take 170 ms.
        EXPECT_GE(invoker.TimeBetweenPosts(0, 1), milliseconds(160));
    }
    // The timer is gone: the runs still queued find no owner and do nothing.
    invoker.RunPosted();
    EXPECT_EQ(0, command.runs);
}

TEST(CThreadedTimerThreadsTest, DisablingStopsTheTimersAndEnablingResumesThem)
{
    CMessageLoopThread invoker;
    CThreadedTimer timer(&invoker, false);
    CCountingCommand listener;
    timer.GetEnableChangedEventProvider().AddCommand(&listener);
    CCountingCommand command;
    timer.AddTimer(5, &command);
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_EQ(0, command.runs);
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return command.runs >= 2; }));
    timer.SetEnabled(false);
    // Repeats the current state on purpose: it must not notify the listener again.
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.IsEnabled());
    // Let a run that was posted before the stop reach the invoker's thread.
    Flush(invoker);
    int const runs = command.runs;
    std::this_thread::sleep_for(milliseconds(30));
    // Brings in any run posted during the pause, so that it would show up in the count below.
    Flush(invoker);
    EXPECT_EQ(runs, command.runs);
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return command.runs > runs; }));
    // Four SetEnabled calls but three changes: on, off and on again.
    EXPECT_EQ(3, listener.runs);
    // The command and the listener are declared after the timer and so destroyed before it;
    // removing both keeps the timer from holding pointers to dead objects.
    timer.RemoveTimer(&command, false);
    timer.GetEnableChangedEventProvider().RemoveCommand(&listener);
}
}
}

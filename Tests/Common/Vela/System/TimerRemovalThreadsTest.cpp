#include "Vela/System/CMessageLoop.h"
#include "Vela/System/CMessageLoopThread.h"
#include "Vela/System/CThreadedTimer.h"

#include "BoundedWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// Removing timers from one thread while another runs them: the remover must find the command
// not running and never running again, nobody may touch freed memory (AddressSanitizer) or
// race (ThreadSanitizer), and nobody may deadlock.
namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::System;
using std::chrono::milliseconds;

class CProbeCommand : public Vela::Core::ICommand
{
public:
    explicit CProbeCommand(std::function<void()> body = {})
        : m_Body(std::move(body))
    {
    }
    void Execute() override
    {
        inside = true;
        // Long enough for the remover to catch it running now and then.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (m_Body)
            m_Body();
        inside = false;
        // Last: once a waiter sees the count, the command is no longer touched.
        ++runs;
    }
    std::atomic<bool> inside{false};
    std::atomic<int> runs{0};

private:
    std::function<void()> m_Body;
};

// Adds and removes a fresh timer many times from the test's thread while it fires elsewhere.
void RemoveWhileFiring(ITimerProvider& provider, int period, int rounds)
{
    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE(round);
        auto command = std::make_unique<CProbeCommand>();
        provider.AddTimer(period, command.get());
        ASSERT_TRUE(WaitUntil([&] { return command->runs >= 1; }));
        // Half of the rounds remove it at once, likely while it runs.
        if (round % 2 == 1)
            std::this_thread::sleep_for(milliseconds(1));
        provider.RemoveTimer(command.get(), false);
        EXPECT_FALSE(command->inside);
        int const runs = command->runs;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        EXPECT_EQ(runs, command->runs);
        // Freed now: a later run would be a use after free.
    }
}

TEST(TimerRemovalThreadsTest, MessageLoopTimerRemovedFromAnotherThreadStopsAtOnce)
{
    CMessageLoop loop;
    loop.Start();
    RemoveWhileFiring(loop, 0, 200);
}

TEST(TimerRemovalThreadsTest, SerializerTimerRemovedFromAnotherThreadStopsAtOnce)
{
    CMessageLoop loop;
    loop.Start();
    // A second timer keeps the registration in place, so removals do not move it.
    CProbeCommand steady;
    loop.GetTimerSerializer().AddTimer(10, &steady);
    RemoveWhileFiring(loop.GetTimerSerializer(), 10, 40);
    loop.GetTimerSerializer().RemoveTimer(&steady, false);
    EXPECT_FALSE(steady.inside);
}

TEST(TimerRemovalThreadsTest, ThreadedTimerRemovedFromAnotherThreadStopsAtOnce)
{
    CMessageLoopThread invoker;
    CThreadedTimer timer(&invoker, true);
    RemoveWhileFiring(timer, 0, 100);
}

TEST(TimerRemovalThreadsTest, TimerCommandsChangingTimersDoNotDeadlockWithARemoverOnAnotherThread)
{
    CMessageLoop loop;
    loop.Start();
    CProbeCommand other;
    // Runs on the loop thread and changes the loop's own and the serializer's timers, which
    // moves the serializer's registration from inside the loop.
    CProbeCommand changer(
        [&]
        {
            loop.AddTimer(0, &other);
            loop.RemoveTimer(&other, false);
            loop.GetTimerSerializer().AddTimer(30, &other);
            loop.GetTimerSerializer().RemoveTimer(&other, false);
        });
    loop.AddTimer(0, &changer);
    CProbeCommand serialized([&] { loop.AddTimer(0, &changer); });
    loop.GetTimerSerializer().AddTimer(10, &serialized);
    CProbeCommand mine;
    for (int round = 0; round < 200; ++round)
    {
        loop.AddTimer(0, &mine);
        loop.GetTimerSerializer().AddTimer(20, &mine);
        loop.RemoveTimer(&mine, false);
        loop.GetTimerSerializer().RemoveTimer(&mine, false);
    }
    EXPECT_TRUE(WaitUntil([&] { return changer.runs >= 10 && serialized.runs >= 1; }));
    loop.GetTimerSerializer().RemoveTimer(&serialized, false);
    loop.RemoveTimer(&changer, false);
    EXPECT_FALSE(changer.inside);
    EXPECT_FALSE(serialized.inside);
}

TEST(TimerRemovalThreadsTest, ThreadedTimerDestroyedWhileItsTimersFireLeavesNothingBehind)
{
    CMessageLoopThread invoker;
    CProbeCommand command;
    for (int round = 0; round < 50; ++round)
    {
        auto timer = std::make_unique<CThreadedTimer>(&invoker, true);
        timer->AddTimer(0, &command);
        ASSERT_TRUE(WaitUntil([&] { return command.runs > round; }));
        timer.reset();
    }
    // Runs that were still queued on the invoker reach a dead owner and must do nothing.
    int const runs = command.runs;
    CProbeCommand last;
    invoker.Post(&last, false);
    EXPECT_TRUE(WaitUntil([&] { return last.runs == 1; }));
    EXPECT_EQ(runs, command.runs);
}
}
}

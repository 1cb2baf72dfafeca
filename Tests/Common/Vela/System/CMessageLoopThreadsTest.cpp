#include "Vela/System/CMessageLoop.h"
#include "Vela/System/CMessageLoopThread.h"

#include "BoundedWait.h"
#include "CWaiterThread.h"
#include "CountingCommand.h"
#include "Support/CThreadBreachRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::System;
using std::chrono::milliseconds;
using Vela::Testing::CCountingCommand;

// Text appended by commands on the loop thread and read by the test.
class CTrace
{
public:
    void Add(std::string const& text)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Text += text;
    }
    std::string Get()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Text;
    }

private:
    std::mutex m_Mutex;
    std::string m_Text;
};

// A loop on a clock that only the test moves; it records the limit of every wait.
class CSteppedClockLoop : public CMessageLoop
{
public:
    ~CSteppedClockLoop() override { Stop(); }

    // Moves the clock without waiting for the loop, which need not run.
    void Advance(int milliseconds) { m_Now.fetch_add(static_cast<std::uint64_t>(milliseconds) * 1000000); }

    // Moves the clock and returns once the loop has run every timer that fell due by then
    // and looked at the clock again; false when that took longer than the bound.
    bool Step(int milliseconds)
    {
        Advance(milliseconds);
        return Settle();
    }

    // A posted mark wakes the loop; the first wait with a limit after the mark has run
    // follows a look at the clock that came after the step, with nothing left due.
    bool Settle()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_MarkRun = false;
            m_Settled = false;
        }
        Post(new CCountingCommand(
                 [this]
                 {
                     std::lock_guard<std::mutex> lock(m_Mutex);
                     m_MarkRun = true;
                 }),
             true);
        return WaitUntil(
            [this]
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                return m_Settled;
            });
    }

    // Milliseconds on the clock.
    int Now() const { return static_cast<int>(m_Now.load() / 1000000); }

    int LastWait()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Waits.empty() ? -2 : m_Waits.back();
    }

protected:
    void OnWait(int waitMilliseconds) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Waits.push_back(waitMilliseconds);
        if (m_MarkRun && waitMilliseconds != 0)
            m_Settled = true;
    }

    std::uint64_t ReadClock() const override { return m_Now.load(); }

private:
    // Starts far from zero, as a real clock does.
    std::atomic<std::uint64_t> m_Now{1000000000000};
    std::mutex m_Mutex;
    bool m_MarkRun = false;
    bool m_Settled = false;
    std::vector<int> m_Waits;
};

// A loop on the platform's clock that keeps its last reading: the loop reads the clock for a
// timer run just before the run starts, and no other thread reads it once the loop runs.
class CClockKeepingLoop : public CMessageLoop
{
public:
    ~CClockKeepingLoop() override { Stop(); }

    std::uint64_t LastReading() const { return m_LastReading.load(); }

protected:
    std::uint64_t ReadClock() const override
    {
        std::uint64_t const now = CMessageLoop::ReadClock();
        m_LastReading.store(now);
        return now;
    }

private:
    mutable std::atomic<std::uint64_t> m_LastReading{0};
};

TEST(CMessageLoopThreadsTest, PostedCommandsRunFirstInFirstOutOnTheLoopThread)
{
    CMessageLoop loop;
    CTrace trace;
    CEvent done(false);
    std::thread::id const testThread = std::this_thread::get_id();
    std::atomic<bool> onOtherThread{false};
    loop.Post(new CCountingCommand([&] { trace.Add("a"); }), true);
    loop.Post(new CCountingCommand([&] { trace.Add("b"); }), true);
    loop.Post(new CCountingCommand(
                  [&]
                  {
                      onOtherThread = std::this_thread::get_id() != testThread;
                      trace.Add("c");
                      done.Set();
                  }),
              true);
    ASSERT_TRUE(loop.Start());
    EXPECT_TRUE(loop.IsRunning());
    EXPECT_TRUE(loop.IsInLoop());
    done.Wait(5000);
    EXPECT_EQ("abc", trace.Get());
    EXPECT_TRUE(onOtherThread);
    EXPECT_FALSE(loop.Post(nullptr, true));
    EXPECT_FALSE(loop.Invoke(nullptr, true));
}

// A loop that tells when a given number of commands have been queued.
class CQueueWatchingLoop : public CMessageLoop
{
public:
    explicit CQueueWatchingLoop(int watched)
        : m_Watched(watched)
    {
    }
    ~CQueueWatchingLoop() override { Stop(); }

    bool WaitForWatchedCount(int milliseconds) { return m_Reached.Wait(milliseconds); }

protected:
    void OnQueued() override
    {
        if (++m_Queued == m_Watched)
            m_Reached.Set();
    }

private:
    int const m_Watched;
    std::atomic<int> m_Queued{0};
    CEvent m_Reached{false};
};

TEST(CMessageLoopThreadsTest, InvokeFromAnotherThreadWaitsAndRunsAheadOfPostedCommands)
{
    // The three posted commands, then the invoke.
    CQueueWatchingLoop loop(4);
    loop.Start();
    CTrace trace;
    CEvent entered(false);
    CEvent release(false);
    CEvent done(false);
    loop.Post(new CCountingCommand(
                  [&]
                  {
                      entered.Set();
                      release.Wait(5000);
                  }),
              true);
    loop.Post(new CCountingCommand([&] { trace.Add("a"); }), true);
    loop.Post(new CCountingCommand(
                  [&]
                  {
                      trace.Add("b");
                      done.Set();
                  }),
              true);
    // The loop is busy with the first command before anything else is queued.
    entered.Wait(5000);
    CWaiterThread invoker([&] { return loop.Invoke(new CCountingCommand([&] { trace.Add("invoked,"); }), true); });
    // Released only once the invoke is queued behind the busy command, ahead of the posted two.
    EXPECT_TRUE(loop.WaitForWatchedCount(5000));
    EXPECT_TRUE(invoker.StillBlocked());
    release.Set();
    EXPECT_TRUE(invoker.Join());
    done.Wait(5000);
    EXPECT_EQ("invoked,ab", trace.Get());
}

// Nobody would run the command: the caller gets false at once instead of waiting for ever,
// an owned command is deleted unrun and the broken rule is reported. The same before the
// first Start and after a Stop.
TEST(CMessageLoopThreadsTest, InvokeOnALoopThatIsNotRunningReportsTheBreachAndReturnsFalse)
{
    Vela::Testing::CThreadBreachRecorder breaches;
    CMessageLoop loop;
    for (bool const started : {false, true})
    {
        SCOPED_TRACE(started);
        if (started)
        {
            loop.Start();
            loop.Stop();
        }
        std::atomic<bool> deleted{false};
        auto* const command = new CCountingCommand([] { ADD_FAILURE() << "ran on a stopped loop"; }, &deleted);
        EXPECT_FALSE(loop.Invoke(command, true));
        EXPECT_TRUE(deleted);
        CCountingCommand notOwned;
        EXPECT_FALSE(loop.Invoke(&notOwned, false));
        EXPECT_EQ(0, notOwned.runs);
    }
    EXPECT_EQ(4, breaches.GetCount());
    EXPECT_NE(std::string::npos, breaches.GetLast().find("CMessageLoop::Invoke"));
}

TEST(CMessageLoopThreadsTest, InvokeOnTheLoopThreadRunsInlineAndPostWaitsForTheCurrentCommand)
{
    CMessageLoop loop;
    loop.Start();
    CTrace trace;
    CEvent done(false);
    loop.Post(new CCountingCommand(
                  [&]
                  {
                      trace.Add("1");
                      loop.Post(new CCountingCommand(
                                    [&]
                                    {
                                        trace.Add("4");
                                        done.Set();
                                    }),
                                true);
                      loop.Invoke(new CCountingCommand([&] { trace.Add("2"); }), true);
                      trace.Add("3");
                  }),
              true);
    done.Wait(5000);
    EXPECT_EQ("1234", trace.Get());
}

TEST(CMessageLoopThreadsTest, TimerRunsOncePerPeriodAndNeverAfterRemoveTimerReturns)
{
    CSteppedClockLoop loop;
    loop.Start();
    CCountingCommand timer;
    loop.AddTimer(5, &timer);
    ASSERT_TRUE(loop.Step(4));
    EXPECT_EQ(0, timer.runs);
    for (int period = 1; period <= 3; ++period)
    {
        SCOPED_TRACE(period);
        ASSERT_TRUE(loop.Step(period == 1 ? 1 : 5));
        EXPECT_EQ(period, timer.runs);
    }
    loop.RemoveTimer(&timer, false);
    ASSERT_TRUE(loop.Step(50));
    EXPECT_EQ(3, timer.runs);
}

// The real clock: a timer on a loop that nobody steps still runs.
TEST(CMessageLoopThreadsTest, TimerRunsRepeatedlyOnTheRealClock)
{
    CMessageLoop loop;
    loop.Start();
    CCountingCommand timer;
    loop.AddTimer(5, &timer);
    EXPECT_TRUE(WaitUntil([&] { return timer.runs >= 3; }));
    loop.RemoveTimer(&timer, false);
}

TEST(CMessageLoopThreadsTest, AddingATimerAgainKeepsOneTimerWithTheNewPeriod)
{
    CSteppedClockLoop loop;
    loop.Start();
    CCountingCommand timer;
    // A period of 0 falls due at every pass, also without time passing.
    loop.AddTimer(0, &timer);
    EXPECT_TRUE(WaitUntil([&] { return timer.runs >= 50; }));
    loop.AddTimer(60000, &timer);
    // A run that had already started ends before the loop takes the next queued command.
    loop.Invoke(new CCountingCommand, true);
    int const runs = timer.runs;
    ASSERT_TRUE(loop.Step(59999));
    EXPECT_EQ(runs, timer.runs);
    ASSERT_TRUE(loop.Step(1));
    EXPECT_EQ(runs + 1, timer.runs);
    loop.RemoveTimer(&timer, false);
    // A negative period counts as 0 instead of wrapping to a huge tick count.
    CCountingCommand negative;
    loop.AddTimer(-5, &negative);
    EXPECT_TRUE(WaitUntil([&] { return negative.runs >= 50; }));
    loop.RemoveTimer(&negative, false);
    std::atomic<bool> deleted{false};
    loop.RemoveTimer(new CCountingCommand({}, &deleted), true);
    EXPECT_TRUE(deleted);
}

TEST(CMessageLoopThreadsTest, AnOverdueTimerRunsOnceAndThenKeepsItsPeriod)
{
    CSteppedClockLoop loop;
    std::vector<int> starts;
    CCountingCommand timer([&] { starts.push_back(loop.Now()); });
    loop.AddTimer(30, &timer);
    // Time counts while the loop is stopped: the timer is three periods late at Start.
    loop.Advance(90);
    loop.Start();
    ASSERT_TRUE(loop.Settle());
    EXPECT_EQ(1, timer.runs);
    // Measured from the start of the previous run, never in a burst to catch up.
    ASSERT_TRUE(loop.Step(29));
    EXPECT_EQ(1, timer.runs);
    ASSERT_TRUE(loop.Step(1));
    ASSERT_TRUE(loop.Step(30));
    loop.RemoveTimer(&timer, false);
    ASSERT_EQ(3u, starts.size());
    EXPECT_EQ(30, starts[1] - starts[0]);
    EXPECT_EQ(30, starts[2] - starts[1]);
}

// The real clock: each period counts from the start of the previous run, as the loop read the
// clock for that run (a look of the run's own may come late on a busy machine).
TEST(CMessageLoopThreadsTest, TimerRunsAreAPeriodApartOnTheRealClock)
{
    CClockKeepingLoop loop;
    std::vector<std::uint64_t> starts;
    CCountingCommand timer([&] { starts.push_back(loop.LastReading()); });
    loop.AddTimer(20, &timer);
    loop.Start();
    EXPECT_TRUE(WaitUntil([&] { return timer.runs >= 2; }));
    loop.RemoveTimer(&timer, false);
    ASSERT_GE(starts.size(), 2u);
    EXPECT_GE(starts[1] - starts[0], std::uint64_t{20000000});
}

TEST(CMessageLoopThreadsTest, IdleLoopWaitsWithoutLimitAndATimerSetsTheWait)
{
    CSteppedClockLoop loop;
    loop.Start();
    CCountingCommand nothing;
    loop.Post(&nothing, false);
    EXPECT_TRUE(WaitUntil([&] { return nothing.runs == 1 && loop.LastWait() == -1; }));
    CCountingCommand timer;
    loop.AddTimer(1000, &timer);
    ASSERT_TRUE(loop.Settle());
    EXPECT_EQ(1000, loop.LastWait());
    ASSERT_TRUE(loop.Step(400));
    EXPECT_EQ(600, loop.LastWait());
    loop.RemoveTimer(&timer, false);
    loop.Post(&nothing, false);
    EXPECT_TRUE(WaitUntil([&] { return nothing.runs == 2 && loop.LastWait() == -1; }));
}

// A timer added while the loop sleeps wakes it only when it falls due before the loop's next
// look at its timers; one due later is found at that look and keeps its period.
TEST(CMessageLoopThreadsTest, ATimerDueBeforeTheLoopsNextScanWakesItAndALaterOneRunsOnTime)
{
    CSteppedClockLoop loop;
    loop.Start();
    CCountingCommand minutely;
    loop.AddTimer(60000, &minutely);
    ASSERT_TRUE(loop.Settle());
    ASSERT_EQ(60000, loop.LastWait());
    // The loop sleeps for a minute of real time: only a wake brings the shorter wait in.
    CCountingCommand soon;
    loop.AddTimer(10, &soon);
    EXPECT_TRUE(WaitUntil([&] { return loop.LastWait() == 10; }));
    CCountingCommand later;
    loop.AddTimer(30000, &later);
    ASSERT_TRUE(loop.Step(10));
    EXPECT_EQ(1, soon.runs);
    loop.RemoveTimer(&soon, false);
    ASSERT_TRUE(loop.Step(29989));
    EXPECT_EQ(0, later.runs);
    ASSERT_TRUE(loop.Step(1));
    EXPECT_EQ(1, later.runs);
    EXPECT_EQ(0, minutely.runs);
    loop.RemoveTimer(&later, false);
    loop.RemoveTimer(&minutely, false);
}

TEST(CMessageLoopThreadsTest, StopAndStartRepeatAndQueuedCommandsSurviveAStop)
{
    CMessageLoop loop;
    loop.Stop();
    EXPECT_FALSE(loop.IsRunning());
    loop.Start();
    loop.Stop();
    loop.Stop();
    EXPECT_FALSE(loop.IsRunning());
    EXPECT_FALSE(loop.IsInLoop());
    CCountingCommand queued;
    loop.Post(&queued, false);
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_EQ(0, queued.runs);
    loop.Start();
    EXPECT_TRUE(WaitUntil([&] { return queued.runs == 1; }));
    loop.Stop();
    loop.Start();
    loop.Post(&queued, false);
    EXPECT_TRUE(WaitUntil([&] { return queued.runs == 2; }));
}

TEST(CMessageLoopThreadsTest, StopFromALoopCommandEndsTheLoopAfterThatCommand)
{
    CMessageLoop loop;
    loop.Start();
    CTrace trace;
    loop.Post(new CCountingCommand(
                  [&]
                  {
                      loop.Stop();
                      trace.Add("stopping,");
                  }),
              true);
    loop.Post(new CCountingCommand([&] { trace.Add("later"); }), true);
    EXPECT_TRUE(WaitUntil([&] { return !loop.IsInLoop(); }));
    EXPECT_EQ("stopping,", trace.Get());
    // The ended thread is joined before a new one starts.
    loop.Start();
    EXPECT_TRUE(WaitUntil([&] { return trace.Get() == "stopping,later"; }));
}

TEST(CMessageLoopThreadsTest, DestroyingTheLoopDeletesOwnedQueuedCommandsUnrun)
{
    std::atomic<bool> deleted{false};
    CCountingCommand notOwned;
    {
        CMessageLoop loop;
        loop.Start();
        loop.Stop();
        loop.Post(new CCountingCommand([] { ADD_FAILURE() << "ran after Stop"; }, &deleted), true);
        loop.Post(&notOwned, false);
        loop.AddTimer(10, &notOwned);
    }
    EXPECT_TRUE(deleted);
    EXPECT_EQ(0, notOwned.runs);
}

// Removes its own timer and deletes itself from inside its run; touches nothing afterwards.
class CSelfRemovingTimer : public Vela::Core::ICommand
{
public:
    CSelfRemovingTimer(CMessageLoop& loop, std::atomic<int>& runs, std::atomic<bool>& deleted)
        : m_Loop(loop)
        , m_Runs(runs)
        , m_Deleted(deleted)
    {
    }
    ~CSelfRemovingTimer() override { m_Deleted = true; }
    void Execute() override
    {
        ++m_Runs;
        m_Loop.RemoveTimer(this, true);
    }

private:
    CMessageLoop& m_Loop;
    std::atomic<int>& m_Runs;
    std::atomic<bool>& m_Deleted;
};

TEST(CMessageLoopThreadsTest, ATimerCommandThatRemovesItsOwnTimerNeverRunsAgain)
{
    CSteppedClockLoop loop;
    loop.Start();
    std::atomic<int> runs{0};
    std::atomic<bool> deleted{false};
    // The loop must not touch the deleted command or its timer entry after the run.
    loop.AddTimer(0, new CSelfRemovingTimer(loop, runs, deleted));
    EXPECT_TRUE(WaitUntil([&] { return deleted.load(); }));
    ASSERT_TRUE(loop.Step(20));
    EXPECT_EQ(1, runs);
}

TEST(CMessageLoopThreadsTest, TimersOfTheEmbeddedSerializerRunOnTheLoopThread)
{
    CSteppedClockLoop loop;
    loop.Start();
    std::atomic<std::thread::id> ranOn{};
    CCountingCommand timer([&] { ranOn = std::this_thread::get_id(); });
    loop.GetTimerSerializer().AddTimer(10, &timer);
    ASSERT_TRUE(loop.Step(10));
    ASSERT_TRUE(loop.Step(10));
    EXPECT_EQ(2, timer.runs);
    loop.GetTimerSerializer().RemoveTimer(&timer, false);
    std::thread::id loopThread;
    loop.Invoke(new CCountingCommand([&] { loopThread = std::this_thread::get_id(); }), true);
    EXPECT_EQ(loopThread, ranOn.load());
}

TEST(CMessageLoopThreadsTest, MessageLoopThreadRunsFromCreationUntilDeletion)
{
    auto loop = std::make_unique<CMessageLoopThread>();
    EXPECT_TRUE(loop->IsInLoop());
    std::thread::id ranOn;
    loop->Invoke(new CCountingCommand([&] { ranOn = std::this_thread::get_id(); }), true);
    EXPECT_NE(std::this_thread::get_id(), ranOn);
    loop.reset();
}
}
}

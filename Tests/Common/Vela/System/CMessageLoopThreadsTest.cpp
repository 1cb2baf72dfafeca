#include "Vela/System/CMessageLoop.h"
#include "Vela/System/CMessageLoopThread.h"

#include "BoundedWait.h"
#include "CWaiterThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Vela::System::CEvent;
using Vela::System::CMessageLoop;
using Vela::System::CMessageLoopThread;
using std::chrono::milliseconds;

// A command for commands that run on another thread: counts its runs atomically.
class CLambdaCommand : public Vela::Core::ICommand
{
public:
    explicit CLambdaCommand(std::function<void()> body = {}, std::atomic<bool>* deleted = nullptr)
        : m_Body(std::move(body))
        , m_Deleted(deleted)
    {
    }
    ~CLambdaCommand() override
    {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }
    void Execute() override
    {
        if (m_Body)
            m_Body();
        // Last: once a waiter sees the count, the command is no longer touched.
        ++runs;
    }

    std::atomic<int> runs{0};

private:
    std::function<void()> m_Body;
    std::atomic<bool>* m_Deleted;
};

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

// Records the limit of every wait of the loop.
class CWaitRecordingLoop : public CMessageLoop
{
public:
    ~CWaitRecordingLoop() override
    {
        Stop();
    }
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
    }

private:
    std::mutex m_Mutex;
    std::vector<int> m_Waits;
};

TEST(CMessageLoopThreadsTest, PostedCommandsRunFirstInFirstOutOnTheLoopThread)
{
    CMessageLoop loop;
    CTrace trace;
    CEvent done(false);
    const std::thread::id testThread = std::this_thread::get_id();
    std::atomic<bool> onOtherThread{false};
    loop.Post(new CLambdaCommand([&] { trace.Add("a"); }), true);
    loop.Post(new CLambdaCommand([&] { trace.Add("b"); }), true);
    loop.Post(new CLambdaCommand([&] {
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

TEST(CMessageLoopThreadsTest, InvokeFromAnotherThreadWaitsAndRunsAheadOfPostedCommands)
{
    CMessageLoop loop;
    loop.Start();
    CTrace trace;
    CEvent entered(false);
    CEvent release(false);
    CEvent done(false);
    loop.Post(new CLambdaCommand([&] {
                  entered.Set();
                  release.Wait(5000);
              }),
              true);
    loop.Post(new CLambdaCommand([&] { trace.Add("a"); }), true);
    loop.Post(new CLambdaCommand([&] {
                  trace.Add("b");
                  done.Set();
              }),
              true);
    // The loop is busy with the first command before anything else is queued.
    entered.Wait(5000);
    CWaiterThread invoker([&] { return loop.Invoke(new CLambdaCommand([&] { trace.Add("invoked,"); }), true); });
    EXPECT_TRUE(invoker.StillBlocked());
    release.Set();
    EXPECT_TRUE(invoker.Join());
    done.Wait(5000);
    EXPECT_EQ("invoked,ab", trace.Get());
}

TEST(CMessageLoopThreadsTest, InvokeOnTheLoopThreadRunsInlineAndPostWaitsForTheCurrentCommand)
{
    CMessageLoop loop;
    loop.Start();
    CTrace trace;
    CEvent done(false);
    loop.Post(new CLambdaCommand([&] {
                  trace.Add("1");
                  loop.Post(new CLambdaCommand([&] {
                                trace.Add("4");
                                done.Set();
                            }),
                            true);
                  loop.Invoke(new CLambdaCommand([&] { trace.Add("2"); }), true);
                  trace.Add("3");
              }),
              true);
    done.Wait(5000);
    EXPECT_EQ("1234", trace.Get());
}

TEST(CMessageLoopThreadsTest, TimerRunsRepeatedlyAndNeverAfterRemoveTimerReturns)
{
    CMessageLoop loop;
    loop.Start();
    CLambdaCommand timer;
    loop.AddTimer(5, &timer);
    EXPECT_TRUE(WaitUntil([&] { return timer.runs >= 3; }));
    loop.RemoveTimer(&timer, false);
    const int runs = timer.runs;
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_EQ(runs, timer.runs);
}

TEST(CMessageLoopThreadsTest, AddingATimerAgainKeepsOneTimerWithTheNewPeriod)
{
    CMessageLoop loop;
    loop.Start();
    CLambdaCommand timer;
    // A period of 0 falls due at every pass.
    loop.AddTimer(0, &timer);
    EXPECT_TRUE(WaitUntil([&] { return timer.runs >= 50; }));
    loop.AddTimer(60000, &timer);
    // A run that had already started ends before the loop takes the next queued command.
    loop.Invoke(new CLambdaCommand, true);
    const int runs = timer.runs;
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(runs, timer.runs);
    loop.RemoveTimer(&timer, false);
    // A negative period counts as 0 instead of wrapping to a huge tick count.
    CLambdaCommand negative;
    loop.AddTimer(-5, &negative);
    EXPECT_TRUE(WaitUntil([&] { return negative.runs >= 50; }));
    loop.RemoveTimer(&negative, false);
    std::atomic<bool> deleted{false};
    loop.RemoveTimer(new CLambdaCommand({}, &deleted), true);
    EXPECT_TRUE(deleted);
}

TEST(CMessageLoopThreadsTest, AnOverdueTimerRunsOnceAndThenKeepsItsPeriod)
{
    CMessageLoop loop;
    std::vector<std::chrono::steady_clock::time_point> starts;
    CLambdaCommand timer([&] { starts.push_back(std::chrono::steady_clock::now()); });
    loop.AddTimer(30, &timer);
    // Time counts while the loop is stopped: the timer is three periods late at Start.
    std::this_thread::sleep_for(milliseconds(90));
    loop.Start();
    EXPECT_TRUE(WaitUntil([&] { return timer.runs >= 3; }));
    loop.RemoveTimer(&timer, false);
    ASSERT_GE(starts.size(), 3u);
    // Measured from the start of the previous run, never in a burst to catch up.
    // (A few milliseconds of slack for a loop thread preempted while it starts a run.)
    EXPECT_GE(starts[1] - starts[0], milliseconds(25));
    EXPECT_GE(starts[2] - starts[1], milliseconds(25));
}

TEST(CMessageLoopThreadsTest, IdleLoopWaitsWithoutLimitAndATimerSetsTheWait)
{
    CWaitRecordingLoop loop;
    loop.Start();
    CLambdaCommand nothing;
    loop.Post(&nothing, false);
    EXPECT_TRUE(WaitUntil([&] { return nothing.runs == 1 && loop.LastWait() == -1; }));
    CLambdaCommand timer;
    loop.AddTimer(1000, &timer);
    EXPECT_TRUE(WaitUntil([&] { return loop.LastWait() >= 0; }));
    EXPECT_LE(loop.LastWait(), 1000);
    EXPECT_GT(loop.LastWait(), 500);
    loop.RemoveTimer(&timer, false);
    loop.Post(&nothing, false);
    EXPECT_TRUE(WaitUntil([&] { return nothing.runs == 2 && loop.LastWait() == -1; }));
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
    CLambdaCommand queued;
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
    loop.Post(new CLambdaCommand([&] {
                  loop.Stop();
                  trace.Add("stopping,");
              }),
              true);
    loop.Post(new CLambdaCommand([&] { trace.Add("later"); }), true);
    EXPECT_TRUE(WaitUntil([&] { return !loop.IsInLoop(); }));
    EXPECT_EQ("stopping,", trace.Get());
    // The ended thread is joined before a new one starts.
    loop.Start();
    EXPECT_TRUE(WaitUntil([&] { return trace.Get() == "stopping,later"; }));
}

TEST(CMessageLoopThreadsTest, DestroyingTheLoopDeletesOwnedQueuedCommandsUnrun)
{
    std::atomic<bool> deleted{false};
    CLambdaCommand notOwned;
    {
        CMessageLoop loop;
        loop.Start();
        loop.Stop();
        loop.Post(new CLambdaCommand([] { ADD_FAILURE() << "ran after Stop"; }, &deleted), true);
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
    ~CSelfRemovingTimer() override
    {
        m_Deleted = true;
    }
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
    CMessageLoop loop;
    loop.Start();
    std::atomic<int> runs{0};
    std::atomic<bool> deleted{false};
    // The loop must not touch the deleted command or its timer entry after the run.
    loop.AddTimer(0, new CSelfRemovingTimer(loop, runs, deleted));
    EXPECT_TRUE(WaitUntil([&] { return deleted.load(); }));
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_EQ(1, runs);
}

TEST(CMessageLoopThreadsTest, TimersOfTheEmbeddedSerializerRunOnTheLoopThread)
{
    CMessageLoop loop;
    loop.Start();
    std::atomic<std::thread::id> ranOn{};
    CLambdaCommand timer([&] { ranOn = std::this_thread::get_id(); });
    loop.GetTimerSerializer().AddTimer(10, &timer);
    EXPECT_TRUE(WaitUntil([&] { return timer.runs >= 2; }));
    loop.GetTimerSerializer().RemoveTimer(&timer, false);
    std::thread::id loopThread;
    loop.Invoke(new CLambdaCommand([&] { loopThread = std::this_thread::get_id(); }), true);
    EXPECT_EQ(loopThread, ranOn.load());
}

TEST(CMessageLoopThreadsTest, MessageLoopThreadRunsFromCreationUntilDeletion)
{
    auto loop = std::make_unique<CMessageLoopThread>();
    EXPECT_TRUE(loop->IsInLoop());
    std::thread::id ranOn;
    loop->Invoke(new CLambdaCommand([&] { ranOn = std::this_thread::get_id(); }), true);
    EXPECT_NE(std::this_thread::get_id(), ranOn);
    loop.reset();
}
}

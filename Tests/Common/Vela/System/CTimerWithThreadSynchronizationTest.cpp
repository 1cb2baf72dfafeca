/*
 * Checks timers whose ticks only post work, while the commands run where an invoker runs them. A
 * tick of the fake provider puts a run into the fake invoker's queue and RunPosted executes it, so
 * a case can place removals, further ticks or destruction between the two without real threads. A
 * queued run may outlive its timer, or the whole object that posted it, and must then leave the
 * command alone.
 */
#include "Vela/System/CTimerWithThreadSynchronization.h"

#include "FakeTimerProvider.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CTimerWithThreadSynchronization;

class CTimerWithThreadSynchronizationTest : public testing::Test
{
protected:
    CFakeTimerProvider timing;
    CFakeThreadInvoker invoker;
};

TEST_F(CTimerWithThreadSynchronizationTest, EachTickPostsARunThatExecutesTheCommandOnTheInvoker)
{
    CTimerWithThreadSynchronization synchronization(&timing, &invoker);
    CFunctionCommand command;
    synchronization.AddTimer(20, &command);
    EXPECT_EQ(20, timing.OnlyPeriod());
    timing.Tick();
    // The tick itself must not run the command; that would be the wrong thread in real use.
    EXPECT_EQ(0, command.runs);
    EXPECT_EQ(1u, invoker.queue.size());
    invoker.RunPosted();
    EXPECT_EQ(1, command.runs);
    timing.Tick();
    invoker.RunPosted();
    EXPECT_EQ(2, command.runs);
    synchronization.RemoveTimer(&command, false);
}

TEST_F(CTimerWithThreadSynchronizationTest, APendingRunDropsSixteenTicksAndTheSeventeenthPostsAgain)
{
    CTimerWithThreadSynchronization synchronization(&timing, &invoker);
    CFunctionCommand command;
    synchronization.AddTimer(10, &command);
    timing.Tick();
    // The first tick left a run pending. These 16 are dropped and the queue stays at 1; the next
    // tick posts although that run is still waiting, which makes 2.
    timing.Tick(16);
    EXPECT_EQ(1u, invoker.queue.size());
    timing.Tick();
    EXPECT_EQ(2u, invoker.queue.size());
    // The runs queue up and never overlap; the first run to start makes the timer ready again.
    invoker.RunPosted();
    EXPECT_EQ(2, command.runs);
    // The runs have started, so a single tick posts again, with no ticks dropped first.
    timing.Tick();
    EXPECT_EQ(1u, invoker.queue.size());
    invoker.RunPosted();
    synchronization.RemoveTimer(&command, false);
}

TEST_F(CTimerWithThreadSynchronizationTest, ARunPostedForARemovedTimerDoesNothing)
{
    CTimerWithThreadSynchronization synchronization(&timing, &invoker);
    bool deleted = false;
    CFunctionCommand* command = new CFunctionCommand({}, &deleted);
    synchronization.AddTimer(10, command);
    timing.Tick();
    synchronization.RemoveTimer(command, true);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(timing.registrations.empty());
    // The queued run is still there although its command is deleted, so it has to notice the
    // removal before it touches the command.
    invoker.RunPosted();
}

TEST_F(CTimerWithThreadSynchronizationTest, AddingACommandAgainChangesThePeriodOfItsOneRegistration)
{
    CTimerWithThreadSynchronization synchronization(&timing, &invoker);
    CFunctionCommand command;
    synchronization.AddTimer(10, &command);
    synchronization.AddTimer(70, &command);
    EXPECT_EQ(70, timing.OnlyPeriod());
    // Null is ignored and leaves the existing registration as it is.
    synchronization.AddTimer(10, nullptr);
    EXPECT_EQ(1u, timing.registrations.size());
    synchronization.RemoveTimer(&command, false);
}

TEST_F(CTimerWithThreadSynchronizationTest, DestructionUnregistersAndLeavesQueuedRunsHarmless)
{
    CFunctionCommand first;
    CFunctionCommand second;
    {
        CTimerWithThreadSynchronization synchronization(&timing, &invoker);
        synchronization.AddTimer(10, &first);
        synchronization.AddTimer(30, &second);
        timing.Tick();
    }
    EXPECT_TRUE(timing.registrations.empty());
    // One tick made both timers due, and each posted a run of its own.
    EXPECT_EQ(2u, invoker.queue.size());
    invoker.RunPosted();
    EXPECT_EQ(0, first.runs);
    EXPECT_EQ(0, second.runs);
}

TEST_F(CTimerWithThreadSynchronizationTest, ACommandMayDestroyItsSynchronisationWhileItRuns)
{
    auto synchronization = std::make_unique<CTimerWithThreadSynchronization>(&timing, &invoker);
    // Destroys the object while its own run is still on the stack, so nothing of it may be touched
    // once Execute returns.
    CFunctionCommand destroys([&] { synchronization.reset(); });
    synchronization->AddTimer(10, &destroys);
    timing.Tick();
    invoker.RunPosted();
    EXPECT_EQ(1, destroys.runs);
    EXPECT_EQ(nullptr, synchronization);
    EXPECT_TRUE(timing.registrations.empty());
}

TEST_F(CTimerWithThreadSynchronizationTest, ACommandMayRemoveItsOwnTimerWhileItRuns)
{
    CTimerWithThreadSynchronization synchronization(&timing, &invoker);
    CFunctionCommand* self = nullptr;
    CFunctionCommand removesItself([&] { synchronization.RemoveTimer(self, false); });
    self = &removesItself;
    synchronization.AddTimer(10, &removesItself);
    timing.Tick();
    invoker.RunPosted();
    // A second round shows that the removal held: a timer still active would raise the count to 2.
    timing.Tick();
    invoker.RunPosted();
    EXPECT_EQ(1, removesItself.runs);
}
}
}

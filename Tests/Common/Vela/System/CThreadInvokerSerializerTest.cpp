/*
 * Tests a queue that collects posted commands and runs them when a periodic timer ticks, while
 * invoked commands go to a target invoker instead. A fake timer ticks only on request, so each
 * test decides when the queue is drained and reads the order of runs from one shared string.
 * Posting works whether or not the serializer is started, but commands run only while it is
 * registered with the timer. The flag passed along with a command decides whether the queue
 * deletes it.
 */
#include "Vela/System/CThreadInvokerSerializer.h"

#include "FakeTimerProvider.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CThreadInvokerSerializer;

class CThreadInvokerSerializerTest : public testing::Test
{
protected:
    CFunctionCommand* Recorder(char const* name, bool* deleted = nullptr)
    {
        // The lambda keeps the pointer, not a copy of the text, so the name must outlive the
        // command; the tests pass literals.
        return new CFunctionCommand([this, name] { ran += name; }, deleted);
    }

    CFakeTimerProvider timer;
    CFakeThreadInvoker target;
    // Declared after the timer and the target, so it is destroyed before the two objects it points
    // to.
    CThreadInvokerSerializer serializer{&target, &timer, 50};
    std::string ran;
};

TEST_F(CThreadInvokerSerializerTest, CommandsPostedBetweenTicksRunAtTheNextTickInOrder)
{
    serializer.Start();
    EXPECT_EQ(50, timer.OnlyPeriod());
    EXPECT_TRUE(serializer.Post(Recorder("a"), true));
    serializer.Post(Recorder("b"), true);
    serializer.Post(Recorder("c"), true);
    EXPECT_EQ("", ran);
    timer.Tick();
    EXPECT_EQ("abc", ran);
    // A second tick adds nothing, which shows that a command leaves the queue once it has run.
    timer.Tick();
    EXPECT_EQ("abc", ran);
    serializer.Stop();
}

TEST_F(CThreadInvokerSerializerTest, ACommandPostedDuringATickRunsInThatTick)
{
    serializer.Start();
    serializer.Post(new CFunctionCommand(
                        [this]
                        {
                            ran += "outer";
                            serializer.Post(Recorder("+inner"), true);
                        }),
                    true);
    timer.Tick();
    EXPECT_EQ("outer+inner", ran);
    serializer.Stop();
}

TEST_F(CThreadInvokerSerializerTest, InvokeGoesToTheTargetAheadOfPendingCommands)
{
    serializer.Start();
    serializer.Post(Recorder("posted"), true);
    EXPECT_TRUE(serializer.Invoke(Recorder("invoked,"), true));
    // Checked before any tick: Invoke has reached the target while the posted command still waits.
    EXPECT_EQ(1, target.invokeCalls);
    timer.Tick();
    EXPECT_EQ("invoked,posted", ran);
    serializer.Stop();
}

TEST_F(CThreadInvokerSerializerTest, StopUnregistersAndKeepsPendingCommandsForALaterStart)
{
    serializer.Start();
    serializer.Stop();
    EXPECT_TRUE(timer.registrations.empty());
    serializer.Post(Recorder("kept"), true);
    // With no registration left this tick reaches nobody, so the command stays queued until the
    // serializer is started again.
    timer.Tick();
    EXPECT_EQ("", ran);
    serializer.Start();
    timer.Tick();
    EXPECT_EQ("kept", ran);
    serializer.Stop();
}

TEST_F(CThreadInvokerSerializerTest, ACommandThatStopsTheSerializerEndsTheTick)
{
    serializer.Start();
    serializer.Post(new CFunctionCommand(
                        [this]
                        {
                            ran += "stop,";
                            serializer.Stop();
                        }),
                    true);
    // Already queued when the tick begins, yet it must not run in it: the drain has to notice the
    // stop between two commands and leave the rest pending.
    serializer.Post(Recorder("later"), true);
    timer.Tick();
    EXPECT_EQ("stop,", ran);
    serializer.Start();
    timer.Tick();
    EXPECT_EQ("stop,later", ran);
    serializer.Stop();
}

TEST_F(CThreadInvokerSerializerTest, ClearAndDestructionDeleteOwnedPendingCommandsUnrun)
{
    bool clearedOwned = false;
    bool notOwnedDeleted = false;
    // Lives on the stack and is posted with false, so Clear may only forget it; deleting it would
    // free memory that was never on the heap.
    CFunctionCommand notOwned({}, &notOwnedDeleted);
    serializer.Post(Recorder("cleared", &clearedOwned), true);
    serializer.Post(&notOwned, false);
    serializer.Clear();
    EXPECT_TRUE(clearedOwned);
    EXPECT_FALSE(notOwnedDeleted);
    EXPECT_EQ(0, notOwned.runs);

    bool destroyedOwned = false;
    {
        // Never started, so its destructor alone has to delete the pending command.
        CThreadInvokerSerializer local(&target, &timer, 50);
        local.Post(Recorder("destroyed", &destroyedOwned), true);
    }
    EXPECT_TRUE(destroyedOwned);
    EXPECT_EQ("", ran);
    EXPECT_FALSE(serializer.Post(nullptr, true));
}

TEST_F(CThreadInvokerSerializerTest, SetRefreshTimeRegistersAnewOnlyWhenThePeriodChanges)
{
    serializer.SetRefreshTime(80);
    // Before Start the new period is only remembered; nothing is registered with the timer.
    EXPECT_TRUE(timer.registrations.empty());
    serializer.Start();
    EXPECT_EQ(80, timer.OnlyPeriod());
    // A needless removal and new registration at 80 would leave the period looking the same, so
    // the number of add calls is compared instead.
    int const addsBefore = timer.addCalls;
    serializer.SetRefreshTime(80);
    EXPECT_EQ(addsBefore, timer.addCalls);
    serializer.SetRefreshTime(30);
    EXPECT_EQ(30, timer.OnlyPeriod());
    EXPECT_EQ(30, serializer.GetRefreshTime());
    serializer.Stop();
}

TEST(CThreadInvokerSerializerLifetimeTest, DestroyingAStartedSerializerUnregistersIt)
{
    CFakeTimerProvider timer;
    CFakeThreadInvoker target;
    {
        CThreadInvokerSerializer serializer(&target, &timer, 50);
        serializer.Start();
    }
    EXPECT_TRUE(timer.registrations.empty());
}
}
}

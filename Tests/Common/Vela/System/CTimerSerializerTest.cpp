/*
 * Checks how one registration with a provider drives many timers of different periods. The
 * serializer registers with the greatest common divisor of the rounded periods and works out at
 * each tick which timers are due; the cases tick a fake provider by hand and compare run counts,
 * tick numbers or the registered period. Commands are mostly locals of a case and die before the
 * fixture's serializer does, so a case removes what it added before it ends.
 */
#include "Vela/System/CTimerSerializer.h"

#include "FakeTimerProvider.h"
#include "Support/CCountingCommand.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CTimerSerializer;
using Vela::Testing::CCountingCommand;

class CTimerSerializerTest : public testing::Test
{
protected:
    // Declared before the serializer and so destroyed after it: the serializer's destructor may
    // still have a registration to remove here.
    CFakeTimerProvider provider;
    CTimerSerializer serializer{&provider};
};

TEST_F(CTimerSerializerTest, RoundsPeriodsUpToMultiplesOfTenMilliseconds)
{
    struct Case
    {
        int period;
        int rounded;
    };
    Case const cases[] = {
        {1, 10},
        {10, 10},
        {11, 20},
        {15, 20},
        {50, 50},
        {1001, 1010},
        {0, 10},
        {-5, 10},              // at or below 9 ms every period becomes 10 ms
        {INT_MAX, 2147483640}, // rounding up would overflow: the largest multiple instead
        {INT_MAX - 5, 2147483640},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.period);
        // A fresh provider and serializer for each row make the registered period this row's
        // rounded value alone, not a divisor shared with other rows.
        CFakeTimerProvider own;
        CTimerSerializer single(&own);
        CFunctionCommand command;
        single.AddTimer(c.period, &command);
        EXPECT_EQ(c.rounded, own.OnlyPeriod());
        single.RemoveTimer(&command, false);
    }
}

TEST_F(CTimerSerializerTest, ThirtyAndFiftyMillisecondTimersRunEveryThirdAndFifthTenMillisecondTick)
{
    std::vector<int> thirtyTicks;
    std::vector<int> fiftyTicks;
    // The commands capture this by reference and the loop below counts with it, so each run
    // records the number of the tick that caused it.
    int tick = 0;
    CFunctionCommand thirty([&] { thirtyTicks.push_back(tick); });
    CFunctionCommand fifty([&] { fiftyTicks.push_back(tick); });
    serializer.AddTimer(30, &thirty);
    serializer.AddTimer(50, &fifty);
    // The divisor of 30 and 50 is 10, so the first timer is due every 3 ticks and the second every
    // 5; both run at tick 15.
    EXPECT_EQ(10, provider.OnlyPeriod());
    for (tick = 1; tick <= 15; ++tick)
        provider.Tick();
    EXPECT_EQ((std::vector<int>{3, 6, 9, 12, 15}), thirtyTicks);
    EXPECT_EQ((std::vector<int>{5, 10, 15}), fiftyTicks);
    serializer.RemoveTimer(&thirty, false);
    serializer.RemoveTimer(&fifty, false);
}

TEST_F(CTimerSerializerTest, RegistrationFollowsTheGreatestCommonDivisorAndGoesWithTheLastTimer)
{
    CFunctionCommand forty;
    CFunctionCommand sixty;
    serializer.AddTimer(40, &forty);
    EXPECT_EQ(40, provider.OnlyPeriod());
    serializer.AddTimer(60, &sixty);
    EXPECT_EQ(20, provider.OnlyPeriod());
    serializer.RemoveTimer(&forty, false);
    // 40 and 60 share the divisor 20; with 40 gone, 60 stands alone and the registration slows
    // down to it.
    EXPECT_EQ(60, provider.OnlyPeriod());
    serializer.RemoveTimer(&sixty, false);
    EXPECT_TRUE(provider.registrations.empty());
    // Losing the last timer drops the registration but does not disable the serializer, so the
    // next AddTimer registers again, with 15 rounded up to 20.
    EXPECT_TRUE(serializer.IsEnabled());
    serializer.AddTimer(15, &forty);
    EXPECT_EQ(20, provider.OnlyPeriod());
    serializer.RemoveTimer(&forty, false);
}

TEST_F(CTimerSerializerTest, CommandAddedTwiceRunsTwicePerPeriodUntilRemovedOnce)
{
    CFunctionCommand command;
    serializer.AddTimer(10, &command);
    serializer.AddTimer(10, &command);
    provider.Tick();
    EXPECT_EQ(2, command.runs);
    // Takes away one of the two records: the first tick gave 2 runs, the next adds 1, which makes
    // 3.
    serializer.RemoveTimer(&command, false);
    provider.Tick();
    EXPECT_EQ(3, command.runs);
    serializer.RemoveTimer(&command, false);
    EXPECT_TRUE(provider.registrations.empty());
}

TEST_F(CTimerSerializerTest, ResetTimersPostponesEveryTimerByAFullPeriod)
{
    CFunctionCommand thirty;
    serializer.AddTimer(30, &thirty);
    // Holds the shared period at 10 ms, so that the 30 ms timer takes three ticks and can be
    // caught part-way.
    CFunctionCommand ten;
    serializer.AddTimer(10, &ten);
    provider.Tick(2);
    // Two of the three ticks have passed, so without the reset the 30 ms timer would run at the
    // next one. Afterwards it needs three more: still 0 runs after two, 1 after the third.
    serializer.ResetTimers();
    provider.Tick(2);
    EXPECT_EQ(0, thirty.runs);
    provider.Tick();
    EXPECT_EQ(1, thirty.runs);
    serializer.RemoveTimer(&thirty, false);
    serializer.RemoveTimer(&ten, false);
}

TEST_F(CTimerSerializerTest, DisablingUnregistersKeepsTheCountsAndNotifiesOnlyOnChange)
{
    CCountingCommand listener;
    serializer.GetEnableChangedEventProvider().AddCommand(&listener);
    CFunctionCommand twenty;
    CFunctionCommand ten;
    serializer.AddTimer(20, &twenty);
    serializer.AddTimer(10, &ten);
    provider.Tick();
    serializer.SetEnabled(false);
    // Changes nothing, so the listener's count below stays at 1.
    serializer.SetEnabled(false);
    EXPECT_TRUE(provider.registrations.empty());
    EXPECT_FALSE(serializer.IsEnabled());
    EXPECT_EQ(1, listener.GetRuns());
    serializer.SetEnabled(true);
    EXPECT_EQ(10, provider.OnlyPeriod());
    EXPECT_EQ(2, listener.GetRuns());
    // Half-way through its period when disabled, the 20 ms timer is due at the next tick.
    provider.Tick();
    EXPECT_EQ(1, twenty.runs);
    serializer.RemoveTimer(&twenty, false);
    serializer.RemoveTimer(&ten, false);
    serializer.GetEnableChangedEventProvider().RemoveCommand(&listener);
}

TEST_F(CTimerSerializerTest, SetTimerProviderMovesTheRegistrationAndEnables)
{
    CFunctionCommand command;
    serializer.AddTimer(30, &command);
    // Disabled first, so that the enabled state seen below can only come from SetTimerProvider.
    serializer.SetEnabled(false);
    CFakeTimerProvider other;
    serializer.SetTimerProvider(&other);
    EXPECT_TRUE(serializer.IsEnabled());
    EXPECT_TRUE(provider.registrations.empty());
    EXPECT_EQ(30, other.OnlyPeriod());
    serializer.RemoveTimer(&command, false);
    EXPECT_TRUE(other.registrations.empty());
}

TEST_F(CTimerSerializerTest, CommandsRemovingRecordsDuringATickKeepTheWalkValid)
{
    // Records in order: one that removes itself, one that removes the record after it (the
    // walk's next stop), that record, and a last one that must still run.
    std::vector<std::string> ran;
    bool removedDeleted = false;
    // On the heap because another command has it deleted in the middle of a tick; its body would
    // add "removed" to the list if the walk still reached it.
    CFunctionCommand* removed = new CFunctionCommand([&] { ran.push_back("removed"); }, &removedDeleted);
    CFunctionCommand* self = nullptr;
    CFunctionCommand removesItself(
        [&]
        {
            ran.push_back("self");
            serializer.RemoveTimer(self, false);
        });
    // Must be set before the first tick, since the body reads the pointer only when it runs.
    self = &removesItself;
    CFunctionCommand removesNext(
        [&]
        {
            ran.push_back("next");
            serializer.RemoveTimer(removed, true);
        });
    CFunctionCommand last([&] { ran.push_back("last"); });
    serializer.AddTimer(10, &removesItself);
    serializer.AddTimer(10, &removesNext);
    serializer.AddTimer(10, removed);
    serializer.AddTimer(10, &last);
    provider.Tick();
    EXPECT_TRUE(removedDeleted);
    EXPECT_EQ((std::vector<std::string>{"self", "next", "last"}), ran);
    // The command before it runs again in the second tick and passes this pointer to RemoveTimer
    // with deletion once more. Null makes that call do nothing; the old value would be deleted
    // twice.
    removed = nullptr;
    ran.clear();
    provider.Tick();
    EXPECT_EQ((std::vector<std::string>{"next", "last"}), ran);
    serializer.RemoveTimer(&removesNext, false);
    serializer.RemoveTimer(&last, false);
}

TEST_F(CTimerSerializerTest, NullCommandsAreIgnoredAndUnknownOnesStillDeleted)
{
    serializer.AddTimer(10, nullptr);
    EXPECT_TRUE(provider.registrations.empty());
    serializer.RemoveTimer(nullptr, true);
    bool deleted = false;
    // This command was never added, yet the delete flag still counts: the call takes ownership
    // whether or not it finds a record.
    serializer.RemoveTimer(new CFunctionCommand({}, &deleted), true);
    EXPECT_TRUE(deleted);
}

TEST(CTimerSerializerLifetimeTest, DestructorRemovesARegistrationThatIsLeft)
{
    CFakeTimerProvider provider;
    CFunctionCommand command;
    {
        CTimerSerializer serializer(&provider);
        serializer.AddTimer(10, &command);
        EXPECT_EQ(1u, provider.registrations.size());
    }
    EXPECT_TRUE(provider.registrations.empty());
}
}
}

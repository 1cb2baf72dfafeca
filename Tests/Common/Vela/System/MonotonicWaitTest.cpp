/*
 * Checks how a wait's deadline follows from a monotonic time and a number of milliseconds, first
 * with fixed times in a table, then against the running clock.
 */
#include "Vela/System/MonotonicWait.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::WaitDeadline;

TEST(MonotonicWaitTest, DeadlineCarriesNanosecondsIntoSeconds)
{
    struct Case
    {
        long nowNanoseconds;
        int milliseconds;
        time_t addedSeconds;
        long deadlineNanoseconds;
    };
    Case const cases[] = {
        {999000000L, 1500, 2, 499000000L}, // the sum passes one second: carried
        {0L, 1500, 1, 500000000L},
        {500000000L, 500, 1, 0L}, // the sum reaches one second exactly
        {999999999L, 0, 0, 999999999L},
        {123L, 0, 0, 123L},                // Wait(0) waits until now
        {250000000L, 2000, 2, 250000000L}, // whole seconds only
        {100L, -5, 0, 100L},               // a negative time counts as 0
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nowNanoseconds << " ns + " << c.milliseconds << " ms");
        timespec const now{1000, c.nowNanoseconds};
        // First case: 1500 ms is 1 s and 500000000 ns; 999000000 + 500000000 = 1499000000 ns, so
        // one more second is carried and 499000000 ns remain.
        timespec const deadline = WaitDeadline(now, c.milliseconds);
        EXPECT_EQ(1000 + c.addedSeconds, deadline.tv_sec);
        EXPECT_EQ(c.deadlineNanoseconds, deadline.tv_nsec);
    }
}

TEST(MonotonicWaitTest, DeadlineFromNowLiesAheadOfTheMonotonicClock)
{
    timespec before{};
    clock_gettime(CLOCK_MONOTONIC, &before);
    timespec const deadline = Vela::System::DeadlineFromNow(2000);
    // The clock was read before the call, so the deadline can't lie under two seconds past that
    // reading, however long the call took.
    EXPECT_GE(deadline.tv_sec, before.tv_sec + 2);
    EXPECT_LT(deadline.tv_nsec, 1000000000L);
}
}
}

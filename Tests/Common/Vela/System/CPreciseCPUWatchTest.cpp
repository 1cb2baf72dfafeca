/*
 * Tests a stopwatch that counts ticks from a replaceable source and converts between ticks and
 * milliseconds through a time base given as a fraction. Most cases read a fake counter that moves
 * only when the test adds to it, so exact values can be expected. The last case uses the host's
 * real clock and can check only its direction.
 */
#include "Vela/System/CPreciseCPUWatch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CPreciseCPUWatch;

std::uint64_t g_FakeTicks = 0;

std::uint64_t ReadFakeTicks()
{
    return g_FakeTicks;
}

class CPreciseCPUWatchTest : public testing::Test
{
protected:
    // The counter starts above zero so that a watch that forgot to subtract its starting value
    // would show 1250, not 250.
    CPreciseCPUWatchTest() { g_FakeTicks = 1000; }
};

TEST_F(CPreciseCPUWatchTest, CountsWhileRunningAndStopsAtZeroAfterReset)
{
    CPreciseCPUWatch watch(&ReadFakeTicks, 1, 1);
    EXPECT_EQ(0u, watch.GetElapsedTicks());
    watch.Start();
    g_FakeTicks += 250;
    EXPECT_EQ(250u, watch.GetElapsedTicks());
    watch.Reset();
    // Reset also stops the watch: these 400 ticks are never counted, and after the next Start the
    // result is 7, not 407.
    g_FakeTicks += 400;
    EXPECT_EQ(0u, watch.GetElapsedTicks());
    watch.Start();
    g_FakeTicks += 7;
    EXPECT_EQ(7u, watch.GetElapsedTicks());
}

TEST_F(CPreciseCPUWatchTest, ConvertsWithItsTimeBase)
{
    // 125/3 is the time base of Apple silicon: 3,000,000 ticks are 125 ms.
    CPreciseCPUWatch watch(&ReadFakeTicks, 125, 3);
    watch.Start();
    g_FakeTicks += 3000000;
    EXPECT_DOUBLE_EQ(125.0, watch.GetElapsedMilliseconds());
    EXPECT_EQ(3000000u, watch.MillisecondsToTicks(125));
    EXPECT_EQ(125, watch.TicksToMilliseconds(3000000));
}

TEST_F(CPreciseCPUWatchTest, PeriodsBecomeTicksWithoutNegativeOrOverflowingValues)
{
    CPreciseCPUWatch const nanoseconds(&ReadFakeTicks, 1, 1);
    struct Case
    {
        int milliseconds;
        std::uint64_t ticks;
    };
    Case const cases[] = {
        {0, 0},       {5, 5000000},
        {-3, 0}, // a negative period counts as 0 rather than wrapping to a huge tick count
        {INT_MIN, 0}, {INT_MAX, 2147483647000000ull},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(c.ticks, nanoseconds.MillisecondsToTicks(c.milliseconds));
    }
    // A time base that makes ticks tiny saturates instead of overflowing.
    CPreciseCPUWatch const tiny(&ReadFakeTicks, 1, 4000000000u);
    // INT_MAX milliseconds are about 2.1e15 ns, and 4e9 ticks for each of them make about 8.6e24,
    // far above the 64-bit limit of about 1.8e19.
    EXPECT_EQ(UINT64_MAX, tiny.MillisecondsToTicks(INT_MAX));
}

TEST_F(CPreciseCPUWatchTest, TicksBecomeWholeMillisecondsTruncatedAndSaturated)
{
    CPreciseCPUWatch const watch(&ReadFakeTicks, 1, 1);
    EXPECT_EQ(0, watch.TicksToMilliseconds(999999));
    EXPECT_EQ(1, watch.TicksToMilliseconds(1999999));
    // INT64_MAX ns are about 9.2e12 ms, which no int can hold.
    EXPECT_EQ(INT_MAX, watch.TicksToMilliseconds(INT64_MAX));
}

TEST_F(CPreciseCPUWatchTest, HostClockNeverGoesBack)
{
    std::uint64_t const first = CPreciseCPUWatch::ReadHostTicks();
    std::uint64_t const second = CPreciseCPUWatch::ReadHostTicks();
    // Two readings in a row may be equal, so only a step back fails.
    EXPECT_LE(first, second);
    CPreciseCPUWatch watch;
    watch.Start();
    EXPECT_GE(watch.GetElapsedMilliseconds(), 0.0);
}
}
}

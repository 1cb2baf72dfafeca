/*
 * Checks with real threads that sets do not add up and that each wake-up is consumed by one wait.
 * A CWaiterThread makes the blocking call, StillBlocked looks for an early return, and a Set must
 * come before Join, which otherwise blocks for ever.
 */
#include "Vela/System/CWaitableEvent.h"

#include "CWaiterThread.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CWaitableEvent;

TEST(CWaitableEventThreadsTest, SeveralSetsWithoutWaiterReleaseOneWaitOnly)
{
    CWaitableEvent event(false);
    event.Set();
    event.Set();
    EXPECT_TRUE(event.Wait(-1));
    // The two sets left one signal, already consumed above.
    CWaiterThread second([&] { return event.Wait(-1); });
    EXPECT_TRUE(second.StillBlocked());
    event.Set();
    EXPECT_TRUE(second.Join());
}

TEST(CWaitableEventThreadsTest, SetDuringATimedWaitWakesTheWaiterAndIsConsumed)
{
    CWaitableEvent event(false);
    CWaiterThread timed([&] { return event.Wait(10000); });
    EXPECT_TRUE(timed.StillBlocked());
    event.Set();
    EXPECT_TRUE(timed.Join());
    // The Set went to the timed waiter: nothing is left for an untimed one.
    CWaiterThread untimed([&] { return event.Wait(-5); });
    EXPECT_TRUE(untimed.StillBlocked());
    event.Set();
    EXPECT_TRUE(untimed.Join());
}
}
}

/*
 * Checks across threads that an untimed wait blocks until the event is set, and that one Set
 * releases several waiters.
 */
#include "Vela/System/CEvent.h"

#include "CWaiterThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CEvent;

TEST(CEventThreadsTest, NegativeTimeWaitsUntilSet)
{
    CEvent event(false);
    CWaiterThread waiter([&] { return event.Wait(-5); });
    EXPECT_TRUE(waiter.StillBlocked());
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(waiter.Join());
}

TEST(CEventThreadsTest, SetReleasesEveryWaiter)
{
    CEvent event(false);
    std::vector<std::unique_ptr<CWaiterThread>> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.push_back(std::make_unique<CWaiterThread>([&] { return event.Wait(-1); }));
    // The other two waiters may not have reached Wait yet; they pass even so, because the event
    // stays set.
    EXPECT_TRUE(waiters.front()->StillBlocked());
    event.Set();
    for (auto& waiter : waiters)
        EXPECT_TRUE(waiter->Join());
}

TEST(CEventThreadsTest, ResetMakesTheNextUntimedWaitBlockAgain)
{
    CEvent event(true);
    // Without this the event would still be set and the wait below would return at once.
    event.Reset();
    CWaiterThread waiter([&] { return event.Wait(-1); });
    EXPECT_TRUE(waiter.StillBlocked());
    event.Set();
    EXPECT_TRUE(waiter.Join());
}
}
}

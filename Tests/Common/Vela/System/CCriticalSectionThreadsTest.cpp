#include "Vela/System/CCriticalSection.h"

#include "CWaiterThread.h"
#include "Vela/Core/CAutoLock.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{
using Vela::System::CCriticalSection;

bool TryLockOnAnotherThread(CCriticalSection& lock)
{
    bool taken = false;
    std::thread other([&] {
        taken = lock.TryLock();
        if (taken)
            lock.Unlock();
    });
    other.join();
    return taken;
}

TEST(CCriticalSectionThreadsTest, AnotherThreadsTryLockFailsUntilEveryLevelIsUnlocked)
{
    CCriticalSection lock;
    lock.Lock();
    lock.Lock();
    EXPECT_FALSE(TryLockOnAnotherThread(lock));
    lock.Unlock();
    EXPECT_FALSE(TryLockOnAnotherThread(lock));
    lock.Unlock();
    EXPECT_TRUE(TryLockOnAnotherThread(lock));
}

TEST(CCriticalSectionThreadsTest, LockWaitsUntilTheAutoLockOfAnotherThreadEnds)
{
    CCriticalSection lock;
    int guarded = 0;
    auto guard = std::make_unique<Vela::Core::CAutoLock>(&lock);
    CWaiterThread other([&] {
        Vela::Core::CAutoLock otherGuard(&lock);
        return ++guarded == 2;
    });
    EXPECT_TRUE(other.StillBlocked());
    ++guarded;
    guard.reset();
    EXPECT_TRUE(other.Join());
}
}

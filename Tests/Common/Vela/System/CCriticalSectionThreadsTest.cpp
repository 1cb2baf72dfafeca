/*
 * Checks that a critical section keeps other threads out while its owner holds it, whether through
 * direct calls, a scoped lock or a scoped try. The probes run on a fresh thread, because the
 * owning thread can lock again and its own try would prove nothing. Where a second thread must
 * already be waiting or holding, the waiter helper or a pair of atomics settles that before the
 * test goes on.
 */
#include "Vela/System/CCriticalSection.h"

#include "CWaiterThread.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CAutoTryLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CCriticalSection;

// Undoes a successful try at once, so the probe leaves the lock as it found it. The join comes
// before the read of the plain bool, so that read cannot race.
bool TryLockOnAnotherThread(CCriticalSection& lock)
{
    bool taken = false;
    std::thread other(
        [&]
        {
            taken = lock.TryLock();
            if (taken)
                lock.Unlock();
        });
    other.join();
    return taken;
}

TEST(CCriticalSectionThreadsTest, AnotherThreadsTryLockFailsUntilEveryLevelIsUnlocked)
{
    CCriticalSection lock{Platform::Locks::ELock::GUITables};
    lock.Lock();
    lock.Lock();
    EXPECT_FALSE(TryLockOnAnotherThread(lock));
    lock.Unlock();
    // Two locks minus one unlock leave one level, so the lock must still be held here.
    EXPECT_FALSE(TryLockOnAnotherThread(lock));
    lock.Unlock();
    EXPECT_TRUE(TryLockOnAnotherThread(lock));
}

TEST(CCriticalSectionThreadsTest, LockWaitsUntilTheAutoLockOfAnotherThreadEnds)
{
    CCriticalSection lock{Platform::Locks::ELock::GUITables};
    int guarded = 0;
    auto guard = std::make_unique<Vela::Core::CAutoLock>(&lock);
    CWaiterThread other(
        [&]
        {
            Vela::Core::CAutoLock otherGuard(&lock);
            // The lock protects this plain int. Entering after the holder's increment gives 2;
            // entering too early would give 1 and a false result.
            return ++guarded == 2;
        });
    EXPECT_TRUE(other.StillBlocked());
    ++guarded;
    guard.reset();
    EXPECT_TRUE(other.Join());
}

// The audio thread's way to a lock that a reader may hold: a free lock is held until the
// scope ends, a busy one is left alone and the scope says so without waiting.
TEST(CCriticalSectionThreadsTest, TryScopeHoldsAFreeLockUntilItsEndAndLeavesABusyOneAlone)
{
    CCriticalSection lock{Platform::Locks::ELock::GUITables};
    {
        Vela::System::CAutoTryLock const scope(lock);
        EXPECT_TRUE(scope.IsLocked());
        EXPECT_FALSE(TryLockOnAnotherThread(lock));
    }
    EXPECT_TRUE(TryLockOnAnotherThread(lock));

    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder(
        [&]
        {
            Vela::Core::CAutoLock const guard(&lock);
            held.store(true);
            while (!release.load())
                std::this_thread::yield();
        });
    // Without this wait the try below could come first and find the lock free.
    while (!held.load())
        std::this_thread::yield();
    {
        Vela::System::CAutoTryLock const scope(lock);
        EXPECT_FALSE(scope.IsLocked());
    }
    release.store(true);
    holder.join();
    EXPECT_TRUE(TryLockOnAnotherThread(lock));
}
}
}

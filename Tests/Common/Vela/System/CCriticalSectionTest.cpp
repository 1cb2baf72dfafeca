/*
 * Checks that the thread holding a CCriticalSection can take it again through Lock, TryLock or
 * CAutoLock, and that CLockableBool is such a lock with a flag. Everything runs on a single
 * thread, so nested takes would hang or fail if the lock were not recursive.
 */
#include "Vela/System/CCriticalSection.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CLockableBool.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CCriticalSection;

TEST(CCriticalSectionTest, OwnerLocksAgainAndTryLocksWithSuccess)
{
    CCriticalSection lock{Platform::Locks::ELock::GUITables};
    lock.Lock();
    lock.Lock();
    // A successful TryLock adds a level like Lock does, so three Unlock calls must follow.
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
    lock.Unlock();
    lock.Unlock();
    // Every level released: the lock is free again.
    ASSERT_TRUE(lock.TryLock());
    lock.Unlock();
}

TEST(CCriticalSectionTest, AutoLockGuardsThroughItsInterfaceAndNestsOnOneThread)
{
    CCriticalSection lock{Platform::Locks::ELock::GUITables};
    {
        Vela::Core::CAutoLock outer(&lock);
        Vela::Core::CAutoLock inner(&lock);
        EXPECT_TRUE(lock.TryLock());
        // Undoes the TryLock alone; the two guards release their own levels at the end of the
        // block, the inner one first.
        lock.Unlock();
    }
    ASSERT_TRUE(lock.TryLock());
    lock.Unlock();
}

// A lock outside the plug-in's table (a program's own) is recursive, and the checks see none of
// its takes: the table's locks go inside it and around it, in either order.
TEST(CCriticalSectionTest, ALockOutsideTheTableIsRecursiveAndTakenInEitherOrderWithTheTablesLocks)
{
    CCriticalSection outside;
    CCriticalSection editor{Platform::Locks::ELock::Editor};
    CCriticalSection event{Platform::Locks::ELock::Event};
    {
        Vela::Core::CAutoLock const first(&outside);
        Vela::Core::CAutoLock const again(&outside);
        Vela::Core::CAutoLock const inside(&editor);
        Vela::Core::CAutoLock const innermost(&event);
    }
    {
        Vela::Core::CAutoLock const first(&editor);
        Vela::Core::CAutoLock const second(&event);
        // The reverse nesting of the block above: here the lock without a table entry is taken
        // last.
        Vela::Core::CAutoLock const inside(&outside);
    }
    ASSERT_TRUE(outside.TryLock());
    outside.Unlock();
}

TEST(CCriticalSectionTest, LockableBoolIsALockCarryingItsFlag)
{
    Vela::System::CLockableBool processing(Platform::Locks::ELock::Processing, true);
    EXPECT_TRUE(processing.GetValue());
    Vela::Core::CAutoLock guard(&processing);
    processing.SetValue(false);
    EXPECT_FALSE(processing.GetValue());
    // Built without a second argument, the flag starts as false.
    EXPECT_FALSE(Vela::System::CLockableBool(Platform::Locks::ELock::Processing).GetValue());
}
}
}

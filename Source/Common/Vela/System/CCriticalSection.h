#pragma once

#include "Platform/Locks/Lock.h"
#include "Vela/Core/ILock.h"

#include <pthread.h>

namespace Vela::System
{
// The framework's one lock: recursive, so a thread that holds it may take it again, and
// priority-inheriting, so a low-priority holder cannot stall the audio thread behind
// medium-priority work. The owner destroys it only when no other thread can still take it.
// Each lock of the plug-in is made with its row of the lock table (Source/LOCKS.md), whose order
// its takes check in the Debug and sanitizer builds; a try never aborts for the order.
// Thread: any. Unlock must come from the thread that locked.
class CCriticalSection : public virtual Vela::Core::ILock
{
public:
    // A lock outside the plug-in's table (a program's own, never one of the plug-in's): nothing
    // checks its takes or counts its holds.
    CCriticalSection();
    explicit CCriticalSection(Platform::Locks::ELock lock);

    // Blocks until the calling thread owns the lock; the owner gets it again at once and
    // unlocks as many times as it locked.
    void Lock() override;
    void Unlock() override;
    ~CCriticalSection() override;

    // Takes the lock only when that needs no waiting: true for a free lock and for its
    // owner, false at once while another thread holds it.
    virtual bool TryLock();

    CCriticalSection(CCriticalSection const&) = delete;
    CCriticalSection& operator=(CCriticalSection const&) = delete;

private:
    CCriticalSection(Platform::Locks::ELock lock, bool listed);

    pthread_mutex_t m_Mutex;
    Platform::Locks::ELock const m_Rank;
    // False for a lock outside the table, whose m_Rank means nothing.
    bool const m_Listed;
};
}

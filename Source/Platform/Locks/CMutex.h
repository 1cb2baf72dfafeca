#pragma once

#include "Platform/Locks/LockOrder.h"

#include <mutex>

namespace Platform::Locks
{
// A std::mutex that knows its row of the lock table and checks each take in the checked builds;
// for std::lock_guard and std::unique_lock (std::condition_variable_any waits with it). Not
// recursive.
// Thread: any. Unlock must come from the thread that locked.
class CMutex
{
public:
    explicit CMutex(ELock lock)
        : m_Lock(lock)
    {
    }
    ~CMutex() { NoteGone(m_Lock, this); }
    CMutex(CMutex const&) = delete;
    CMutex& operator=(CMutex const&) = delete;

    void lock()
    {
        CheckTake(m_Lock, this);
        m_Mutex.lock();
        NoteHold(m_Lock, this);
    }

    // Never aborts for the order: it does not wait.
    bool try_lock()
    {
        if (!m_Mutex.try_lock())
            return false;
        NoteHold(m_Lock, this);
        return true;
    }

    void unlock()
    {
        m_Mutex.unlock();
        NoteRelease(m_Lock, this);
    }

private:
    std::mutex m_Mutex;
    ELock const m_Lock;
};
}

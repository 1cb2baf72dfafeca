#pragma once

#include "Vela/System/CCriticalSection.h"

namespace Vela::System
{
// Holds a lock for the length of the block it lives in when it could take it without
// waiting; a caller that must not block asks IsLocked and leaves the guarded work otherwise.
// Thread: any. Built and destroyed on the same thread; never waits.
class CAutoTryLock
{
public:
    explicit CAutoTryLock(CCriticalSection& lock)
        : m_Lock(lock.TryLock() ? &lock : nullptr)
    {
    }

    ~CAutoTryLock()
    {
        if (m_Lock != nullptr)
            m_Lock->Unlock();
    }

    CAutoTryLock(CAutoTryLock const&) = delete;
    CAutoTryLock& operator=(CAutoTryLock const&) = delete;

    bool IsLocked() const { return m_Lock != nullptr; }

private:
    CCriticalSection* m_Lock;
};
}

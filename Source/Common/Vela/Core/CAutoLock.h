#pragma once

#include "Vela/Core/ILock.h"

namespace Vela::Core
{
// Holds a lock for the length of the block it lives in.
// Thread: any. Built and destroyed on the same thread; blocks in Lock as long as the lock needs.
class CAutoLock
{
public:
    // A null lock guards nothing, so that an optional lock needs no second code path.
    explicit CAutoLock(ILock* lock)
        : m_Lock(lock)
    {
        if (m_Lock != nullptr)
            m_Lock->Lock();
    }

    virtual ~CAutoLock()
    {
        if (m_Lock != nullptr)
            m_Lock->Unlock();
    }

    CAutoLock(CAutoLock const&) = delete;
    CAutoLock& operator=(CAutoLock const&) = delete;

private:
    ILock* m_Lock;
};
}

#pragma once

#include "Vela/System/CCriticalSection.h"

#include <atomic>

namespace Vela::System
{
// A lock that carries one flag about what it guards (the engine's processing lock and its
// processing-active flag). The flag is atomic because readers look at it without the lock.
// Thread: any. GetValue and SetValue never block.
class CLockableBool : public CCriticalSection
{
public:
    explicit CLockableBool(Platform::Locks::ELock lock, bool value = false)
        : CCriticalSection(lock)
        , m_Value(value)
    {
    }

    bool GetValue() const { return m_Value.load(); }
    void SetValue(bool value) { m_Value.store(value); }

private:
    std::atomic<bool> m_Value;
};
}

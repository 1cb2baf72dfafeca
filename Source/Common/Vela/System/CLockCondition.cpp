/*
 * Waits on a standard condition variable with a CCriticalSection as its lock, through an adapter
 * that offers Lock and Unlock under the lowercase names the standard library calls.
 */
#include "Vela/System/CLockCondition.h"

namespace Vela::System
{
namespace
{
// The lockable shape that std::condition_variable_any unlocks and locks again.
class CLockableAdapter
{
public:
    explicit CLockableAdapter(CCriticalSection& lock)
        : m_Lock(lock)
    {
    }

    void lock() { m_Lock.Lock(); }

    void unlock() { m_Lock.Unlock(); }

private:
    CCriticalSection& m_Lock;
};
}

void CLockCondition::Wait(CCriticalSection& lock)
{
    CLockableAdapter lockable(lock);
    m_Condition.wait(lockable);
}

void CLockCondition::NotifyAll()
{
    m_Condition.notify_all();
}
}

#pragma once

#include "Vela/System/CCriticalSection.h"

#include <condition_variable>

namespace Vela::System
{
// Lets a thread that holds a CCriticalSection wait, with the lock released, until another
// thread changes what it waits for under the same lock and says so. Removing a timer waits
// this way for the timer's command to return, so the waiter never holds the lock that the
// running command needs.
// Thread: any.
class CLockCondition
{
public:
    CLockCondition() = default;
    virtual ~CLockCondition() = default;

    // The caller holds the lock exactly once: it is released while waiting and held again
    // on return. May return without a notification, so callers wait in a loop.
    void Wait(CCriticalSection& lock);

    // Waits until done() holds; done is evaluated with the lock held.
    template <class Predicate>
    void WaitUntil(CCriticalSection& lock, Predicate done)
    {
        while (!done())
            Wait(lock);
    }

    // Wakes every waiter. Call it after the change, with the lock held or not.
    void NotifyAll();

    CLockCondition(CLockCondition const&) = delete;
    CLockCondition& operator=(CLockCondition const&) = delete;

private:
    std::condition_variable_any m_Condition;
};
}

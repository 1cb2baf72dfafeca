#pragma once

#include <pthread.h>

namespace Vela::System
{
// Auto-reset event: a Set releases one waiter and is consumed by it; a Set with no
// waiter is remembered, once, for the next Wait. There is no Reset.
// Thread: any. Every operation takes the event's own mutex; Wait blocks.
class CWaitableEvent
{
public:
    explicit CWaitableEvent(bool initiallySet);
    virtual ~CWaitableEvent();

    // Sets the event and wakes at most one waiter; false only when the system signal
    // failed (the event is set in any case).
    bool Set();

    // Consumes a set event at once. Otherwise waits for a Set (without limit for a
    // negative time, else until that many milliseconds have passed) and consumes it.
    // Reaching the deadline gives true and consumes nothing; false only when the system
    // wait fails.
    bool Wait(int milliseconds);

    CWaitableEvent(CWaitableEvent const&) = delete;
    CWaitableEvent& operator=(CWaitableEvent const&) = delete;

private:
    pthread_cond_t m_Condition;
    pthread_mutex_t m_Mutex;
    bool m_IsSet;
};
}

/*
 * Implements the event with a flag guarded by a mutex and a condition variable that wakes waiters.
 * Set raises the flag before it signals, and Wait tests the flag before it blocks, so a Set that
 * comes first is not lost. The flag holds no count: two Sets before a Wait release one waiter.
 */
#include "Vela/System/CWaitableEvent.h"

#include "Vela/System/MonotonicWait.h"

#include <cerrno>

namespace Vela::System
{
CWaitableEvent::CWaitableEvent(bool initiallySet)
    : m_IsSet(initiallySet)
{
    InitMonotonicCondition(m_Condition);
    pthread_mutex_init(&m_Mutex, nullptr);
}

CWaitableEvent::~CWaitableEvent()
{
    pthread_cond_destroy(&m_Condition);
    pthread_mutex_destroy(&m_Mutex);
}

bool CWaitableEvent::Set()
{
    pthread_mutex_lock(&m_Mutex);
    m_IsSet = true;
    bool const woken = pthread_cond_signal(&m_Condition) == 0;
    pthread_mutex_unlock(&m_Mutex);
    return woken;
}

bool CWaitableEvent::Wait(int milliseconds)
{
    pthread_mutex_lock(&m_Mutex);
    bool const timed = milliseconds >= 0;
    // The deadline is absolute and taken once, before the loop, so repeated wake-ups do not
    // lengthen the wait.
    timespec const deadline = timed ? DeadlineFromNow(milliseconds) : timespec{};
    bool result = true;
    bool timedOut = false;
    // The loop absorbs spurious wake-ups and wake-ups whose Set another waiter consumed.
    while (!m_IsSet)
    {
        int const error = timed ? pthread_cond_timedwait(&m_Condition, &m_Mutex, &deadline)
                                : pthread_cond_wait(&m_Condition, &m_Mutex);
        if (error == ETIMEDOUT)
        {
            timedOut = true;
            break;
        }
        if (error != 0)
        {
            result = false;
            break;
        }
    }
    // A time-out consumes nothing: a Set that raced with it stays for the next Wait.
    if (result && !timedOut)
        m_IsSet = false;
    pthread_mutex_unlock(&m_Mutex);
    return result;
}
}

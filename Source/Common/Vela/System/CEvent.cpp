/*
 * Builds a manual-reset event from a flag, a counter of Set calls and a condition variable, all
 * used under one mutex. Wait sleeps until the flag or the counter shows a Set.
 */
#include "Vela/System/CEvent.h"

#include "Vela/System/MonotonicWait.h"

#include <cerrno>

namespace Vela::System
{
CEvent::CEvent(bool initiallySet)
    : m_IsSet(initiallySet)
    , m_SetCount(0)
{
    InitMonotonicCondition(m_Condition);
    pthread_mutex_init(&m_Mutex, nullptr);
}

CEvent::~CEvent()
{
    pthread_cond_destroy(&m_Condition);
    pthread_mutex_destroy(&m_Mutex);
}

bool CEvent::Set()
{
    pthread_mutex_lock(&m_Mutex);
    m_IsSet = true;
    ++m_SetCount;
    // Broadcast under the mutex, so no waiter can sit between its test of the flag and its sleep
    // and miss the wake-up.
    bool const woken = pthread_cond_broadcast(&m_Condition) == 0;
    pthread_mutex_unlock(&m_Mutex);
    return woken;
}

bool CEvent::Reset()
{
    pthread_mutex_lock(&m_Mutex);
    m_IsSet = false;
    pthread_mutex_unlock(&m_Mutex);
    return true;
}

bool CEvent::Wait(int milliseconds)
{
    pthread_mutex_lock(&m_Mutex);
    // With the count at 4, a Set followed at once by a Reset leaves the flag false but the count
    // at 5, which still ends this wait.
    unsigned const setCountAtStart = m_SetCount;
    bool const timed = milliseconds >= 0;
    // Fixed once before the loop, so spurious wake-ups do not lengthen the wait.
    timespec const deadline = timed ? DeadlineFromNow(milliseconds) : timespec{};
    bool result = true;
    // The loop absorbs spurious wake-ups: only a Set or the deadline ends the wait.
    while (!m_IsSet && m_SetCount == setCountAtStart)
    {
        int const error = timed ? pthread_cond_timedwait(&m_Condition, &m_Mutex, &deadline)
                                : pthread_cond_wait(&m_Condition, &m_Mutex);
        if (error == ETIMEDOUT)
            break;
        if (error != 0)
        {
            result = false;
            break;
        }
    }
    pthread_mutex_unlock(&m_Mutex);
    return result;
}
}

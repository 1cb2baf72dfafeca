/*
 * Wraps one pthread mutex and reports its use to the lock-order checker. Both public constructors
 * delegate to the private one, whose flag decides whether the checker hears of this lock. For a
 * listed lock, each successful take is matched by one release note, nested takes included.
 */
#include "Vela/System/CCriticalSection.h"

#include "Platform/Locks/LockOrder.h"

namespace Vela::System
{
CCriticalSection::CCriticalSection()
    : CCriticalSection(Platform::Locks::ELock::GUI, false)
{
}

CCriticalSection::CCriticalSection(Platform::Locks::ELock lock)
    : CCriticalSection(lock, true)
{
}

CCriticalSection::CCriticalSection(Platform::Locks::ELock lock, bool listed)
    : m_Rank(lock)
    , m_Listed(listed)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    // A kernel without priority-inheritance futexes refuses the mutex; a plain recursive
    // one still excludes correctly, it only loses the priority boost.
    bool const inherits = pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0;
    // Retried only if the inheritance protocol had been accepted; otherwise the attributes already
    // lacked it and a second try would be the same.
    if (pthread_mutex_init(&m_Mutex, &attributes) != 0 && inherits)
    {
        pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_NONE);
        pthread_mutex_init(&m_Mutex, &attributes);
    }
    pthread_mutexattr_destroy(&attributes);
}

void CCriticalSection::Lock()
{
    // Checked before blocking, because a take in the wrong order might never return to report it.
    if (m_Listed)
        Platform::Locks::CheckTake(m_Rank, this);
    pthread_mutex_lock(&m_Mutex);
    if (m_Listed)
        Platform::Locks::NoteHold(m_Rank, this);
}

void CCriticalSection::Unlock()
{
    pthread_mutex_unlock(&m_Mutex);
    if (m_Listed)
        Platform::Locks::NoteRelease(m_Rank, this);
}

CCriticalSection::~CCriticalSection()
{
    pthread_mutex_destroy(&m_Mutex);
    if (m_Listed)
        Platform::Locks::NoteGone(m_Rank, this);
}

bool CCriticalSection::TryLock()
{
    // No order check here: a take that cannot wait cannot deadlock.
    if (pthread_mutex_trylock(&m_Mutex) != 0)
        return false;
    if (m_Listed)
        Platform::Locks::NoteHold(m_Rank, this);
    return true;
}
}

/*
 * Runs a callback on a POSIX thread and keeps its handle, where 0 means there is no thread to
 * join. Start creates the thread, ThreadRoutine stores the handle from inside and calls the
 * callback, and Join clears it once pthread_join succeeds. The destructor does not join, and the
 * new thread reads this object, so join before destroying it.
 */
#include "Vela/System/CThread.h"

#include <cerrno>

namespace Vela::System
{
CThread::CThread(Callback callback, void* argument, bool startAtOnce)
    : m_Handle(0)
    , m_Argument(argument)
    , m_Callback(callback)
{
    // Last, because the new thread reads the callback and its argument.
    if (startAtOnce)
        Start();
}

int CThread::Start()
{
    pthread_t handle{};
    int const result = pthread_create(&handle, nullptr, &CThread::ThreadRoutine, this);
    if (result == 0)
        m_Handle.store(handle);
    return result;
}

int CThread::Cancel()
{
    return ENOTSUP;
}

bool CThread::IsCurrentThread() const
{
    pthread_t const handle = m_Handle.load();
    return handle != 0 && pthread_equal(handle, pthread_self()) != 0;
}

void CThread::Join(int timeout)
{
    // Only -1, the unlimited wait, joins; any other value returns at once and keeps the handle.
    if (timeout != -1)
        return;
    pthread_t const handle = m_Handle.load();
    if (handle != 0 && pthread_join(handle, nullptr) == 0)
        m_Handle.store(0);
}

pthread_t CThread::GetHandle() const
{
    return m_Handle.load();
}

CThread::~CThread() = default;

pthread_t CThread::GetCurrentThreadHandle()
{
    return pthread_self();
}

bool CThread::AreSameThread(pthread_t first, pthread_t second)
{
    return pthread_equal(first, second) != 0;
}

void CThread::JoinThread(pthread_t handle)
{
    if (handle != 0)
        pthread_join(handle, nullptr);
}

void* CThread::ThreadRoutine(void* thread)
{
    CThread* const self = static_cast<CThread*>(thread);
    if (self == nullptr)
        return nullptr;
    // The callback may ask IsCurrentThread before Start has stored the handle.
    self->m_Handle.store(pthread_self());
    if (self->m_Callback != nullptr)
        self->m_Callback(self->m_Argument);
    return nullptr;
}
}

#include "Vela/Audio/Plugin/CStateLock.h"

#include <atomic>

namespace Vela::Audio::Plugin
{
namespace
{
// The calling thread's holds of state locks, of all engines. A plain int: a thread-local object
// with a destructor would keep the plug-in's image loaded for as long as the thread runs.
thread_local int t_Holds = 0;
std::atomic<void (*)()> s_ReleaseHook{nullptr};
}

void CStateLock::Lock()
{
    m_Lock.Lock();
    ++t_Holds;
}

void CStateLock::Unlock()
{
    m_Lock.Unlock();
    if (--t_Holds != 0)
        return;
    if (void (*const hook)() = s_ReleaseHook.load())
        hook();
}

bool CStateLock::IsHeldByCurrentThread()
{
    return t_Holds > 0;
}

void CStateLock::SetReleaseHook(void (*hook)())
{
    s_ReleaseHook.store(hook);
}
}

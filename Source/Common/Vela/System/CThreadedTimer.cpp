/*
 * Timer calls go to the synchronisation, which is built on the loop and the invoker, while
 * SetEnabled and the destructor start and stop the loop itself. The loop is declared first and so
 * is destroyed after the synchronisation that uses it.
 */
#include "Vela/System/CThreadedTimer.h"

namespace Vela::System
{
CThreadedTimer::CThreadedTimer(IThreadInvoker* invoker, bool enabled)
    : m_Synchronization(&m_Loop, invoker)
    , m_Enabled(enabled)
{
    // Started in the body, when every member is already constructed.
    if (enabled)
        m_Loop.Start();
}

void CThreadedTimer::AddTimer(int periodMilliseconds, Vela::Core::ICommand* command)
{
    m_Synchronization.AddTimer(periodMilliseconds, command);
}

void CThreadedTimer::RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand)
{
    m_Synchronization.RemoveTimer(command, deleteCommand);
}

CThreadedTimer::~CThreadedTimer()
{
    // No tick runs from here on; the synchronisation then unregisters from a quiet loop.
    m_Loop.Stop();
}

void CThreadedTimer::SetEnabled(bool enabled)
{
    // Only a call that changes the state goes on to the loop and the event.
    if (m_Enabled.exchange(enabled) == enabled)
        return;
    if (enabled)
    {
        if (!m_Loop.IsInLoop())
            m_Loop.Start();
    }
    else
    {
        m_Loop.Stop();
    }
    m_EnableChanged.Notify();
}

bool CThreadedTimer::IsEnabled() const
{
    return m_Enabled;
}

Vela::Core::IEventProvider& CThreadedTimer::GetEnableChangedEventProvider()
{
    return m_EnableChanged;
}
}

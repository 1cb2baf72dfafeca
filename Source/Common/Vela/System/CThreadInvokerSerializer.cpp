/*
 * Post appends to a list, and Execute, which the timer provider calls through this object's own
 * command interface, takes entries off the front and runs them one at a time. The run lock spans a
 * whole tick while the queue lock covers only the moments when the list is touched, so a running
 * command can post again. Where both are needed, the run lock is taken first.
 */
#include "Vela/System/CThreadInvokerSerializer.h"

#include "Vela/Core/CAutoLock.h"

namespace Vela::System
{
CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* targetInvoker, ITimerProvider* timerProvider,
                                                   int refreshMilliseconds)
    : m_TimerProvider(timerProvider)
    , m_TargetInvoker(targetInvoker)
    , m_RefreshTime(refreshMilliseconds)
    , m_Started(false)
{
}

bool CThreadInvokerSerializer::Invoke(Vela::Core::ICommand* command, bool deleteAfter)
{
    return m_TargetInvoker->Invoke(command, deleteAfter);
}

bool CThreadInvokerSerializer::Post(Vela::Core::ICommand* command, bool deleteAfter)
{
    // Refused here, since Execute calls through the stored pointer without a check.
    if (command == nullptr)
        return false;
    Vela::Core::CAutoLock lock(&m_QueueLock);
    m_Pending.emplace_back(command, deleteAfter);
    return true;
}

CThreadInvokerSerializer::~CThreadInvokerSerializer()
{
    if (m_Started)
        Stop();
    Clear();
}

void CThreadInvokerSerializer::SetRefreshTime(int milliseconds)
{
    // Comparing and storing are one step, so of two threads that set the same new period only one
    // registers again.
    if (m_RefreshTime.exchange(milliseconds) == milliseconds)
        return;
    if (m_Started)
    {
        m_TimerProvider->RemoveTimer(AsCommand(), false);
        m_TimerProvider->AddTimer(milliseconds, AsCommand());
    }
}

int CThreadInvokerSerializer::GetRefreshTime() const
{
    return m_RefreshTime;
}

void CThreadInvokerSerializer::Start()
{
    // Set before registering: a tick that found it false would return without running anything.
    m_Started = true;
    m_TimerProvider->AddTimer(m_RefreshTime, AsCommand());
}

void CThreadInvokerSerializer::Stop()
{
    m_Started = false;
    m_TimerProvider->RemoveTimer(AsCommand(), false);
}

void CThreadInvokerSerializer::Clear()
{
    CPending dropped;
    {
        Vela::Core::CAutoLock runLock(&m_RunLock);
        Vela::Core::CAutoLock queueLock(&m_QueueLock);
        dropped.swap(m_Pending);
    }
    // Outside the locks: a destructor may post to this serializer again.
}

void CThreadInvokerSerializer::Execute()
{
    Vela::Core::CAutoLock runLock(&m_RunLock);
    for (;;)
    {
        CPending taken;
        {
            Vela::Core::CAutoLock queueLock(&m_QueueLock);
            // Tested anew before each command: with A, B and C queued and A calling Stop, B and C
            // stay in the list.
            if (m_Pending.empty() || !m_Started)
                return;
            // The node itself moves, so the running command is no longer among those that Clear
            // drops.
            taken.splice(taken.begin(), m_Pending, m_Pending.begin());
        }
        taken.front().GetPointer()->Execute();
        // Leaving the scope deletes the command when owned.
    }
}

Vela::Core::ICommand* CThreadInvokerSerializer::AsCommand()
{
    return this;
}
}

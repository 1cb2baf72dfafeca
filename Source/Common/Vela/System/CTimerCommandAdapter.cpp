/*
 * Execute sets an atomic flag, and OnTimer, reached through a command object registered with the
 * provider, clears it and runs the target if it was set.
 */
#include "Vela/System/CTimerCommandAdapter.h"

namespace Vela::System
{
CTimerCommandAdapter::CTimerCommandAdapter(ITimerProvider* provider, Vela::Core::ICommand* target, bool owned)
    : m_Requested(false)
    , m_Provider(provider)
    , m_Target(target, owned)
    , m_TimerCommand(new Vela::Core::TCommand<CTimerCommandAdapter>(&CTimerCommandAdapter::OnTimer, this))
    , m_RefreshTime(kDefaultRefreshTime)
{
    // Comes last, since a tick may arrive on another thread before the constructor returns.
    m_Provider->AddTimer(kDefaultRefreshTime, m_TimerCommand);
}

void CTimerCommandAdapter::Execute()
{
    m_Requested = true;
}

CTimerCommandAdapter::~CTimerCommandAdapter()
{
    // The members are destroyed after this body, so the target still exists while the timer is
    // being removed.
    m_Provider->RemoveTimer(m_TimerCommand, true);
}

void CTimerCommandAdapter::SetRefreshTime(int milliseconds)
{
    // The old command is given up for deletion here, so a new one has to be made for the next
    // registration.
    m_Provider->RemoveTimer(m_TimerCommand, true);
    m_TimerCommand = new Vela::Core::TCommand<CTimerCommandAdapter>(&CTimerCommandAdapter::OnTimer, this);
    m_RefreshTime = milliseconds;
    m_Provider->AddTimer(milliseconds, m_TimerCommand);
}

int CTimerCommandAdapter::GetRefreshTime() const
{
    return m_RefreshTime;
}

void CTimerCommandAdapter::OnTimer()
{
    // Cleared before the run: a request made while the target runs gets a run at a later tick.
    if (m_Requested.exchange(false))
    {
        Vela::Core::ICommand* const target = m_Target.GetPointer();
        if (target != nullptr)
            target->Execute();
    }
}
}

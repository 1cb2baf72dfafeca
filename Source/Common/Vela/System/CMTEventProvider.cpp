#include "Vela/System/CMTEventProvider.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CAutoTryLock.h"

using Vela::Core::CAutoLock;

namespace Vela::System
{
void CMTEventProvider::AddListener(Vela::Core::INotify* listener)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::AddListener(listener);
}

void CMTEventProvider::AddCommand(Vela::Core::ICommand* command)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::AddCommand(command);
}

void CMTEventProvider::RemoveListener(Vela::Core::INotify*& listener, bool destroy)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::RemoveListener(listener, destroy);
}

void CMTEventProvider::RemoveCommand(Vela::Core::ICommand* command)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::RemoveCommand(command);
}

std::weak_ptr<Vela::Core::IEventProvider> CMTEventProvider::GetLifetime()
{
    CAutoLock lock(&m_Lock);
    return CEventProvider::GetLifetime();
}

void CMTEventProvider::Notify() const
{
    CAutoLock lock(&m_Lock);
    CEventProvider::Notify();
}

bool CMTEventProvider::TryNotify() const
{
    CAutoTryLock const lock(m_Lock);
    if (!lock.IsLocked())
        return false;
    CEventProvider::Notify();
    return true;
}

void CMTEventProvider::SetEnabled(bool enabled)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::SetEnabled(enabled);
}

bool CMTEventProvider::IsEnabled() const
{
    CAutoLock lock(&m_Lock);
    return CEventProvider::IsEnabled();
}

int CMTEventProvider::GetMissedCount() const
{
    CAutoLock lock(&m_Lock);
    return CEventProvider::GetMissedCount();
}

void CMTEventProvider::OnNotify()
{
    CAutoLock lock(&m_Lock);
    CEventProvider::OnNotify();
}
}

/*
 * Runs the base provider's operations under one lock and, after those that can change its state,
 * publishes in an atomic flag whether it is quiet. Notify and TryNotify read that flag first and
 * return without locking when it is set. OnNotify goes through Notify, so it takes the same
 * shortcut.
 */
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
    NoteState();
}

void CMTEventProvider::AddCommand(Vela::Core::ICommand* command)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::AddCommand(command);
    NoteState();
}

void CMTEventProvider::RemoveListener(Vela::Core::INotify*& listener, bool destroy)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::RemoveListener(listener, destroy);
    NoteState();
}

void CMTEventProvider::RemoveCommand(Vela::Core::ICommand* command)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::RemoveCommand(command);
    NoteState();
}

std::weak_ptr<Vela::Core::IEventProvider> CMTEventProvider::GetLifetime()
{
    CAutoLock lock(&m_Lock);
    return CEventProvider::GetLifetime();
}

void CMTEventProvider::Notify() const
{
    if (m_Quiet.load(std::memory_order_acquire))
        return;
    CAutoLock lock(&m_Lock);
    CEventProvider::Notify();
    // A record removed while its listener ran goes at the walk's end.
    NoteState();
}

bool CMTEventProvider::TryNotify() const
{
    // A quiet provider has nothing to deliver, so this counts as success; false is kept for a lock
    // held by another thread.
    if (m_Quiet.load(std::memory_order_acquire))
        return true;
    CAutoTryLock const lock(m_Lock);
    if (!lock.IsLocked())
        return false;
    CEventProvider::Notify();
    NoteState();
    return true;
}

void CMTEventProvider::SetEnabled(bool enabled)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::SetEnabled(enabled);
    NoteState();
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
    Notify();
}

void CMTEventProvider::NoteState() const
{
    // Pairs with the acquire loads in Notify and TryNotify. The caller still holds m_Lock, so an
    // older state cannot overwrite a newer one.
    m_Quiet.store(IsQuiet(), std::memory_order_release);
}
}

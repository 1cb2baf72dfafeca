/*
 * Gives capture object factories their shared thread plumbing: a borrowed lock that may be absent,
 * an atomic gesture flag and an atomic pending flag, each with the events that go with it. A
 * publisher tests the pending flag, clears it and only then notifies, so a mark set after the
 * clearing survives for the next round.
 */
#include "Vela/Audio/Plugin/CMTCaptureObjectFactoryBase.h"

#include "Vela/Core/CAutoLock.h"

namespace Vela::Audio::Plugin
{
void CMTCaptureObjectFactoryBase::Lock()
{
    if (m_Lock != nullptr)
        m_Lock->Lock();
}

void CMTCaptureObjectFactoryBase::Unlock()
{
    if (m_Lock != nullptr)
        m_Lock->Unlock();
}

void CMTCaptureObjectFactoryBase::BeginCapture()
{
    bool expected = false;
    // Of two threads beginning at once, only the one that finds false notifies. Gestures don't
    // nest: after two begins, the first EndCapture closes the gesture.
    if (m_Captured.compare_exchange_strong(expected, true))
        m_BeginCapture.Notify();
}

void CMTCaptureObjectFactoryBase::EndCapture()
{
    bool expected = true;
    if (m_Captured.compare_exchange_strong(expected, false))
        m_EndCapture.Notify();
}

bool CMTCaptureObjectFactoryBase::IsCaptured() const
{
    return m_Captured.load(std::memory_order_acquire);
}

Core::IEventProvider& CMTCaptureObjectFactoryBase::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CMTCaptureObjectFactoryBase::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

void CMTCaptureObjectFactoryBase::SetLock(Core::ILock* lock)
{
    m_Lock = lock;
}

bool CMTCaptureObjectFactoryBase::IsPending() const
{
    return m_Pending.load(std::memory_order_acquire);
}

void CMTCaptureObjectFactoryBase::ClearPending()
{
    Core::CAutoLock const lock(m_Lock);
    // Pairs with the acquire load in IsPending, which reads without the lock.
    m_Pending.store(false, std::memory_order_release);
}

void CMTCaptureObjectFactoryBase::NotifyValueChanged()
{
    m_ValueChanged.Notify();
}

Core::ILock* CMTCaptureObjectFactoryBase::GetObjectLock() const
{
    return m_Lock;
}

Core::IEventProvider& CMTCaptureObjectFactoryBase::GetValueChangedEvent()
{
    return m_ValueChanged;
}

void CMTCaptureObjectFactoryBase::MarkPending()
{
    m_Pending.store(true, std::memory_order_release);
}
}

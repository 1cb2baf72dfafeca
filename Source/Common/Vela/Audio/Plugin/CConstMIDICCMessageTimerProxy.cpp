#include "Vela/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"

namespace Vela::Audio::Plugin
{
namespace
{
// The GUI's refresh rate for MIDI displays.
constexpr int kDefaultRefreshTime = 50;
}

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(IConstMIDICCMessage const& source,
                                                             System::ITimerProvider& timerProvider)
    : m_ReceivedPending(false)
    , m_ChangedPending(false)
    , m_Source(source)
    , m_TimerProvider(timerProvider)
    , m_SourceReceivedListener(&CConstMIDICCMessageTimerProxy::OnSourceReceived, this)
    , m_SourceChangedListener(&CConstMIDICCMessageTimerProxy::OnSourceChanged, this)
    , m_TimerCommand(&CConstMIDICCMessageTimerProxy::OnTimer, this)
    , m_RefreshTime(kDefaultRefreshTime)
{
    m_SourceSubscriptions.emplace_back(&m_Source.GetReceivedEventProvider(), &m_SourceReceivedListener);
    m_SourceSubscriptions.emplace_back(&m_Source.GetChangedEventProvider(), &m_SourceChangedListener);
    m_TimerProvider.AddTimer(m_RefreshTime, &m_TimerCommand);
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
    // Once removed, the timer command never runs again, so the flags and events it touches may
    // go; the source's subscriptions, the last members, end before them too.
    m_TimerProvider.RemoveTimer(&m_TimerCommand, false);
}

int CConstMIDICCMessageTimerProxy::GetChannel() const
{
    return m_Source.GetChannel();
}

int CConstMIDICCMessageTimerProxy::GetNumber() const
{
    return m_Source.GetNumber();
}

int CConstMIDICCMessageTimerProxy::GetValue() const
{
    return m_Source.GetValue();
}

Core::IEventProvider& CConstMIDICCMessageTimerProxy::GetChangedEventProvider() const
{
    return m_Changed;
}

Core::IEventProvider& CConstMIDICCMessageTimerProxy::GetReceivedEventProvider() const
{
    return m_Received;
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int milliseconds)
{
    m_RefreshTime = milliseconds;
    // The same command is registered again rather than a new one, so that a call from a
    // tick never frees the command that is running it.
    m_TimerProvider.RemoveTimer(&m_TimerCommand, false);
    m_TimerProvider.AddTimer(m_RefreshTime, &m_TimerCommand);
}

int CConstMIDICCMessageTimerProxy::GetRefreshTime() const
{
    return m_RefreshTime;
}

void CConstMIDICCMessageTimerProxy::OnTimer()
{
    // Clearing and testing in one step: an update landing meanwhile is either merged into
    // this notification or left pending for the next tick, never lost.
    if (m_ReceivedPending.exchange(false, std::memory_order_acquire))
        m_Received.Notify();
    if (m_ChangedPending.exchange(false, std::memory_order_acquire))
        m_Changed.Notify();
}

void CConstMIDICCMessageTimerProxy::OnSourceReceived()
{
    m_ReceivedPending.store(true, std::memory_order_release);
}

void CConstMIDICCMessageTimerProxy::OnSourceChanged()
{
    m_ChangedPending.store(true, std::memory_order_release);
}
}

#include "Vela/DataModel/CCaptureTimerProxyBase.h"

#include "Vela/Core/CAutoLock.h"

namespace Vela::DataModel
{
namespace
{
// The period until SetRefreshTime: 20 refreshes a second are smooth enough for meters and
// knobs and cheap for the GUI thread.
constexpr int kDefaultRefreshTime = 50;
}

CCaptureTimerProxyBase::CCaptureTimerProxyBase(Core::IValueChangedEventProvider& sourceValue,
                                               Core::IConstCapture& sourceCapture,
                                               System::ITimerProvider* timerProvider)
    : m_SourceValue(sourceValue)
    , m_SourceCapture(sourceCapture)
    , m_TimerProvider(timerProvider)
    , m_ValueListener(&CCaptureTimerProxyBase::OnSourceValueChanged, this)
    , m_TimerCommand(&CCaptureTimerProxyBase::OnTimer, this)
    , m_BeginCaptureListener(&CCaptureTimerProxyBase::OnSourceBeginCapture, this)
    , m_EndCaptureListener(&CCaptureTimerProxyBase::OnSourceEndCapture, this)
    , m_RefreshTime(kDefaultRefreshTime)
{
    m_Subscriptions.emplace_back(&m_SourceCapture.GetBeginCaptureEventProvider(), &m_BeginCaptureListener);
    m_Subscriptions.emplace_back(&m_SourceCapture.GetEndCaptureEventProvider(), &m_EndCaptureListener);
    m_Subscriptions.emplace_back(&m_SourceValue.GetValueChangedEventProvider(), &m_ValueListener);
    bool const captured = m_SourceCapture.IsCaptured();
    m_SourceCaptured.store(captured);
    m_PublishedCaptured.store(captured);
}

Core::IEventProvider& CCaptureTimerProxyBase::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

Core::IEventProvider& CCaptureTimerProxyBase::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CCaptureTimerProxyBase::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

bool CCaptureTimerProxyBase::IsCaptured() const
{
    return m_PublishedCaptured.load(std::memory_order_acquire);
}

void CCaptureTimerProxyBase::SetRefreshTime(int milliseconds)
{
    StopTimer();
    m_RefreshTime = milliseconds;
    StartTimer();
}

int CCaptureTimerProxyBase::GetRefreshTime() const
{
    return m_RefreshTime;
}

void CCaptureTimerProxyBase::UpdateValue()
{
    Core::CAutoLock const lock(&m_Lock);
    if (!m_UpdateEnabled || !m_ChangePending.exchange(false))
        return;
    // The value now, not the one that raised the flag: a burst of changes publishes its last.
    TakeSourceValue();
    m_ValueChanged.Notify();
}

void CCaptureTimerProxyBase::SetUpdateEnabled(bool enabled)
{
    Core::CAutoLock const lock(&m_Lock);
    m_UpdateEnabled = enabled;
}

void CCaptureTimerProxyBase::SetPaused(bool paused)
{
    m_Running.store(!paused);
}

bool CCaptureTimerProxyBase::IsPaused() const
{
    return !m_Running.load();
}

void CCaptureTimerProxyBase::StartTimer()
{
    m_TimerProvider->AddTimer(m_RefreshTime, &m_TimerCommand);
}

void CCaptureTimerProxyBase::StopTimer()
{
    m_TimerProvider->RemoveTimer(&m_TimerCommand, false);
}

System::CCriticalSection& CCaptureTimerProxyBase::GetLock()
{
    return m_Lock;
}

bool CCaptureTimerProxyBase::ExchangePublishedCaptured(bool captured)
{
    return m_PublishedCaptured.exchange(captured);
}

bool CCaptureTimerProxyBase::TakeChangePending()
{
    return m_ChangePending.exchange(false);
}

void CCaptureTimerProxyBase::NotifyValueChanged()
{
    m_ValueChanged.Notify();
}

void CCaptureTimerProxyBase::NotifyBeginCapture()
{
    m_BeginCapture.Notify();
}

void CCaptureTimerProxyBase::NotifyEndCapture()
{
    m_EndCapture.Notify();
}

void CCaptureTimerProxyBase::ResumeCutGesture() {}

void CCaptureTimerProxyBase::OnTimer()
{
    if (!m_Running.load())
        return;
    ResumeCutGesture();
    bool const captured = m_SourceCaptured.load();
    bool const wasCaptured = m_PublishedCaptured.exchange(captured);
    if (captured == wasCaptured)
    {
        // Also when the source began and ended a gesture between two ticks: only its value
        // change is published.
        UpdateValue();
        return;
    }
    if (captured)
    {
        // The begin comes before the value that belongs to the gesture. A listener that ends
        // the gesture through a writable proxy announces that end itself.
        m_BeginCapture.Notify();
        UpdateValue();
        return;
    }
    UpdateValue();
    // A value listener may have begun a new gesture meanwhile; then the end is stale.
    if (!m_PublishedCaptured.load())
        m_EndCapture.Notify();
}

void CCaptureTimerProxyBase::OnSourceBeginCapture()
{
    m_SourceCaptured.store(true);
}

void CCaptureTimerProxyBase::OnSourceEndCapture()
{
    m_SourceCaptured.store(false);
    m_SourceEnds.fetch_add(1);
}

unsigned CCaptureTimerProxyBase::CountSourceEnds() const
{
    return m_SourceEnds.load();
}

void CCaptureTimerProxyBase::OnSourceValueChanged()
{
    m_ChangePending.store(true);
}
}

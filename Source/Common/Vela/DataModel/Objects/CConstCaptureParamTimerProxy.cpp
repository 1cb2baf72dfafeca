#include "Vela/DataModel/Objects/CConstCaptureParamTimerProxy.h"

#include "Vela/Core/CAutoLock.h"

namespace Vela::DataModel::Objects
{
namespace
{
// The period until SetRefreshTime: 20 refreshes a second are smooth enough for meters and
// knobs and cheap for the GUI thread.
constexpr int kDefaultRefreshTime = 50;
}

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(TIConstCaptureObject<double, IConstParamInfo>* source,
                                                           System::ITimerProvider* timerProvider)
    : m_PublishedCaptured(false)
    , m_SourceCaptured(false)
    , m_Value(source->GetValue())
    , m_Source(source)
    , m_TimerProvider(timerProvider)
    , m_ValueListener(&CConstCaptureParamTimerProxy::OnSourceValueChanged, this)
    , m_TimerCommand(&CConstCaptureParamTimerProxy::OnTimer, this)
    , m_BeginCaptureListener(&CConstCaptureParamTimerProxy::OnSourceBeginCapture, this)
    , m_EndCaptureListener(&CConstCaptureParamTimerProxy::OnSourceEndCapture, this)
    , m_RefreshTime(kDefaultRefreshTime)
{
    m_Source->GetBeginCaptureEventProvider().AddCommand(&m_BeginCaptureListener);
    m_Source->GetEndCaptureEventProvider().AddCommand(&m_EndCaptureListener);
    m_Source->GetValueChangedEventProvider().AddCommand(&m_ValueListener);
    // Read once the listeners are in place, so a gesture that begins meanwhile is not lost;
    // the value was read first, so a change meanwhile is pending.
    bool const captured = m_Source->IsCaptured();
    m_SourceCaptured.store(captured);
    m_PublishedCaptured.store(captured);
    m_TimerProvider->AddTimer(m_RefreshTime, &m_TimerCommand);
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy()
{
    m_Source->GetBeginCaptureEventProvider().RemoveCommand(&m_BeginCaptureListener);
    m_Source->GetEndCaptureEventProvider().RemoveCommand(&m_EndCaptureListener);
    m_Source->GetValueChangedEventProvider().RemoveCommand(&m_ValueListener);
    m_TimerProvider->RemoveTimer(&m_TimerCommand, false);
}

Core::IEventProvider& CConstCaptureParamTimerProxy::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

double CConstCaptureParamTimerProxy::GetValue() const
{
    return m_Value.load(std::memory_order_acquire);
}

IConstObjectInfo const& CConstCaptureParamTimerProxy::GetObjectInfo() const
{
    return m_Source->GetObjectInfo();
}

IConstParamInfo const& CConstCaptureParamTimerProxy::GetInfo() const
{
    return m_Source->GetInfo();
}

Core::IEventProvider& CConstCaptureParamTimerProxy::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CConstCaptureParamTimerProxy::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

bool CConstCaptureParamTimerProxy::IsCaptured() const
{
    return m_PublishedCaptured.load(std::memory_order_acquire);
}

void CConstCaptureParamTimerProxy::SetRefreshTime(int milliseconds)
{
    m_TimerProvider->RemoveTimer(&m_TimerCommand, false);
    m_RefreshTime = milliseconds;
    m_TimerProvider->AddTimer(milliseconds, &m_TimerCommand);
}

int CConstCaptureParamTimerProxy::GetRefreshTime() const
{
    return m_RefreshTime;
}

void CConstCaptureParamTimerProxy::UpdateValue()
{
    Core::CAutoLock const lock(&m_Lock);
    if (!m_UpdateEnabled || !m_ChangePending.exchange(false))
        return;
    // The value now, not the one that raised the flag: a burst of changes publishes its last.
    m_Value.store(m_Source->GetValue(), std::memory_order_release);
    m_ValueChanged.Notify();
}

void CConstCaptureParamTimerProxy::SetUpdateEnabled(bool enabled)
{
    Core::CAutoLock const lock(&m_Lock);
    m_UpdateEnabled = enabled;
}

void CConstCaptureParamTimerProxy::SetPaused(bool paused)
{
    m_Running.store(!paused);
}

bool CConstCaptureParamTimerProxy::IsPaused() const
{
    return !m_Running.load();
}

void CConstCaptureParamTimerProxy::PublishValue(double value)
{
    m_Value.store(value, std::memory_order_release);
}

double CConstCaptureParamTimerProxy::GetPublishedValue() const
{
    return m_Value.load(std::memory_order_acquire);
}

bool CConstCaptureParamTimerProxy::ExchangePublishedCaptured(bool captured)
{
    return m_PublishedCaptured.exchange(captured);
}

bool CConstCaptureParamTimerProxy::TakeChangePending()
{
    return m_ChangePending.exchange(false);
}

void CConstCaptureParamTimerProxy::NotifyValueChanged()
{
    m_ValueChanged.Notify();
}

void CConstCaptureParamTimerProxy::NotifyBeginCapture()
{
    m_BeginCapture.Notify();
}

void CConstCaptureParamTimerProxy::NotifyEndCapture()
{
    m_EndCapture.Notify();
}

void CConstCaptureParamTimerProxy::OnTimer()
{
    if (!m_Running.load())
        return;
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

void CConstCaptureParamTimerProxy::OnSourceBeginCapture()
{
    m_SourceCaptured.store(true);
}

void CConstCaptureParamTimerProxy::OnSourceEndCapture()
{
    m_SourceCaptured.store(false);
}

void CConstCaptureParamTimerProxy::OnSourceValueChanged()
{
    m_ChangePending.store(true);
}
}

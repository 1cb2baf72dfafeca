#include "Vela/DataModel/Objects/CCaptureParamTimerProxy.h"

namespace Vela::DataModel::Objects
{
CCaptureParamTimerProxy::CCaptureParamTimerProxy(TICaptureObject<double, IConstParamInfo>* target,
                                                 System::ITimerProvider* timerProvider)
    : CConstCaptureParamTimerProxy(target, timerProvider)
    , m_Target(target)
    , m_TargetOrder(dynamic_cast<Core::IConstCaptureOrder const*>(target))
{
}

CCaptureParamTimerProxy::~CCaptureParamTimerProxy()
{
    if (m_InGesture && !IsEndedUnderneath())
        m_Target->EndCapture();
}

bool CCaptureParamTimerProxy::IsEndedUnderneath() const
{
    if (m_TargetOrder != nullptr)
        return m_TargetOrder->GetCaptureOrder() != m_AtBegin;
    return CountSourceEnds() != m_AtBegin;
}

bool CCaptureParamTimerProxy::IsCaptureCut() const
{
    return m_InGesture && IsEndedUnderneath();
}

void CCaptureParamTimerProxy::ResumeCutGesture()
{
    // A gesture of the target's own under way (a controller's) holds the values already: the
    // proxy's next value joins it, and its end leaves that gesture alone until then.
    if (IsCaptureCut() && !m_Target->IsCaptured())
        BeginOnTarget();
}

void CCaptureParamTimerProxy::BeginOnTarget()
{
    // Counted before the target begins: an end that races the begin ends this gesture too.
    if (m_TargetOrder == nullptr)
        m_AtBegin = CountSourceEnds();
    m_Target->BeginCapture();
    // Read after: the ends of earlier gestures that the target's begin delivers to the
    // listeners first are no end of this one. An even order: another party ended this gesture
    // already, whose order was the one before.
    if (m_TargetOrder != nullptr)
    {
        unsigned const order = m_TargetOrder->GetCaptureOrder();
        m_AtBegin = (order & 1) != 0 ? order : order - 1;
    }
}

void CCaptureParamTimerProxy::SetValue(double value)
{
    // Every write from the GUI is an edit that the target's listeners (the host) must hear as
    // one: a write outside a gesture (a reset key, a menu's choice, a typed value) is a whole
    // gesture of its own.
    bool const whole = !m_InGesture;
    if (whole)
    {
        BeginCapture();
    }
    // Its gesture ended under the editor's hand (a state loaded during a drag, a menu's choice
    // pending): the host heard the end, and would hear these values as no edit. The rest of the
    // gesture is a gesture of its own, which the proxy's end ends.
    else if (IsEndedUnderneath())
    {
        BeginOnTarget();
    }
    double const previous = GetValue();
    bool const wasPending = TakeChangePending();
    PublishValue(value);
    m_Target->SetValue(value);
    // The target's own notification of this edit raised the flag again: it is no news.
    TakeChangePending();
    if (wasPending || value < previous || value > previous)
        NotifyValueChanged();
    if (whole)
        EndCapture();
}

void CCaptureParamTimerProxy::BeginCapture()
{
    bool const wasCaptured = ExchangePublishedCaptured(true);
    // A begin nested in a gesture that another party ended begins the rest of it anew.
    if (!m_InGesture || IsEndedUnderneath())
        BeginOnTarget();
    else
        m_Target->BeginCapture();
    m_InGesture = true;
    if (!wasCaptured)
        NotifyBeginCapture();
}

void CCaptureParamTimerProxy::EndCapture()
{
    bool const wasCaptured = ExchangePublishedCaptured(false);
    // A gesture that another party ended may have been followed by one of its own on the
    // target, which is not this gesture's to end.
    bool const ended = m_InGesture && IsEndedUnderneath();
    m_InGesture = false;
    if (!ended)
        m_Target->EndCapture();
    if (wasCaptured)
        NotifyEndCapture();
}
}

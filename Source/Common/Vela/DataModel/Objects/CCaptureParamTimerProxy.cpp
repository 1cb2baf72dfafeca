#include "Vela/DataModel/Objects/CCaptureParamTimerProxy.h"

namespace Vela::DataModel::Objects
{
CCaptureParamTimerProxy::CCaptureParamTimerProxy(TICaptureObject<double, IConstParamInfo>* target,
                                                 System::ITimerProvider* timerProvider)
    : CConstCaptureParamTimerProxy(target, timerProvider)
    , m_Target(target)
{
}

CCaptureParamTimerProxy::~CCaptureParamTimerProxy()
{
    if (m_InGesture)
        m_Target->EndCapture();
}

void CCaptureParamTimerProxy::SetValue(double value)
{
    // Every write from the GUI is an edit that the target's listeners (the host) must hear as
    // one: a write outside a gesture (a reset key, a menu's choice, a typed value) is a whole
    // gesture of its own.
    bool const whole = !m_InGesture;
    if (whole)
        BeginCapture();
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
    m_InGesture = true;
    m_Target->BeginCapture();
    if (!wasCaptured)
        NotifyBeginCapture();
}

void CCaptureParamTimerProxy::EndCapture()
{
    bool const wasCaptured = ExchangePublishedCaptured(false);
    m_InGesture = false;
    m_Target->EndCapture();
    if (wasCaptured)
        NotifyEndCapture();
}
}

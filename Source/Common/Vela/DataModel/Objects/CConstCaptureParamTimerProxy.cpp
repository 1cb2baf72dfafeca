/*
 * Caches a source parameter's value in an atomic so that readers get the last published number
 * instead of the live one. The base class handles subscriptions and ticks and calls back into
 * TakeSourceValue; descriptions are still read straight from the source, which must therefore
 * outlive the proxy.
 */
#include "Vela/DataModel/Objects/CConstCaptureParamTimerProxy.h"

namespace Vela::DataModel::Objects
{
CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(TIConstCaptureObject<double, IConstParamInfo>* source,
                                                           System::ITimerProvider* timerProvider)
    : CCaptureTimerProxyBase(*source, *source, timerProvider)
    // Read after the base subscribed: a change that races this read is pending, never lost.
    , m_Value(source->GetValue())
    , m_Source(source)
{
    StartTimer();
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy()
{
    // Comes first because a tick uses m_Value and the TakeSourceValue override, both gone once
    // this destructor has finished.
    StopTimer();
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

void CConstCaptureParamTimerProxy::PublishValue(double value)
{
    // The release store pairs with the acquire load in GetValue, so a reader that sees the new
    // value also sees what was written before it.
    m_Value.store(value, std::memory_order_release);
}

void CConstCaptureParamTimerProxy::TakeSourceValue()
{
    m_Value.store(m_Source->GetValue(), std::memory_order_release);
}
}

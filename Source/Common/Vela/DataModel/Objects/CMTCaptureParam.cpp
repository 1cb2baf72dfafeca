/*
 * Holds a parameter value that one thread writes while others read it and listen. SetValue clamps,
 * stores and then notifies, and the capture calls flip an atomic flag and announce only real
 * transitions. Copying takes the description and the value, but neither the captured flag nor the
 * listeners.
 */
#include "Vela/DataModel/Objects/CMTCaptureParam.h"

#include "Vela/DataModel/Objects/ParamValueRounding.h"

namespace Vela::DataModel::Objects
{
CMTCaptureParam::CMTCaptureParam() = default;

CMTCaptureParam::CMTCaptureParam(CMTCaptureParam const& other)
    : m_Info(other.m_Info)
    , m_Value(other.GetValue())
{
}

CMTCaptureParam& CMTCaptureParam::operator=(CMTCaptureParam const& other)
{
    if (this != &other)
    {
        m_Info.CopyFrom(other.m_Info);
        // Stored directly, with no clamping and no value-changed notification.
        m_Value.store(other.GetValue(), std::memory_order_release);
    }
    return *this;
}

Core::IEventProvider& CMTCaptureParam::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

double CMTCaptureParam::GetValue() const
{
    return m_Value.load(std::memory_order_acquire);
}

IConstObjectInfo const& CMTCaptureParam::GetObjectInfo() const
{
    return m_Info;
}

IConstParamInfo const& CMTCaptureParam::GetInfo() const
{
    return m_Info;
}

void CMTCaptureParam::SetValue(double value)
{
    value = ClampParamValue(value, m_Info.GetMin(), m_Info.GetMax());
    // Relaxed is enough because the single writer is reading back its own last store.
    double const stored = m_Value.load(std::memory_order_relaxed);
    // Written as two negated comparisons so that NaN counts as unchanged and is never stored from
    // here.
    if (!(value < stored) && !(value > stored))
        return;
    // Stored before the notification so that a listener calling GetValue gets the new value.
    m_Value.store(value, std::memory_order_release);
    m_ValueChanged.Notify();
}

void CMTCaptureParam::BeginCapture()
{
    // The exchange lets exactly one of two racing begins announce the gesture.
    if (!m_Captured.exchange(true))
        m_BeginCapture.Notify();
}

void CMTCaptureParam::EndCapture()
{
    // An end without a matching begin finds the flag already false and stays silent.
    if (m_Captured.exchange(false))
        m_EndCapture.Notify();
}

Core::IEventProvider& CMTCaptureParam::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

Core::IEventProvider& CMTCaptureParam::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

bool CMTCaptureParam::IsCaptured() const
{
    return m_Captured.load(std::memory_order_acquire);
}

CParamInfo& CMTCaptureParam::GetWritableInfo()
{
    return m_Info;
}
}

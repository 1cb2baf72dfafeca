/*
 * Stores a number that is clamped on two paths: when a caller sets it and when its own description
 * changes. Both write only a differing result and then notify, while capture calls go straight to
 * the capture member.
 */
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include "Vela/DataModel/Objects/ParamValueRounding.h"

namespace Vela::DataModel::Objects
{
CCaptureParam::CCaptureParam()
    : m_InfoListener(&CCaptureParam::OnInfoChanged, this)
{
    m_InfoSubscription.Subscribe(&m_Info.GetInfoChangedEventProvider(), &m_InfoListener);
}

Core::IEventProvider& CCaptureParam::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

double CCaptureParam::GetValue() const
{
    return m_Value;
}

IConstObjectInfo const& CCaptureParam::GetObjectInfo() const
{
    return m_Info;
}

IConstParamInfo const& CCaptureParam::GetInfo() const
{
    return m_Info;
}

void CCaptureParam::SetValue(double value)
{
    double const clamped = Clamp(value);
    // With a range of 0 to 10 and a value of 10, setting 15 clamps to 10: nothing is stored and
    // value-changed stays silent, but value-set still fires below.
    if (clamped < m_Value || clamped > m_Value)
    {
        m_Value = clamped;
        m_ValueChanged.Notify();
    }
    m_ValueSet.Notify();
}

void CCaptureParam::BeginCapture()
{
    m_Capture.BeginCapture();
}

void CCaptureParam::EndCapture()
{
    m_Capture.EndCapture();
}

Core::IEventProvider& CCaptureParam::GetBeginCaptureEventProvider()
{
    return m_Capture.GetBeginCaptureEventProvider();
}

Core::IEventProvider& CCaptureParam::GetEndCaptureEventProvider()
{
    return m_Capture.GetEndCaptureEventProvider();
}

bool CCaptureParam::IsCaptured() const
{
    return m_Capture.IsCaptured();
}

Core::IEventProvider& CCaptureParam::GetValueSetEventProvider()
{
    return m_ValueSet;
}

CParamInfo& CCaptureParam::GetWritableInfo()
{
    return m_Info;
}

void CCaptureParam::OnInfoChanged()
{
    // Narrowing 0 to 10 down to 0 to 5 turns a value of 8 into 5; widening the range again leaves
    // 5, as the earlier value is not kept.
    double const clamped = Clamp(m_Value);
    if (clamped < m_Value || clamped > m_Value)
    {
        m_Value = clamped;
        m_ValueChanged.Notify();
    }
}

double CCaptureParam::Clamp(double value) const
{
    return ClampParamValue(value, m_Info.GetMin(), m_Info.GetMax());
}
}

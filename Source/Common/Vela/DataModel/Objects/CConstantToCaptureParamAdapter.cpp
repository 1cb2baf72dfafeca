/*
 * Presents a constant through the parameter interface by forwarding each GetValue to it, with no
 * cached copy. Two reads can therefore differ without an event between them, unless a derived
 * class calls NotifyValueChanged when the inputs move.
 */
#include "Vela/DataModel/Objects/CConstantToCaptureParamAdapter.h"

#include "Vela/Math/CConstant.h"

namespace Vela::DataModel::Objects
{
CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(Math::IConstant const* constant, bool owned)
    : m_Constant(constant, owned)
{
    // Replaces the null pointer before the first read, so GetValue has an object to ask and
    // returns 0.0.
    if (constant == nullptr)
        m_Constant.Set(new Math::CConstant(0.0), true);
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

double CConstantToCaptureParamAdapter::GetValue() const
{
    return m_Constant.GetPointer()->GetValue();
}

IConstObjectInfo const& CConstantToCaptureParamAdapter::GetObjectInfo() const
{
    return m_Info;
}

IConstParamInfo const& CConstantToCaptureParamAdapter::GetInfo() const
{
    return m_Info;
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetBeginCaptureEventProvider()
{
    return m_Capture.GetBeginCaptureEventProvider();
}

Core::IEventProvider& CConstantToCaptureParamAdapter::GetEndCaptureEventProvider()
{
    return m_Capture.GetEndCaptureEventProvider();
}

// Does not consult m_Capture, which is there to give subscribers real begin and end providers; a
// capture begun through GetCapture would not show here.
bool CConstantToCaptureParamAdapter::IsCaptured() const
{
    return false;
}

CParamInfo& CConstantToCaptureParamAdapter::GetWritableInfo()
{
    return m_Info;
}

void CConstantToCaptureParamAdapter::NotifyValueChanged()
{
    m_ValueChanged.Notify();
}

Core::CCapture& CConstantToCaptureParamAdapter::GetCapture()
{
    return m_Capture;
}
}

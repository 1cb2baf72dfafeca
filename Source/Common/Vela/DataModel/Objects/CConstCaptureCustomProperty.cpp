/*
 * Keeps a dynamic property value behind a pointer that may or may not be owned, next to its
 * description, a value-changed event and a capture. Readers get references, while derived classes
 * swap the value with SetHeldValue, announce it with NotifyValueChanged and run gestures through
 * GetCapture.
 */
#include "Vela/DataModel/Objects/CConstCaptureCustomProperty.h"

#include "Vela/DataModel/Objects/CEmptyDynamicPropertyValue.h"

namespace Vela::DataModel::Objects
{
CConstCaptureCustomProperty::CConstCaptureCustomProperty(IDynamicPropertyValue const* value, bool owned)
    : m_Value(value, owned)
{
    // The empty value is allocated here, so it is held as owned even when the caller passed owned
    // as false. It lets GetValue return a reference without a null case.
    if (value == nullptr)
        m_Value.Set(new CEmptyDynamicPropertyValue(), true);
}

Core::IEventProvider& CConstCaptureCustomProperty::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

IDynamicPropertyValue const& CConstCaptureCustomProperty::GetValue() const
{
    return *m_Value.GetPointer();
}

IConstObjectInfo const& CConstCaptureCustomProperty::GetObjectInfo() const
{
    return m_Info;
}

IConstCustomPropertyInfo const& CConstCaptureCustomProperty::GetInfo() const
{
    return m_Info;
}

Core::IEventProvider& CConstCaptureCustomProperty::GetBeginCaptureEventProvider()
{
    return m_Capture.GetBeginCaptureEventProvider();
}

Core::IEventProvider& CConstCaptureCustomProperty::GetEndCaptureEventProvider()
{
    return m_Capture.GetEndCaptureEventProvider();
}

bool CConstCaptureCustomProperty::IsCaptured() const
{
    return m_Capture.IsCaptured();
}

CCustomPropertyInfo& CConstCaptureCustomProperty::GetWritableInfo()
{
    return m_Info;
}

// Pass a non-null value, since GetValue dereferences what is held. Listeners hear nothing until
// NotifyValueChanged is called.
void CConstCaptureCustomProperty::SetHeldValue(IDynamicPropertyValue const* value, bool owned)
{
    m_Value.Set(value, owned);
}

void CConstCaptureCustomProperty::NotifyValueChanged()
{
    m_ValueChanged.Notify();
}

Core::CCapture& CConstCaptureCustomProperty::GetCapture()
{
    return m_Capture;
}
}

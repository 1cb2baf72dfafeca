/*
 * Passes on text and descriptions straight from the connected object, caching none of them, and
 * repeats its value event through a provider that outlasts a switch of objects. Begin, end and
 * captured state come from m_Gesture instead, so a gesture on the connected object does not show
 * here.
 */
#include "Vela/DataModel/Controls/CBaseStringViewer.h"

#include "Vela/Core/CCharString.h"

namespace Vela::DataModel::Controls
{
CBaseStringViewer::CBaseStringViewer(CConstStringObject& string)
    : m_String(&string)
{
    ConnectString(string);
}

Core::IEventProvider& CBaseStringViewer::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

char const* CBaseStringViewer::GetValue() const
{
    return m_String->GetValue();
}

IConstObjectInfo const& CBaseStringViewer::GetObjectInfo() const
{
    return m_String->GetObjectInfo();
}

Objects::IConstStringInfo const& CBaseStringViewer::GetInfo() const
{
    return m_String->GetInfo();
}

Core::IEventProvider& CBaseStringViewer::GetBeginCaptureEventProvider()
{
    return m_Gesture.GetBeginCaptureEventProvider();
}

Core::IEventProvider& CBaseStringViewer::GetEndCaptureEventProvider()
{
    return m_Gesture.GetEndCaptureEventProvider();
}

bool CBaseStringViewer::IsCaptured() const
{
    return m_Gesture.IsCaptured();
}

void CBaseStringViewer::ConnectString(CConstStringObject& string)
{
    // Copied while the old object is still connected, which must therefore be alive. The
    // constructor has already set m_String to the new object, so its call finds equal texts and
    // does not notify.
    Core::CCharString const previous(m_String->GetValue());
    m_String = &string;
    m_ValueSubscription.Subscribe(&m_String->GetValueChangedEventProvider(), &m_ValueListener);
    if (previous != m_String->GetValue())
        m_ValueChanged.Notify();
}

Core::CCapture& CBaseStringViewer::GetGesture()
{
    return m_Gesture;
}
}

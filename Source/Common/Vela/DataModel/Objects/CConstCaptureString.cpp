/*
 * Stores a text with its description, change event and capture, and answers the read-only
 * interface from them. Writing takes two steps for a derived class: AssignText replaces the stored
 * copy, then NotifyValueChanged tells the listeners, who can read the new text through GetValue.
 */
#include "Vela/DataModel/Objects/CConstCaptureString.h"

namespace Vela::DataModel::Objects
{
CConstCaptureString::CConstCaptureString(char const* text)
    : m_Value(text)
{
}

Core::IEventProvider& CConstCaptureString::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

char const* CConstCaptureString::GetValue() const
{
    // Points into m_Value's own storage, so a caller that needs the text beyond the next
    // AssignText must copy it.
    return m_Value.GetString();
}

IConstObjectInfo const& CConstCaptureString::GetObjectInfo() const
{
    return m_Info;
}

IConstStringInfo const& CConstCaptureString::GetInfo() const
{
    return m_Info;
}

Core::IEventProvider& CConstCaptureString::GetBeginCaptureEventProvider()
{
    return m_Capture.GetBeginCaptureEventProvider();
}

Core::IEventProvider& CConstCaptureString::GetEndCaptureEventProvider()
{
    return m_Capture.GetEndCaptureEventProvider();
}

bool CConstCaptureString::IsCaptured() const
{
    return m_Capture.IsCaptured();
}

CStringInfo& CConstCaptureString::GetWritableInfo()
{
    return m_Info;
}

void CConstCaptureString::AssignText(char const* text)
{
    m_Value = text;
}

void CConstCaptureString::NotifyValueChanged()
{
    m_ValueChanged.Notify();
}

Core::CCapture& CConstCaptureString::GetCapture()
{
    return m_Capture;
}
}

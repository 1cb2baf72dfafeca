/*
 * Stores a text and hands the capture calls to a CCapture member, so a SetValue neither needs nor
 * changes the capture state.
 */
#include "Vela/DataModel/CCaptureText.h"

namespace Vela::DataModel
{
CCaptureText::CCaptureText(char const* text)
    : m_Text(text)
{
}

Core::IEventProvider& CCaptureText::GetValueChangedEventProvider()
{
    return m_ValueChanged;
}

char const* CCaptureText::GetValue() const
{
    return m_Text.GetString();
}

void CCaptureText::SetValue(char const* text)
{
    m_Text.Assign(text, true);
    // Comes after the assignment, so a listener that calls GetValue during the notification reads
    // the new text.
    m_ValueChanged.Notify();
}

Core::IEventProvider& CCaptureText::GetBeginCaptureEventProvider()
{
    return m_Capture.GetBeginCaptureEventProvider();
}

Core::IEventProvider& CCaptureText::GetEndCaptureEventProvider()
{
    return m_Capture.GetEndCaptureEventProvider();
}

bool CCaptureText::IsCaptured() const
{
    return m_Capture.IsCaptured();
}

void CCaptureText::BeginCapture()
{
    m_Capture.BeginCapture();
}

void CCaptureText::EndCapture()
{
    m_Capture.EndCapture();
}
}

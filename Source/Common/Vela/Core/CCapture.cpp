/*
 * Turns begin and end calls into one notification per change of state, while the Notify methods
 * announce without touching that state.
 */
#include "Vela/Core/CCapture.h"

namespace Vela::Core
{
IEventProvider& CCapture::GetBeginCaptureEventProvider()
{
    return m_BeginCapture;
}

IEventProvider& CCapture::GetEndCaptureEventProvider()
{
    return m_EndCapture;
}

bool CCapture::IsCaptured() const
{
    return m_Captured;
}

void CCapture::BeginCapture()
{
    if (m_Captured)
        return;
    // Set before notifying, so that a listener asking IsCaptured sees the new state and a nested
    // begin returns early.
    m_Captured = true;
    m_BeginCapture.Notify();
}

void CCapture::NotifyBeginCapture()
{
    m_BeginCapture.Notify();
}

void CCapture::NotifyEndCapture()
{
    m_EndCapture.Notify();
}

void CCapture::EndCapture()
{
    if (!m_Captured)
        return;
    m_Captured = false;
    m_EndCapture.Notify();
}
}

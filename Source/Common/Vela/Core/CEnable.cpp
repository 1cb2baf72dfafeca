/*
 * Holds an on/off flag and calls its event's listeners after storing a changed value, so they read
 * the new one.
 */
#include "Vela/Core/CEnable.h"

namespace Vela::Core
{
CEnable::CEnable(bool enabled)
    : m_Enabled(enabled)
{
}

bool CEnable::IsEnabled() const
{
    return m_Enabled;
}

IEventProvider& CEnable::GetEnableChangedEventProvider()
{
    return m_EnableChanged;
}

void CEnable::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    m_EnableChanged.Notify();
}
}

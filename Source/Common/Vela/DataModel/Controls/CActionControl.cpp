/*
 * Keeps widgets subscribed to one enable-changed provider while the action behind it is replaced:
 * m_EnableListener passes the connected action's event on to the control's own provider.
 */
#include "Vela/DataModel/Controls/CActionControl.h"

namespace Vela::DataModel::Controls
{
CActionControl::CActionControl(Objects::IConstAction& action)
{
    Connect(action);
}

bool CActionControl::IsEnabled() const
{
    return m_Action->IsEnabled();
}

Core::IEventProvider& CActionControl::GetEnableChangedEventProvider()
{
    return m_EnableChanged;
}

void CActionControl::Connect(Objects::IConstAction& action)
{
    // Read before m_Action is replaced. Without an action yet, the old state counts as enabled, so
    // connecting a disabled one first notifies enable-changed.
    bool const wasEnabled = m_Action == nullptr || m_Action->IsEnabled();
    m_Action = &action;
    m_EnableSubscription.Subscribe(&m_Action->GetEnableChangedEventProvider(), &m_EnableListener);
    m_ActionChanged.Notify();
    if (m_Action->IsEnabled() != wasEnabled)
        m_EnableChanged.Notify();
}

Objects::IConstAction& CActionControl::GetAction()
{
    return *m_Action;
}

Core::IEventProvider& CActionControl::GetActionChangedEventProvider()
{
    return m_ActionChanged;
}
}

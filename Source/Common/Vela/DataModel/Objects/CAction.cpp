/*
 * Puts an enabled flag in front of a command: Execute reaches it only while the flag is on and a
 * command is held, and SetCommand and Disconnect both replace it through the same ownership
 * holder.
 */
#include "Vela/DataModel/Objects/CAction.h"

namespace Vela::DataModel::Objects
{
CAction::CAction(Core::ICommand* command, bool owned)
    : m_Command(command, owned)
{
}

bool CAction::IsEnabled() const
{
    return m_Enabled;
}

Core::IEventProvider& CAction::GetEnableChangedEventProvider()
{
    return m_EnableChanged;
}

IConstActionInfo const& CAction::GetInfo() const
{
    return m_Info;
}

void CAction::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // Stored before notifying, so a listener that asks IsEnabled reads the new state.
    m_Enabled = enabled;
    m_EnableChanged.Notify();
}

void CAction::Execute()
{
    if (m_Enabled && m_Command.GetPointer() != nullptr)
        m_Command.GetPointer()->Execute();
}

void CAction::Disconnect()
{
    m_Command.Set(nullptr, false);
}

void CAction::SetCommand(Core::ICommand* command, bool owned)
{
    m_Command.Set(command, owned);
}

CActionInfo& CAction::GetWritableInfo()
{
    return m_Info;
}
}

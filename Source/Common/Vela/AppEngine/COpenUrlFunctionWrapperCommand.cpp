/*
 * Keeps a pointer to the connected string and not its text, so a later change of the string
 * decides what is opened.
 */
#include "Vela/AppEngine/COpenUrlFunctionWrapperCommand.h"

#include "Vela/System/OpenURL.h"

namespace Vela::AppEngine
{
void COpenUrlFunctionWrapperCommand::Execute()
{
    if (m_String != nullptr)
        System::OpenURL(m_String->GetValue());
}

void COpenUrlFunctionWrapperCommand::Connect(ModelObjects::CConstString& string)
{
    m_String = &string;
}

void COpenUrlFunctionWrapperCommand::Disconnect()
{
    m_String = nullptr;
}
}

/*
 * Forwards a model action's execution to the custom action it owns, and its disconnection to that
 * action's Unlink.
 */
#include "Vela/AppEngine/CCustomActionWrapper.h"

namespace Vela::AppEngine
{
CCustomActionWrapper::CCustomActionWrapper(std::unique_ptr<ICustomAction> action)
    : CAction(nullptr, false)
    , m_Action(std::move(action))
{
    // Set here because m_Command, being a member, does not exist yet while the base is
    // constructed.
    SetCommand(&m_Command, false);
}

void CCustomActionWrapper::Disconnect()
{
    m_Action->Unlink();
}

void CCustomActionWrapper::ExecuteCustomAction()
{
    m_Action->Execute();
}
}

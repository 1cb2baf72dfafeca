/*
 * Ties a command's registration with an event provider to an object's lifetime: added on
 * construction, removed on destruction, neither for a null provider.
 */
#include "Vela/Core/CoreUtilities/CCallbackHelper.h"

namespace Vela::CoreUtilities
{
CCallbackHelper::CCallbackHelper(Vela::Core::IEventProvider* provider, Vela::Core::ICommand* command)
    : m_Provider(provider)
    , m_Command(command)
{
    if (m_Provider != nullptr)
        m_Provider->AddCommand(m_Command);
}

CCallbackHelper::~CCallbackHelper()
{
    if (m_Provider != nullptr)
        m_Provider->RemoveCommand(m_Command);
}
}

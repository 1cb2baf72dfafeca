#include "Vela/Core/CoreUtilities/CCallbackHelper.h"

namespace Vela::CoreUtilities
{
CCallbackHelper::CCallbackHelper(Vela::Core::IEventProvider* provider, Vela::Core::ICommand* command)
    : m_Provider(provider)
    , m_Command(command)
{
    m_Provider->AddCommand(m_Command);
}

CCallbackHelper::~CCallbackHelper()
{
    m_Provider->RemoveCommand(m_Command);
}
}

#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/IEventProvider.h"

namespace Vela::CoreUtilities
{
// Keeps one command subscribed to one provider for exactly as long as the helper lives;
// owners usually hold it through a TDestroyAdapter. Neither the provider nor the command is
// owned: both must outlive the helper. A null provider subscribes nothing.
class CCallbackHelper
{
public:
    CCallbackHelper(Vela::Core::IEventProvider* provider, Vela::Core::ICommand* command);
    // Removes every record of the command, including any the owner added itself.
    ~CCallbackHelper();

    CCallbackHelper(CCallbackHelper const&) = delete;
    CCallbackHelper& operator=(CCallbackHelper const&) = delete;

private:
    Vela::Core::IEventProvider* m_Provider;
    Vela::Core::ICommand* m_Command;
};
}

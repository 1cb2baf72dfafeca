#pragma once

#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/IDisconnect.h"
#include "Vela/Core/TIConnect.h"

namespace Vela::AppEngine
{
// The command of a FUNCTION_INVOKE_ACTION "OpenUrl": opens the text the connected string holds
// when it runs. Its action owns it; the model disconnects it when cleared.
// Thread: the one that builds the model connects it; Execute on the one that runs the
// model's actions (GUI), taking the opener's reaper lock for a moment.
class COpenUrlFunctionWrapperCommand : public Core::ICommand,
                                       public Core::IDisconnect,
                                       public Core::TIConnect<ModelObjects::CConstString>
{
public:
    // Opens the string's current text, when one is connected; the opener's result is not used.
    void Execute() override;
    // Borrows the string, replacing any earlier one.
    void Connect(ModelObjects::CConstString& string) override;
    void Disconnect() override;

private:
    ModelObjects::CConstString* m_String = nullptr;
};
}

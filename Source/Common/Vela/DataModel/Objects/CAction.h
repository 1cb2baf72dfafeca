#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/DataModel/Objects/CActionInfo.h"
#include "Vela/DataModel/Objects/IConstActionWrapper.h"

namespace Vela::DataModel::Objects
{
// The action that the skin model, the UI builder and the plug-in GUI make: a command, owned
// or borrowed, behind an enabled flag (on from construction), with a description that the
// owner fills in through GetWritableInfo.
// Thread: GUI.
class CAction : public virtual IConstActionWrapper
{
public:
    // The command may be null; owned has the action delete it.
    CAction(Core::ICommand* command, bool owned);

    bool IsEnabled() const override;
    // Notified only when the state changes.
    Core::IEventProvider& GetEnableChangedEventProvider() override;
    IConstActionInfo const& GetInfo() const override;
    void SetEnabled(bool enabled) override;
    // Runs the command when enabled and holding one.
    void Execute() override;
    // Deletes an owned command; later executions do nothing.
    void Disconnect() override;

    // Deletes the current command when owned and not the new one.
    void SetCommand(Core::ICommand* command, bool owned);
    CActionInfo& GetWritableInfo();

    CAction(CAction const&) = delete;
    CAction& operator=(CAction const&) = delete;

private:
    CActionInfo m_Info{nullptr, nullptr, nullptr, false};
    Core::TOwnership<Core::ICommand> m_Command;
    Core::CEventProvider m_EnableChanged;
    bool m_Enabled = true;
};
}

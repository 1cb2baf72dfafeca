#pragma once

#include "Vela/AppEngine/ICustomAction.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/CAction.h"

#include <memory>

namespace Vela::AppEngine
{
// The model action standing for one custom action: executing it runs the custom action while
// the model action is enabled, disconnecting it unlinks the custom action. Owns the custom
// action; the skin model owns the wrapper.
// Thread: the one that loads and clears the skin; Execute on the one that runs the model's
// actions (GUI).
class CCustomActionWrapper : public DataModel::Objects::CAction
{
public:
    explicit CCustomActionWrapper(std::unique_ptr<ICustomAction> action);

    // Unlinks the custom action; the wrapper keeps it, so a later execution still runs it.
    void Disconnect() override;
    ICustomAction& GetCustomAction() const { return *m_Action; }

private:
    void ExecuteCustomAction();

    std::unique_ptr<ICustomAction> m_Action;
    Core::TCommand<CCustomActionWrapper> m_Command{&CCustomActionWrapper::ExecuteCustomAction, this};
};
}

#pragma once

#include "Vela/Core/CCapture.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IEnable.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIConnect.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/IAction.h"

namespace Vela::DataModel::Controls
{
// What an action button holds: the connected action, whose enabled state it mirrors, and the
// widget's press-and-release gesture. The action is borrowed and must outlive the control or
// be replaced first.
// Thread: GUI.
class CActionControl : public Core::CCapture,
                       public virtual Core::TIConnect<Objects::IConstAction>,
                       public virtual Core::IConstEnable
{
public:
    explicit CActionControl(Objects::IConstAction& action);

    // The connected action's state.
    bool IsEnabled() const override;
    // Notified whenever the connected action's state changes, and by a connection that
    // changes it.
    Core::IEventProvider& GetEnableChangedEventProvider() override;
    // Notifies action-changed, then enable-changed when the state differs from the previous
    // action's.
    void Connect(Objects::IConstAction& action) override;

    Objects::IConstAction& GetAction();
    // Notified on every connection.
    Core::IEventProvider& GetActionChangedEventProvider();

    CActionControl(CActionControl const&) = delete;
    CActionControl& operator=(CActionControl const&) = delete;

private:
    Core::CEventProvider m_ActionChanged;
    Core::CEventProvider m_EnableChanged;
    Core::TCommand<Core::CEventProvider> m_EnableListener{&Core::CEventProvider::OnNotify, &m_EnableChanged};
    Objects::IConstAction* m_Action = nullptr;
    Core::CSubscription m_EnableSubscription;
};
}

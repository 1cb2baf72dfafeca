#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TConstCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/CActionInfo.h"
#include "Vela/DataModel/Objects/IAction.h"

namespace Vela::DataModel::Objects
{
// What the action templates over member functions share: the description, which the owner
// names, and the enable-changed event with the relay that passes the target's own enable
// event on.
// Thread: GUI.
class CActionWrapperBase : public virtual IConstAction
{
public:
    IConstActionInfo const& GetInfo() const override { return m_Info; }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }
    CActionInfo& GetWritableInfo() { return m_Info; }

    CActionWrapperBase(CActionWrapperBase const&) = delete;
    CActionWrapperBase& operator=(CActionWrapperBase const&) = delete;

protected:
    CActionWrapperBase() = default;
    ~CActionWrapperBase() override = default;

    void NotifyEnableChanged() const { m_EnableChanged.Notify(); }
    // Announces the target's enable changes as the action's, for as long as the action lives.
    void RelayEnableEvent(Core::IEventProvider& targetEvent) { m_RelaySubscription.Subscribe(&targetEvent, &m_Relay); }

private:
    CActionInfo m_Info{nullptr, nullptr, nullptr, false};
    Core::CEventProvider m_EnableChanged;
    Core::TConstCommand<Core::CEventProvider> m_Relay{&Core::CEventProvider::Notify, &m_EnableChanged};
    Core::CSubscription m_RelaySubscription;
};
}

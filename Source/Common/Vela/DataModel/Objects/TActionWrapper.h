#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/CActionWrapperBase.h"
#include "Vela/DataModel/Objects/IAction.h"

namespace Vela::DataModel::Objects
{
// Turns member functions of a target into an immediate action: Execute runs the execute
// function at once, whatever the enabled flag says. The optional functions: is-enabled, asked
// by each IsEnabled and remembered as the flag; set-enabled, told each change of the flag;
// enable-event, whose provider the action follows to announce the target's own changes.
// Target: the class of the functions, borrowed; it must outlive the action.
// Thread: GUI.
template <class Target>
class TActionWrapper : public virtual IAction, public CActionWrapperBase
{
public:
    using CExecute = void (Target::*)();
    using CIsEnabled = bool (Target::*)() const;
    using CEnableEvent = Core::IEventProvider& (Target::*)();
    using CSetEnabled = void (Target::*)(bool);

    // Each optional function may be null. Follows the enable event from here on.
    TActionWrapper(Target* target, CExecute execute, CIsEnabled isEnabled = nullptr, CEnableEvent enableEvent = nullptr,
                   CSetEnabled setEnabled = nullptr)
        : m_Execute(execute, target)
        , m_Target(target)
        , m_IsEnabled(isEnabled)
        , m_SetEnabled(setEnabled)
        , m_EnableEvent(enableEvent)
    {
        if (m_EnableEvent != nullptr)
            RelayEnableEvent((m_Target->*m_EnableEvent)());
    }

    bool IsEnabled() const override
    {
        if (m_IsEnabled != nullptr)
            m_Enabled = (m_Target->*m_IsEnabled)();
        return m_Enabled;
    }

    // A change is stored and told to the set-enabled function; the action announces it itself
    // unless the target's own enable event will come back through the relay.
    void SetEnabled(bool enabled) override
    {
        if (enabled == m_Enabled)
            return;
        m_Enabled = enabled;
        if (m_SetEnabled != nullptr)
            (m_Target->*m_SetEnabled)(enabled);
        if (m_SetEnabled == nullptr || m_EnableEvent == nullptr)
            NotifyEnableChanged();
    }

    void Execute() override { m_Execute.Execute(); }

private:
    Core::TCommand<Target> m_Execute;
    Target* m_Target;
    CIsEnabled m_IsEnabled;
    CSetEnabled m_SetEnabled;
    CEnableEvent m_EnableEvent;
    mutable bool m_Enabled = true;
};
}

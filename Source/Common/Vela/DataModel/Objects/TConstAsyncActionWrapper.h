#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/CActionWrapperBase.h"
#include "Vela/System/IThreadInvoker.h"
#include "Vela/System/TAsyncCommand.h"

namespace Vela::DataModel::Objects
{
// Turns a member function of a target into a deferred action: Execute posts the call to the
// invoker's thread and returns at once, so a menu choice or a click has been handled before
// the function runs. Its enabled state is read-only: the is-enabled function's answer, or
// always true without one; the optional enable event is followed as by TActionWrapper.
// A call posted before the action dies and not yet started does nothing.
// Target: the class of the functions, borrowed; it must outlive the action and every call
// that starts.
// Thread: GUI; Execute any.
template <class Target>
class TConstAsyncActionWrapper : public CActionWrapperBase
{
public:
    using CExecute = void (Target::*)();
    using CIsEnabled = bool (Target::*)() const;
    using CEnableEvent = Core::IEventProvider& (Target::*)();

    // The invoker is borrowed and may be null (Execute then does nothing); each optional
    // function may be null. Follows the enable event from here on.
    TConstAsyncActionWrapper(System::IThreadInvoker* invoker, Target* target, CExecute execute,
                             CIsEnabled isEnabled = nullptr, CEnableEvent enableEvent = nullptr)
        : m_Deferred(Core::TCommand<Target>(execute, target), invoker)
        , m_Target(target)
        , m_IsEnabled(isEnabled)
        , m_EnableEvent(enableEvent)
    {
        if (m_EnableEvent != nullptr)
            RelayEnableEvent((m_Target->*m_EnableEvent)());
    }

    bool IsEnabled() const override { return m_IsEnabled == nullptr || (m_Target->*m_IsEnabled)(); }

    // Thread: any. Allocates the posted call; never waits for it.
    void Execute() override { m_Deferred.Execute(); }

private:
    System::TAsyncCommand<Target> m_Deferred;
    Target* m_Target;
    CIsEnabled m_IsEnabled;
    CEnableEvent m_EnableEvent;
};
}

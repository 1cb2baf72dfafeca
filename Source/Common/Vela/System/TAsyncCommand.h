#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/System/CLivenessToken.h"
#include "Vela/System/IThreadInvoker.h"

namespace Vela::System
{
// Runs a member function later on an invoker's thread: Execute posts the call and returns at
// once. A posted call that has not started when this command dies does nothing, so the
// command may die before its calls ran; the target must outlive every call that starts.
// Without an invoker, or while the invoker has no thread, Execute does nothing.
// Target: the class of the member function, borrowed.
template <class Target>
class TAsyncCommand : public Vela::Core::ICommand
{
public:
    // Thread: any. The invoker is borrowed and may be null.
    TAsyncCommand(Vela::Core::TCommand<Target> const& command, IThreadInvoker* invoker)
        : m_Command(command)
        , m_Invoker(invoker)
    {
    }

    // Thread: any. Allocates the posted call; never waits for it.
    void Execute() override
    {
        if (m_Invoker != nullptr)
            m_Invoker->Post(new TGuardedCommand<Target>(m_Liveness.Watch(), m_Command), true);
    }

    TAsyncCommand(TAsyncCommand const&) = delete;
    TAsyncCommand& operator=(TAsyncCommand const&) = delete;

private:
    Vela::Core::TCommand<Target> m_Command;
    IThreadInvoker* m_Invoker;
    CLivenessToken m_Liveness;
};
}

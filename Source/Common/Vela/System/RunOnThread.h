#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/System/IThreadInvoker.h"

namespace Vela::System
{
// Runs the call on the invoker's thread and returns once it has run, so that the call may
// use the caller's locals. False, with nothing run, when the invoker refuses.
// Call: a callable without arguments.
// Thread: any thread that the invoker's thread never waits for.
template <class Call>
bool RunOnThread(IThreadInvoker& invoker, Call&& call)
{
    class CCallCommand : public Core::ICommand
    {
    public:
        explicit CCallCommand(Call& call)
            : m_Call(call)
        {
        }
        void Execute() override { m_Call(); }

    private:
        Call& m_Call;
    };

    // Invoke waits for the run, so the command may live on this stack.
    CCallCommand command(call);
    return invoker.Invoke(&command, false);
}
}

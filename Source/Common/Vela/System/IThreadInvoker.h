#pragma once

#include "Vela/Core/ICommand.h"

namespace Vela::System
{
// Runs commands on one particular thread: a message loop's thread, or the GUI's main thread.
// With deleteAfter the invoker owns the command from the call on and deletes it after running
// it, or when it discards it unrun. A null command is refused with false.
class IThreadInvoker
{
public:
    // Runs the command on the invoker's thread and returns once it has run.
    // Thread: any. Blocks until the invoker's thread has run the command.
    virtual bool Invoke(Vela::Core::ICommand* command, bool deleteAfter) = 0;
    // Arranges for the command to run on the invoker's thread and returns at once.
    // Thread: any. Never blocks on the command.
    virtual bool Post(Vela::Core::ICommand* command, bool deleteAfter) = 0;
    virtual ~IThreadInvoker() = default;
};
}

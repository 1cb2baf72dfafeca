#pragma once

#include "Vela/Core/ICommand.h"

namespace Vela::System
{
// Runs commands on one particular thread: a message loop's thread, or the GUI's main thread.
// With deleteAfter the invoker owns the command from the call on and deletes it after running
// it, or when it discards it unrun. A null command is refused with false.
// The GUI's invoker: Invoke from another thread blocks until the GUI thread's next run-loop
// pass (on Linux the host's next effEditIdle; after effEditClose one more pass runs, so that
// no caller stays blocked). The caller holds no lock that the command takes, and the GUI
// thread never waits (Invoke, a join, a lock) for a thread that may be blocked in Invoke on
// the GUI. The audio thread never calls Invoke or Post: both allocate, and Invoke blocks.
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

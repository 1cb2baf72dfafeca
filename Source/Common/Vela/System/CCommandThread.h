#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/System/CThread.h"

namespace Vela::System
{
// A thread that runs one command once and ends; the message loop runs its loop this way.
// The owner joins the thread before destroying the object: an owned command dies with it.
class CCommandThread : public CThread
{
public:
    // Thread: any. A null command gives a thread that ends at once.
    CCommandThread(Vela::Core::ICommand* command, bool owned, bool startAtOnce);
    // Deletes the command when owned; neither cancels nor joins.
    ~CCommandThread() override;

private:
    static void Run(void* thread);

    Vela::Core::TOwnership<Vela::Core::ICommand> m_Command;
};
}

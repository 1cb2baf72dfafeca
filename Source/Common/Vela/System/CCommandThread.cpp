#include "Vela/System/CCommandThread.h"

namespace Vela::System
{
CCommandThread::CCommandThread(Vela::Core::ICommand* command, bool owned, bool startAtOnce)
    : CThread(&CCommandThread::Run, this, false)
    , m_Command(command, owned)
{
    // Started here rather than by the base, which would run before the command is stored.
    if (startAtOnce)
        Start();
}

CCommandThread::~CCommandThread() = default;

void CCommandThread::Run(void* thread)
{
    Vela::Core::ICommand* const command = static_cast<CCommandThread*>(thread)->m_Command.GetPointer();
    if (command != nullptr)
        command->Execute();
}
}

#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CLockCondition.h"
#include "Vela/System/IThreadInvoker.h"
#include "Vela/System/ITimerProvider.h"

#include <pthread.h>

#include <memory>
#include <unordered_map>

namespace Vela::System
{
// Keeps time on one provider but runs the timer commands on an invoker's thread: at each tick
// a timer posts one run of its command, never more than one at a time, and a run posted for a
// timer that has been removed does nothing. The threaded timer is built on it.
class CTimerWithThreadSynchronization : public virtual ITimerProvider
{
public:
    // Neither is owned; both must outlive this object.
    // Thread: any.
    CTimerWithThreadSynchronization(ITimerProvider* timingProvider, IThreadInvoker* invoker);
    // Unregisters every timer from the timing provider, waiting for a tick in progress, and
    // turns runs still queued on the invoker into no-ops. From another thread it waits for a
    // command that runs on the invoker's thread.
    // Thread: any.
    ~CTimerWithThreadSynchronization() override;

    // Adding a command again changes its period.
    // Thread: any. Takes the table lock, and the timing provider's locks inside it.
    void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) override;
    // Thread: any. Once it returns the command is not running (unless the caller is that
    // run's own thread) and never runs again; see ITimerProvider for the lock rule.
    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override;

private:
    class CThreadSyncCommandAdapter;
    class CPostedRun;

    // What a posted run holds instead of a pointer to its owner: the destructor clears the
    // owner under the handle's lock, and a run holds that lock while it runs.
    struct CHandle
    {
        CCriticalSection lock{Platform::Locks::ELock::Run};
        CTimerWithThreadSynchronization* owner;
    };

    // A run in progress, kept on the stack of the thread that runs it; runs nest when a
    // command pumps the invoker's thread.
    struct CRun
    {
        Vela::Core::ICommand* command;
        pthread_t thread;
        CRun* outer;
    };

    // Thread: the invoker's, holding the handle's lock.
    void RunCommand(Vela::Core::ICommand* command, CHandle const& handle);
    bool IsRunningElsewhere(Vela::Core::ICommand* command) const;

    ITimerProvider* m_TimingProvider;
    IThreadInvoker* m_Invoker;
    std::unordered_map<Vela::Core::ICommand*, CThreadSyncCommandAdapter*> m_Adapters;
    CCriticalSection m_Lock{Platform::Locks::ELock::MessageLoop};
    CLockCondition m_RunEnded;
    CRun* m_Runs;
    std::shared_ptr<CHandle> m_Handle;
};
}

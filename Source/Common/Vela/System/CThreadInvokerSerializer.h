#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/IThreadInvoker.h"
#include "Vela/System/ITimerProvider.h"

#include <atomic>
#include <list>

namespace Vela::System
{
// Collects posted commands and runs them all, in the order they were posted, at the next tick
// of a timer provider; synchronous invocations go straight to a target invoker. The skin
// window puts one in front of its window's invoker so that commands posted from other threads
// reach the GUI thread in batches.
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 private virtual Vela::Core::ICommand,
                                 public virtual Vela::Core::IRefreshTime
{
public:
    // Neither is owned; both must outlive the serializer. Not registered until Start.
    // Thread: any.
    CThreadInvokerSerializer(IThreadInvoker* targetInvoker, ITimerProvider* timerProvider, int refreshMilliseconds);

    // Forwarded to the target invoker at once; it does not wait for pending commands.
    // Thread: any.
    bool Invoke(Vela::Core::ICommand* command, bool deleteAfter) override;
    // Queues the command for the next tick.
    // Thread: any. Takes the queue lock.
    bool Post(Vela::Core::ICommand* command, bool deleteAfter) override;
    // Deletes pending owned commands unrun. Unregisters first when the owner has not stopped it.
    // Thread: any but the provider's timer thread.
    ~CThreadInvokerSerializer() override;

    // Re-registers with the new period when started; nothing when the period does not change.
    // Thread: any.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;

    // Registers with the timer provider; pending commands run from the next tick on.
    // Thread: any.
    void Start();
    // Unregisters; pending and later posted commands wait for a later Start or for Clear.
    // Called from a command during a tick, the tick ends after that command.
    // Thread: any; see ITimerProvider for when it waits.
    void Stop();
    // Deletes the pending owned commands unrun.
    // Thread: any. Takes the run lock (so it waits for a tick in progress), then the queue lock.
    void Clear();

private:
    using CPending = std::list<Vela::Core::TOwnership<Vela::Core::ICommand>>;

    // One tick: runs the pending commands, those posted meanwhile included.
    // Thread: the provider's timer thread. Holds the run lock, never the queue lock while a
    // command runs.
    void Execute() override;

    Vela::Core::ICommand* AsCommand();

    CPending m_Pending;
    ITimerProvider* m_TimerProvider;
    IThreadInvoker* m_TargetInvoker;
    CCriticalSection m_QueueLock{Platform::Locks::ELock::MessageLoop};
    CCriticalSection m_RunLock{Platform::Locks::ELock::Run};
    std::atomic<int> m_RefreshTime;
    std::atomic<bool> m_Started;
};
}

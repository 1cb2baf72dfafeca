#include "Vela/System/CTimerWithThreadSynchronization.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CThread.h"

namespace Vela::System
{
// One run of a timer command, posted to the invoker's thread.
class CTimerWithThreadSynchronization::CPostedRun : public virtual Vela::Core::ICommand
{
public:
    CPostedRun(std::shared_ptr<CHandle> handle, Vela::Core::ICommand* command)
        : m_Handle(std::move(handle))
        , m_Command(command)
    {
    }

    // Thread: the invoker's. Holds the handle's lock for the whole run.
    void Execute() override
    {
        Vela::Core::CAutoLock lock(&m_Handle->lock);
        if (m_Handle->owner != nullptr)
            m_Handle->owner->RunCommand(m_Command, *m_Handle);
    }

private:
    std::shared_ptr<CHandle> m_Handle;
    Vela::Core::ICommand* m_Command;
};

// Registered with the timing provider in place of the user's command: each tick posts a run
// of the command unless one is still pending.
class CTimerWithThreadSynchronization::CThreadSyncCommandAdapter : public virtual Vela::Core::ICommand
{
public:
    CThreadSyncCommandAdapter(Vela::Core::ICommand* command, IThreadInvoker* invoker, std::shared_ptr<CHandle> handle)
        : m_Command(command)
        , m_Invoker(invoker)
        , m_Handle(std::move(handle))
        , m_Ready(true)
        , m_Skipped(0)
    {
    }

    // Thread: the timing provider's. Takes the adapter's lock.
    void Execute() override
    {
        {
            Vela::Core::CAutoLock lock(&m_Lock);
            // A pending run drops up to 16 ticks in a row; the 17th posts another run, so a
            // blocked invoker thread still gets a run now and then once it is free.
            if (!m_Ready && m_Skipped < kMaxSkippedTicks)
            {
                ++m_Skipped;
                return;
            }
            m_Ready = false;
            m_Skipped = 0;
        }
        m_Invoker->Post(new CPostedRun(m_Handle, m_Command), true);
    }

    // Thread: the invoker's, when a posted run starts.
    void MarkReady()
    {
        Vela::Core::CAutoLock lock(&m_Lock);
        m_Ready = true;
    }

private:
    static constexpr int kMaxSkippedTicks = 16;

    Vela::Core::ICommand* m_Command;
    IThreadInvoker* m_Invoker;
    std::shared_ptr<CHandle> m_Handle;
    bool m_Ready;
    CCriticalSection m_Lock{Platform::Locks::ELock::MessageLoop};
    int m_Skipped;
};

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* timingProvider,
                                                                 IThreadInvoker* invoker)
    : m_TimingProvider(timingProvider)
    , m_Invoker(invoker)
    , m_Adapters(193)
    , m_Runs(nullptr)
    , m_Handle(std::make_shared<CHandle>())
{
    m_Handle->owner = this;
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
    {
        Vela::Core::CAutoLock lock(&m_Handle->lock);
        m_Handle->owner = nullptr;
    }
    std::unordered_map<Vela::Core::ICommand*, CThreadSyncCommandAdapter*> adapters;
    {
        Vela::Core::CAutoLock lock(&m_Lock);
        adapters.swap(m_Adapters);
    }
    // The provider deletes each adapter once no tick of it runs, so none posts again.
    for (auto const& [command, adapter] : adapters)
        m_TimingProvider->RemoveTimer(adapter, true);
}

void CTimerWithThreadSynchronization::AddTimer(int periodMilliseconds, Vela::Core::ICommand* command)
{
    if (command == nullptr)
        return;
    // Registered under the lock, so that a concurrent RemoveTimer cannot free the adapter
    // before the provider knows it.
    Vela::Core::CAutoLock lock(&m_Lock);
    CThreadSyncCommandAdapter*& adapter = m_Adapters[command];
    if (adapter == nullptr)
        adapter = new CThreadSyncCommandAdapter(command, m_Invoker, m_Handle);
    m_TimingProvider->AddTimer(periodMilliseconds, adapter);
}

void CTimerWithThreadSynchronization::RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand)
{
    if (command == nullptr)
        return;
    CThreadSyncCommandAdapter* adapter = nullptr;
    {
        Vela::Core::CAutoLock lock(&m_Lock);
        auto const found = m_Adapters.find(command);
        if (found != m_Adapters.end())
        {
            adapter = found->second;
            m_Adapters.erase(found);
        }
    }
    // Outside the lock: the provider waits for a tick of the adapter, which needs no lock of ours.
    if (adapter != nullptr)
        m_TimingProvider->RemoveTimer(adapter, true);
    {
        Vela::Core::CAutoLock lock(&m_Lock);
        m_RunEnded.WaitUntil(m_Lock, [this, command] { return !IsRunningElsewhere(command); });
    }
    if (deleteCommand)
        delete command;
}

void CTimerWithThreadSynchronization::RunCommand(Vela::Core::ICommand* command, CHandle const& handle)
{
    CRun run{command, CThread::GetCurrentThreadHandle(), nullptr};
    {
        Vela::Core::CAutoLock lock(&m_Lock);
        auto const found = m_Adapters.find(command);
        if (found == m_Adapters.end())
            return;
        found->second->MarkReady();
        run.outer = m_Runs;
        m_Runs = &run;
    }
    command->Execute();
    // The command may have destroyed this object; the handle, which the posted run keeps
    // alive, tells.
    if (handle.owner == nullptr)
        return;
    {
        Vela::Core::CAutoLock lock(&m_Lock);
        CRun** link = &m_Runs;
        while (*link != &run)
            link = &(*link)->outer;
        *link = run.outer;
    }
    m_RunEnded.NotifyAll();
}

bool CTimerWithThreadSynchronization::IsRunningElsewhere(Vela::Core::ICommand* command) const
{
    pthread_t const self = CThread::GetCurrentThreadHandle();
    for (CRun const* run = m_Runs; run != nullptr; run = run->outer)
    {
        if (run->command == command && !CThread::AreSameThread(run->thread, self))
            return true;
    }
    return false;
}
}

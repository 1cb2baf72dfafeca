#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/IEnable.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CLockCondition.h"
#include "Vela/System/ITimerProvider.h"

#include <pthread.h>

#include <list>

namespace Vela::System
{
// Serves any number of timers through one registration on another provider: periods are
// rounded up to multiples of 10 ms and the registration runs at their greatest common
// divisor. Every message loop embeds one; the skin window keeps one on its window's provider.
// Thread: any for every operation. Its lock is never held while a timer command runs, and
// calls to the provider are made outside it.
class CTimerSerializer : private virtual Vela::Core::ICommand,
                         public virtual ITimerProvider,
                         public virtual Vela::Core::IEnable
{
public:
    // Enabled, but not registered until the first timer arrives. The provider is not owned.
    explicit CTimerSerializer(ITimerProvider* provider);
    // Removes its registration when it still has one; the provider must still exist then.
    ~CTimerSerializer() override;

    // Appends a record even when the command already has one: it then runs once per record.
    // Thread: any. Takes the serializer's lock, then may call the provider without it.
    void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) override;
    // Removes the command's first record. From a thread other than the one running the
    // serializer's tick it waits while the command runs (see ITimerProvider).
    // Thread: any. Takes the serializer's lock, then may call the provider without it.
    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override;

    // Registers on the provider (when there are timers) or unregisters, and notifies the
    // enable-changed event when the state changes.
    // Thread: any; the event's listeners are called on the caller's thread.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Vela::Core::IEventProvider& GetEnableChangedEventProvider() override;

    // Moves the registration to another provider; the serializer is enabled afterwards.
    // Thread: any.
    void SetTimerProvider(ITimerProvider* provider);
    // Every timer starts counting its full period again.
    // Thread: any.
    void ResetTimers();

private:
    struct CRecord
    {
        Vela::Core::ICommand* command;
        int elapsed;
        int period;
    };
    using CRecords = std::list<CRecord>;

    // One tick, called by the provider once per base period.
    // Thread: the provider's timer thread.
    void Execute() override;

    Vela::Core::ICommand* AsCommand();
    // Runs a due command with the lock released; the caller holds it exactly once.
    void RunUnlocked(Vela::Core::ICommand* command);
    // Brings the provider's registration in line with the enabled flag and the base period.
    // Only one thread talks to the provider at a time; a change made meanwhile by another
    // thread is picked up by that one before it returns, so nobody waits for anybody here.
    void UpdateRegistration();

    CRecords m_Records;
    // The next record the running tick visits; a removal moves it past the record it unlinks.
    CRecords::iterator m_Cursor;
    // -1 while there are no records.
    int m_BasePeriod;
    ITimerProvider* m_Provider;
    bool m_Enabled;
    Vela::Core::CEventProvider m_EnableChanged;

    mutable CCriticalSection m_Lock{Platform::Locks::ELock::MessageLoop};
    CLockCondition m_RunEnded;
    // The command the tick runs now, the thread it runs on and how many runs have ended: a
    // remover on another thread waits for the run it saw to end.
    Vela::Core::ICommand* m_RunningCommand;
    pthread_t m_RunningThread;
    unsigned m_RunsEnded;
    bool m_Ticking;
    // What the provider has been told: null when not registered.
    ITimerProvider* m_RegisteredProvider;
    int m_RegisteredPeriod;
    bool m_UpdatingRegistration;
};
}

#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/System/CCommandThread.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CEvent.h"
#include "Vela/System/CLockCondition.h"
#include "Vela/System/CTimerSerializer.h"
#include "Vela/System/CWaitableEvent.h"
#include "Vela/System/IThreadInvoker.h"
#include "Vela/System/ITimerProvider.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

namespace Vela::System
{
// A worker thread with a command queue and a timer table: other threads hand it commands to
// run on its thread, waiting (Invoke) or not (Post), and register periodic commands
// (AddTimer). Timers run between queued commands, one at a time, each measured from the start
// of its previous run. Its owner starts it only while it is not running and destroys it from
// another thread.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider
{
public:
    // Thread: any. The thread is not started yet; posted commands and timers wait for Start.
    CMessageLoop();

    // On the loop thread the command runs at once; from any other thread it is queued ahead of
    // every posted command and the caller waits for it. On a loop that is not running the call
    // is a broken rule: it is reported (ReportThreadBreach), the command is deleted when owned
    // and the answer is false.
    // Thread: any. Takes the queue lock; blocks until the command has run.
    bool Invoke(Vela::Core::ICommand* command, bool deleteAfter) override;
    // Queues the command at the back; it never runs at once, also not on the loop thread.
    // Thread: any. Takes the queue lock.
    bool Post(Vela::Core::ICommand* command, bool deleteAfter) override;
    // Stops and joins the loop unless called on it; queued commands are deleted unrun when
    // owned, timer commands are not deleted.
    // Thread: any but the loop thread.
    ~CMessageLoop() override;

    // One timer per command: adding a command again changes its period and restarts its count.
    // Wakes the loop only when the timer falls due before the loop's next scan of its timers:
    // a plug-in instance adds its timers as it is made, and a wake per instance would hand the
    // processor to the loop thread and back each time.
    // Thread: any. Takes the timer lock.
    void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) override;
    // Thread: any. Takes the timer lock; from another thread waits while the command runs.
    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override;

    // Starts the loop thread without waiting for it to run; does nothing while it runs. On the
    // loop thread, after Stop, it keeps the loop going.
    // Thread: any.
    bool Start();
    // Ends the loop after the command it is running and joins its thread; called on the loop
    // thread it returns at once and the loop ends when the calling command returns. Queued
    // commands and timers stay for a later Start.
    // Thread: any.
    void Stop();
    // True between Start and Stop.
    bool IsRunning() const;
    // True from Start until the loop routine ends.
    bool IsInLoop() const;

    // Timers added to it run on the loop thread like the loop's own; it registers with the loop.
    CTimerSerializer& GetTimerSerializer();

protected:
    // Called before each wait with its limit in milliseconds, -1 meaning without limit, so
    // that tests can see how long the loop sleeps. An override must not call the loop, and a
    // derived class that overrides it stops the loop in its own destructor.
    // Thread: loop.
    virtual void OnWait(int waitMilliseconds);
    // The clock that the timers count on, in nanoseconds; never goes back. The platform's
    // monotonic clock unless a test steps a clock of its own. Same rules as OnWait for an
    // override.
    // Thread: loop, and any thread that adds a timer. Called under the timer lock.
    virtual std::uint64_t ReadClock() const;
    // Called once a command of Invoke or Post is in the queue, so that tests can tell when a
    // waiting caller has been queued. Same rules as OnWait for an override.
    // Thread: the caller of Invoke or Post. Called outside the queue lock.
    virtual void OnQueued();

private:
    struct CQueuedRecord
    {
        CQueuedRecord(Vela::Core::ICommand* command, bool owned, CEvent* completion);

        Vela::Core::TOwnership<Vela::Core::ICommand> command;
        // Lives on the stack of the thread that waits in Invoke; null for posted commands.
        CEvent* completion;
    };
    using CQueue = std::list<CQueuedRecord>;

    struct CTimerEntry
    {
        // The clock when the command last started or when the entry was added.
        std::uint64_t start;
        // Nanoseconds.
        std::uint64_t period;
        Vela::Core::ICommand* command;
        bool isDue;
    };
    using CTimerTable = std::unordered_map<Vela::Core::ICommand*, std::unique_ptr<CTimerEntry>>;

    void LoopRoutine();
    // Runs queued commands and due timers, alternating, until neither is left or the loop is
    // told to stop.
    void RunPendingWork();
    bool RunNextQueued();
    bool RunNextDueTimer();
    // Moves every timer that has fallen due to the due list; returns the next wait time.
    int ScanTimers();
    void RemoveFromDueList(CTimerEntry* entry);
    void JoinLoopThread();

    CCriticalSection m_QueueLock{Platform::Locks::ELock::MessageLoop};
    CQueue m_Queue;
    CTimerTable m_Timers;
    std::list<CTimerEntry*> m_DueList;
    CCriticalSection m_TimerLock{Platform::Locks::ELock::MessageLoop};
    std::atomic<bool> m_Running;
    std::atomic<bool> m_InLoop;
    CWaitableEvent m_Wake;
    CCommandThread m_Thread;
    int m_WaitTime;
    // The clock at which the loop scans its timers next unless woken, the largest value while
    // it waits without limit. The timer lock guards it.
    std::uint64_t m_NextScan;

    // The timer whose command runs now (guarded by the timer lock). A removed running entry is
    // parked in m_RetiredEntry and freed by the loop once the command has returned, so the
    // loop never touches a freed entry and the remover never waits on its own thread.
    CTimerEntry* m_RunningEntry;
    std::unique_ptr<CTimerEntry> m_RetiredEntry;
    std::uint64_t m_TimerRunsEnded;
    CLockCondition m_TimerRunEnded;
    // Serialises Start and Stop between threads other than the loop thread.
    CCriticalSection m_ControlLock{Platform::Locks::ELock::MessageLoop};
    // Last, so that it goes first: its registration on this loop is removed while every
    // other member still exists.
    CTimerSerializer m_TimerSerializer;
};
}

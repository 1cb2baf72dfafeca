#include "Vela/System/CMessageLoop.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/TCommand.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ThreadChecks.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace Vela::System
{
namespace
{
constexpr std::uint64_t kNoTimerDue = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kNanosecondsPerMillisecond = 1000000;

// Negative periods count as 0; the largest int period still fits the 64-bit clock.
std::uint64_t MillisecondsToNanoseconds(int milliseconds)
{
    return milliseconds <= 0 ? 0 : static_cast<std::uint64_t>(milliseconds) * kNanosecondsPerMillisecond;
}

// Rounded up and saturated to the int range: a wait cut short of a timer's due time would end
// in a wait of 0 that the thread spins through, sleeping and waking again, until it is due.
int NanosecondsToMilliseconds(std::uint64_t nanoseconds)
{
    std::uint64_t const rounded =
        nanoseconds / kNanosecondsPerMillisecond + (nanoseconds % kNanosecondsPerMillisecond != 0 ? 1 : 0);
    return static_cast<int>(std::min<std::uint64_t>(rounded, INT_MAX));
}
}

CMessageLoop::CQueuedRecord::CQueuedRecord(Vela::Core::ICommand* command, bool owned, CEvent* completion)
    : command(command, owned)
    , completion(completion)
{
}

CMessageLoop::CMessageLoop()
    : m_Timers(193)
    , m_Running(false)
    , m_InLoop(false)
    , m_Wake(false)
    , m_Thread(new Vela::Core::TCommand<CMessageLoop>(&CMessageLoop::LoopRoutine, this), true, false)
    , m_WaitTime(-1)
    , m_NextScan(kNoTimerDue)
    , m_RunningEntry(nullptr)
    , m_TimerRunsEnded(0)
    , m_TimerSerializer(this)
{
}

bool CMessageLoop::Invoke(Vela::Core::ICommand* command, bool deleteAfter)
{
    if (command == nullptr)
        return false;
    if (m_Thread.IsCurrentThread())
    {
        command->Execute();
        if (deleteAfter)
            delete command;
        return true;
    }
    if (!m_Running)
    {
        // Nobody would run the command, and the caller would wait for ever.
        ReportThreadBreach("Thread rule broken: CMessageLoop::Invoke on a loop that is not running");
        if (deleteAfter)
            delete command;
        return false;
    }
    CEvent completion(false);
    {
        Vela::Core::CAutoLock lock(&m_QueueLock);
        m_Queue.emplace_front(command, deleteAfter, &completion);
    }
    OnQueued();
    m_Wake.Set();
    completion.Wait(-1);
    return true;
}

bool CMessageLoop::Post(Vela::Core::ICommand* command, bool deleteAfter)
{
    if (command == nullptr)
        return false;
    {
        Vela::Core::CAutoLock lock(&m_QueueLock);
        m_Queue.emplace_back(command, deleteAfter, nullptr);
    }
    OnQueued();
    m_Wake.Set();
    return true;
}

CMessageLoop::~CMessageLoop()
{
    Stop();
    {
        Vela::Core::CAutoLock lock(&m_QueueLock);
        // Owned commands go with their records; a waiting Invoke cannot exist here.
        m_Queue.clear();
    }
    {
        Vela::Core::CAutoLock lock(&m_TimerLock);
        // The serializer's registration goes too, before the serializer itself.
        m_DueList.clear();
        m_Timers.clear();
    }
}

void CMessageLoop::AddTimer(int periodMilliseconds, Vela::Core::ICommand* command)
{
    if (command == nullptr)
        return;
    auto entry = std::make_unique<CTimerEntry>();
    entry->period = MillisecondsToNanoseconds(periodMilliseconds);
    entry->command = command;
    entry->isDue = false;
    bool wake = false;
    {
        Vela::Core::CAutoLock lock(&m_TimerLock);
        entry->start = ReadClock();
        // A loop busy with its work scans after it in any case.
        wake = entry->start + entry->period < m_NextScan;
        auto const found = m_Timers.find(command);
        if (found == m_Timers.end())
        {
            m_Timers.emplace(command, std::move(entry));
        }
        else
        {
            // Every use of an entry's watch and period is under the timer lock, also while its
            // command runs, so the entry is changed in place without waiting for that run.
            CTimerEntry* const existing = found->second.get();
            existing->period = entry->period;
            existing->start = entry->start;
            RemoveFromDueList(existing);
        }
    }
    if (wake)
        m_Wake.Set();
}

void CMessageLoop::RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand)
{
    {
        Vela::Core::CAutoLock lock(&m_TimerLock);
        auto const found = m_Timers.find(command);
        if (found != m_Timers.end())
        {
            std::unique_ptr<CTimerEntry> entry = std::move(found->second);
            m_Timers.erase(found);
            RemoveFromDueList(entry.get());
            if (entry.get() == m_RunningEntry)
            {
                m_RetiredEntry = std::move(entry);
                if (!m_Thread.IsCurrentThread())
                {
                    std::uint64_t const seen = m_TimerRunsEnded;
                    m_TimerRunEnded.WaitUntil(m_TimerLock, [this, seen] { return m_TimerRunsEnded != seen; });
                }
            }
        }
    }
    if (deleteCommand && command != nullptr)
        delete command;
}

bool CMessageLoop::Start()
{
    if (m_Thread.IsCurrentThread())
    {
        m_Running = true;
        return true;
    }
    Vela::Core::CAutoLock lock(&m_ControlLock);
    if (m_Running)
        return true;
    // A loop stopped from its own thread has ended, or is ending, without being joined.
    JoinLoopThread();
    m_Running = true;
    // In the loop from here on, for Stop too: the caller does not wait for the thread to run,
    // which on a busy machine takes the scheduler milliseconds, inside a host's first
    // plug-in instance.
    m_InLoop = true;
    // The first pass runs at once: timers may have fallen due while the loop was stopped.
    m_Wake.Set();
    if (m_Thread.Start() != 0)
    {
        m_Running = false;
        m_InLoop = false;
        return false;
    }
    return true;
}

void CMessageLoop::Stop()
{
    if (m_Thread.IsCurrentThread())
    {
        m_Running = false;
        m_Wake.Set();
        return;
    }
    Vela::Core::CAutoLock lock(&m_ControlLock);
    if (m_InLoop)
    {
        m_Running = false;
        m_Wake.Set();
    }
    JoinLoopThread();
}

bool CMessageLoop::IsRunning() const
{
    return m_Running;
}

bool CMessageLoop::IsInLoop() const
{
    return m_InLoop;
}

CTimerSerializer& CMessageLoop::GetTimerSerializer()
{
    return m_TimerSerializer;
}

void CMessageLoop::OnWait(int) {}

void CMessageLoop::OnQueued() {}

std::uint64_t CMessageLoop::ReadClock() const
{
    return CPreciseCPUWatch::ReadHostTicks();
}

void CMessageLoop::LoopRoutine()
{
    while (m_Running)
    {
        OnWait(m_WaitTime);
        m_Wake.Wait(m_WaitTime);
        if (!m_Running)
            break;
        RunPendingWork();
        if (!m_Running)
            break;
        m_WaitTime = ScanTimers();
    }
    m_InLoop = false;
}

void CMessageLoop::RunPendingWork()
{
    for (;;)
    {
        bool const ranQueued = RunNextQueued();
        bool const ranTimer = RunNextDueTimer();
        if (!m_Running || (!ranQueued && !ranTimer))
            return;
    }
}

bool CMessageLoop::RunNextQueued()
{
    CQueue taken;
    {
        Vela::Core::CAutoLock lock(&m_QueueLock);
        if (m_Queue.empty())
            return false;
        taken.splice(taken.begin(), m_Queue, m_Queue.begin());
    }
    CQueuedRecord& record = taken.front();
    record.command.GetPointer()->Execute();
    if (record.completion != nullptr)
        record.completion->Set();
    // Leaving the scope frees the record, and the command with it when owned.
    return true;
}

bool CMessageLoop::RunNextDueTimer()
{
    Vela::Core::ICommand* command = nullptr;
    {
        Vela::Core::CAutoLock lock(&m_TimerLock);
        if (m_DueList.empty())
            return false;
        CTimerEntry* const entry = m_DueList.front();
        m_DueList.pop_front();
        entry->isDue = false;
        // The period counts from the moment the command starts.
        entry->start = ReadClock();
        m_RunningEntry = entry;
        command = entry->command;
    }
    command->Execute();
    {
        Vela::Core::CAutoLock lock(&m_TimerLock);
        m_RunningEntry = nullptr;
        m_RetiredEntry.reset();
        ++m_TimerRunsEnded;
    }
    m_TimerRunEnded.NotifyAll();
    return true;
}

int CMessageLoop::ScanTimers()
{
    std::uint64_t earliest = kNoTimerDue;
    Vela::Core::CAutoLock lock(&m_TimerLock);
    std::uint64_t const now = ReadClock();
    for (auto& [command, entry] : m_Timers)
    {
        // A due entry waits in the due list and cannot fall due again before it has run.
        if (entry->isDue)
            continue;
        std::uint64_t const elapsed = now > entry->start ? now - entry->start : 0;
        if (elapsed < entry->period)
        {
            earliest = std::min(earliest, entry->period - elapsed);
        }
        else
        {
            entry->isDue = true;
            m_DueList.push_back(entry.get());
        }
    }
    if (!m_DueList.empty())
    {
        m_NextScan = now;
        return 0;
    }
    m_NextScan = earliest == kNoTimerDue ? kNoTimerDue : now + earliest;
    if (earliest == kNoTimerDue)
        return -1;
    // The time the scan itself took comes off the wait.
    std::uint64_t const later = ReadClock();
    std::uint64_t const scanned = later > now ? later - now : 0;
    return NanosecondsToMilliseconds(earliest > scanned ? earliest - scanned : 0);
}

void CMessageLoop::RemoveFromDueList(CTimerEntry* entry)
{
    if (!entry->isDue)
        return;
    entry->isDue = false;
    m_DueList.erase(std::find(m_DueList.begin(), m_DueList.end(), entry));
}

void CMessageLoop::JoinLoopThread()
{
    if (m_Thread.GetHandle() != 0)
        m_Thread.Join(-1);
}
}

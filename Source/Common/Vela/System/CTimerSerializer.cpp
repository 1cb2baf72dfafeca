/*
 * Each timer is a record with a period and the time elapsed; a tick adds the base period to the
 * records it visits and runs the commands that have become due. AddTimer, RemoveTimer and
 * SetEnabled change the state under the lock and then call UpdateRegistration, which compares what
 * is wanted with what the provider was last told and corrects the difference. The lock is released
 * around each command, so a command may add or remove timers while the tick is still walking the
 * list.
 */
#include "Vela/System/CTimerSerializer.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CThread.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Vela::System
{
namespace
{
constexpr int kGranularity = 10;
// The largest multiple of the granularity that an int holds.
constexpr int kLongestPeriod = INT_MAX / kGranularity * kGranularity;

// Rounds up, so 25 becomes (25 + 9) / 10 * 10 = 30, while zero and negative periods become 10. The
// sum is made in 64 bits because adding 9 to a period near INT_MAX would overflow an int.
int RoundPeriod(int period)
{
    if (period < kGranularity)
        return kGranularity;
    std::int64_t const rounded = (static_cast<std::int64_t>(period) + kGranularity - 1) / kGranularity * kGranularity;
    return rounded > kLongestPeriod ? kLongestPeriod : static_cast<int>(rounded);
}

// Euclid's algorithm: 50 and 30 leave 20, then 10, then 0, which gives 10.
int GreatestCommonDivisor(int a, int b)
{
    while (b != 0)
    {
        int const rest = a % b;
        a = b;
        b = rest;
    }
    return a < kGranularity ? kGranularity : a;
}
}

CTimerSerializer::CTimerSerializer(ITimerProvider* provider)
    : m_Cursor(m_Records.end())
    , m_BasePeriod(-1)
    , m_Provider(provider)
    , m_Enabled(true)
    , m_RunningCommand(nullptr)
    , m_RunningThread()
    , m_RunsEnded(0)
    , m_Ticking(false)
    , m_RegisteredProvider(nullptr)
    , m_RegisteredPeriod(-1)
    , m_UpdatingRegistration(false)
{
}

CTimerSerializer::~CTimerSerializer()
{
    if (m_RegisteredProvider != nullptr)
        m_RegisteredProvider->RemoveTimer(AsCommand(), false);
}

void CTimerSerializer::AddTimer(int periodMilliseconds, Vela::Core::ICommand* command)
{
    if (command == nullptr)
        return;
    int const period = RoundPeriod(periodMilliseconds);
    {
        Vela::Core::CAutoLock lock(&m_Lock);
        // Appending never moves the cursor: a record added during a tick is visited in it.
        m_Records.push_back(CRecord{command, 0, period});
        // A new timer can only keep or shorten the base period: 50 joined by 30 gives 10.
        m_BasePeriod = m_BasePeriod == -1 ? period : GreatestCommonDivisor(m_BasePeriod, period);
    }
    UpdateRegistration();
}

void CTimerSerializer::RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand)
{
    if (command == nullptr)
        return;
    {
        Vela::Core::CAutoLock lock(&m_Lock);
        auto const record = std::find_if(m_Records.begin(), m_Records.end(),
                                         [command](CRecord const& r) { return r.command == command; });
        if (record != m_Records.end())
        {
            // Erasing a list node invalidates only iterators to that node, so the cursor has to
            // step off it first.
            if (record == m_Cursor)
                ++m_Cursor;
            m_Records.erase(record);
            if (m_Records.empty())
            {
                m_BasePeriod = -1;
            }
            else
            {
                // Computed afresh, because a removal can lengthen the base period: 20 and 50 tick
                // every 10, and 20 alone every 20.
                m_BasePeriod = m_Records.front().period;
                for (CRecord const& r : m_Records)
                    m_BasePeriod = GreatestCommonDivisor(m_BasePeriod, r.period);
            }
        }
        // The tick's own thread cannot wait for itself: the tick no longer sees the record,
        // and it never touches a record after running its command.
        if (m_RunningCommand == command && !CThread::AreSameThread(m_RunningThread, CThread::GetCurrentThreadHandle()))
        {
            // A count is compared and not the command pointer, because the same command may be
            // running again by the time the waiter wakes.
            unsigned const seen = m_RunsEnded;
            m_RunEnded.WaitUntil(m_Lock, [this, seen] { return m_RunsEnded != seen; });
        }
    }
    // Done after the wait, so a run seen in progress on another thread has ended before the
    // command is deleted.
    if (deleteCommand)
        delete command;
    UpdateRegistration();
}

void CTimerSerializer::SetEnabled(bool enabled)
{
    {
        Vela::Core::CAutoLock lock(&m_Lock);
        if (m_Enabled == enabled)
            return;
        m_Enabled = enabled;
    }
    UpdateRegistration();
    m_EnableChanged.Notify();
}

bool CTimerSerializer::IsEnabled() const
{
    Vela::Core::CAutoLock lock(&m_Lock);
    return m_Enabled;
}

Vela::Core::IEventProvider& CTimerSerializer::GetEnableChangedEventProvider()
{
    return m_EnableChanged;
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* provider)
{
    // Disabling withdraws the registration before the pointer changes. Listeners of a serializer
    // that was enabled are therefore notified twice, once for each change.
    SetEnabled(false);
    {
        Vela::Core::CAutoLock lock(&m_Lock);
        m_Provider = provider;
    }
    SetEnabled(true);
}

void CTimerSerializer::ResetTimers()
{
    Vela::Core::CAutoLock lock(&m_Lock);
    for (CRecord& r : m_Records)
        r.elapsed = 0;
}

void CTimerSerializer::Execute()
{
    Vela::Core::CAutoLock lock(&m_Lock);
    // A tick arriving while one runs (from an old provider during a move, or re-entered from
    // a command) would share the cursor: it is dropped.
    if (m_Ticking || m_BasePeriod == -1)
        return;
    m_Ticking = true;
    // Copied, since a command may add or remove timers and so change the base period in the middle
    // of the tick.
    int const base = m_BasePeriod;
    m_Cursor = m_Records.begin();
    while (m_Cursor != m_Records.end())
    {
        CRecord& record = *m_Cursor;
        // Advanced before the run, so that a command that removes its own timer leaves the cursor
        // valid.
        ++m_Cursor;
        // Adds without overflow by capping at the period: with period 30 and base 10 the count
        // goes 10, 20, 30 and the third tick runs the command. A 10 ms record met in a tick of
        // base 50 has 0 > -40 and is due at once.
        record.elapsed = record.elapsed > record.period - base ? record.period : record.elapsed + base;
        if (record.elapsed >= record.period)
        {
            record.elapsed = 0;
            // The record may be gone once the command returns: it is not touched again.
            RunUnlocked(record.command);
        }
    }
    m_Ticking = false;
}

Vela::Core::ICommand* CTimerSerializer::AsCommand()
{
    return this;
}

void CTimerSerializer::RunUnlocked(Vela::Core::ICommand* command)
{
    // Published before the lock is released, so that RemoveTimer on another thread can see the run
    // and wait for it.
    m_RunningCommand = command;
    m_RunningThread = CThread::GetCurrentThreadHandle();
    m_Lock.Unlock();
    command->Execute();
    m_Lock.Lock();
    m_RunningCommand = nullptr;
    ++m_RunsEnded;
    m_RunEnded.NotifyAll();
}

void CTimerSerializer::UpdateRegistration()
{
    {
        Vela::Core::CAutoLock lock(&m_Lock);
        if (m_UpdatingRegistration)
            return;
        m_UpdatingRegistration = true;
    }
    for (;;)
    {
        ITimerProvider* removeFrom = nullptr;
        ITimerProvider* addTo = nullptr;
        int period = -1;
        {
            Vela::Core::CAutoLock lock(&m_Lock);
            addTo = m_Enabled && m_BasePeriod != -1 ? m_Provider : nullptr;
            period = m_BasePeriod;
            if (addTo == m_RegisteredProvider && (addTo == nullptr || period == m_RegisteredPeriod))
            {
                // Cleared under the same lock as the comparison: a later change finds the flag
                // down and starts a loop of its own.
                m_UpdatingRegistration = false;
                return;
            }
            removeFrom = m_RegisteredProvider;
            // Recorded before the provider is called, so the next pass compares against it. When
            // the base goes from 50 to 10, this pass removes and adds, and the next finds nothing
            // to do unless the state has changed again.
            m_RegisteredProvider = addTo;
            m_RegisteredPeriod = addTo == nullptr ? -1 : period;
        }
        // Removing first, as a provider that keeps one timer per command would also do, so
        // that any provider ends up with exactly one registration.
        if (removeFrom != nullptr)
            removeFrom->RemoveTimer(AsCommand(), false);
        if (addTo != nullptr)
            addTo->AddTimer(period, AsCommand());
    }
}
}

/*
 * Runs one thread's timers, descriptor sources, queued performs and observers in passes. RunUntil
 * alternates RunOnce with Wait, which sleeps in poll until a descriptor or the next timer needs a
 * pass. Other threads enter through Queue, which appends under m_QueueLock and then writes the
 * eventfd that Wait polls. The timer, source and observer lists have no lock of their own, so
 * callouts may change them in mid-pass. Each runner therefore works on a snapshot, checks every
 * entry again just before calling it, and marks it as running so that a nested pass skips it.
 */
#include "Platform/Cocoa/RunLoop.h"

#include "Platform/Locks/CMutex.h"
#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/RunLoopState.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/System/MonotonicClock.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Platform::Cocoa
{
namespace
{
using Platform::ObjC::Object;
using Platform::ObjC::Send;

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
constexpr std::int64_t kNanosecondsPerMillisecond = 1000000;

// Folds both parts into one count: 2 seconds and 5 nanoseconds give 2000000005.
std::uint64_t ReadClockTicks()
{
    Platform::System::MonotonicTime const time = Platform::System::ReadMonotonicClock();
    return static_cast<std::uint64_t>(time.seconds * kNanosecondsPerSecond + time.nanoseconds);
}

// Never null, because SetTickSource puts ReadClockTicks in place of a null source; Now calls it
// unchecked.
std::atomic<TickSource> s_TickSource{&ReadClockTicks};

std::int64_t Now()
{
    return static_cast<std::int64_t>(s_TickSource.load(std::memory_order_acquire)());
}

// Rounds to the nearest nanosecond, so 0.25 gives 250000000. A positive interval under half a
// nanosecond becomes 0, which FireTimer treats as firing once.
std::int64_t SecondsToNanoseconds(double seconds)
{
    return std::llround(seconds * static_cast<double>(kNanosecondsPerSecond));
}

// Reading an eventfd returns its whole count and resets it to zero, so one read clears any number
// of posts. The descriptor is non-blocking, so a zero count returns at once.
void DrainWakeups(RunLoop const& loop)
{
    std::uint64_t count = 0;
    if (loop.m_WakeDescriptor >= 0)
        (void)!read(loop.m_WakeDescriptor, &count, sizeof count);
}

// Entry i of ready belongs to entry i of descriptors. The shared pointers in ready keep a source
// alive while its own handler removes it.
void RunReadySources(RunLoop& loop, RunLoopModes mode)
{
    std::vector<std::shared_ptr<RunLoopSource>> ready;
    std::vector<pollfd> descriptors;
    for (auto const& source : loop.m_Sources)
    {
        if ((source->m_Modes & mode) != 0 && !source->m_Running)
        {
            ready.push_back(source);
            descriptors.push_back({source->m_Descriptor, POLLIN, 0});
        }
    }
    // A timeout of 0 makes this a check without sleep. A failed poll counts as nothing ready, and
    // the next pass asks again.
    if (descriptors.empty() || poll(descriptors.data(), descriptors.size(), 0) <= 0)
        return;
    for (std::size_t index = 0; index < ready.size(); ++index)
    {
        RunLoopSource& source = *ready[index];
        // An earlier handler may have removed it, or a nested pass be running it.
        bool const present =
            std::find(loop.m_Sources.begin(), loop.m_Sources.end(), ready[index]) != loop.m_Sources.end();
        // poll reports POLLHUP and POLLERR unasked. The handler must run for them too, or the same
        // condition would end each Wait at once with nobody dealing with it.
        if ((descriptors[index].revents & (POLLIN | POLLHUP | POLLERR)) == 0 || !present || source.m_Running)
            continue;
        source.m_Running = true;
        source.m_Handler(source.m_Info);
        source.m_Running = false;
    }
}

// A detached timer fails the first test, since DetachTimer clears m_Loop; m_Firing keeps a nested
// pass from firing a timer whose callout is still on the stack.
bool IsDue(RunLoopTimer const& timer, RunLoop const& loop, RunLoopModes mode, std::int64_t now)
{
    return timer.m_Loop == &loop && (timer.m_Modes & mode) != 0 && timer.m_Valid && !timer.m_Firing &&
           timer.m_FireTime <= now;
}

// Gives up the run loop's reference, which may free the timer. A caller that uses the timer
// afterwards must hold a reference of its own.
void DetachTimer(RunLoop& loop, RunLoopTimer* timer)
{
    auto const found = std::find(loop.m_Timers.begin(), loop.m_Timers.end(), timer);
    if (found == loop.m_Timers.end())
        return;
    loop.m_Timers.erase(found);
    timer->m_Loop = nullptr;
    timer->m_Modes = 0;
    ReleaseTimer(timer);
}

// The caller must hold a reference: a one-shot timer leaves the loop before its callout, the
// callout may release it, and m_Firing is still written afterwards.
void FireTimer(RunLoop& loop, RunLoopTimer* timer, std::int64_t now)
{
    timer->m_Firing = true;
    if (timer->m_Interval > 0)
    {
        // A late pass fires once; the schedule keeps its phase and skips the missed fires.
        std::int64_t const missed = (now - timer->m_FireTime) / timer->m_Interval;
        // With fire time 100, interval 30 and now 175, missed is 75 / 30 = 2 and the next fire
        // time is 100 + 3 * 30 = 190. IsDue has ensured that now is not before the fire time.
        timer->m_FireTime += (missed + 1) * timer->m_Interval;
    }
    else
    {
        // Invalid before the callout runs, so the callout already sees a finished timer and
        // AddTimer refuses to take it back.
        timer->m_Valid = false;
        DetachTimer(loop, timer);
    }
    timer->m_Callout(timer, timer->m_Info);
    timer->m_Firing = false;
}

// Collects first and fires second, because a callout may change m_Timers and break an iteration
// over it. Both steps use the same now, so a timer that comes due during the callouts waits for
// the next pass.
void FireDueTimers(RunLoop& loop, RunLoopModes mode)
{
    std::int64_t const now = Now();
    std::vector<RunLoopTimer*> due;
    for (RunLoopTimer* timer : loop.m_Timers)
    {
        if (IsDue(*timer, loop, mode, now))
        {
            // Keeps the timer alive until its turn, even if an earlier callout drops all other
            // references; the ReleaseTimer in the second loop pairs with it.
            ++timer->m_References;
            due.push_back(timer);
        }
    }
    for (RunLoopTimer* timer : due)
    {
        // An earlier callout may have removed, invalidated or fired it in a nested pass.
        if (IsDue(*timer, loop, mode, now))
            FireTimer(loop, timer, now);
        ReleaseTimer(timer);
    }
}

// Walks a copy, so an observer added by a callout first runs in the next pass, while one removed
// by a callout fails the presence test and is skipped.
void RunObservers(RunLoop& loop, RunLoopModes mode)
{
    std::vector<std::shared_ptr<RunLoopObserver>> const observers = loop.m_Observers;
    for (auto const& observer : observers)
    {
        bool const present =
            std::find(loop.m_Observers.begin(), loop.m_Observers.end(), observer) != loop.m_Observers.end();
        if ((observer->m_Modes & mode) == 0 || !present || observer->m_Running)
            continue;
        observer->m_Running = true;
        observer->m_Callout(observer->m_Info);
        observer->m_Running = false;
    }
}

// Sleeps until a source of the mode is readable, a perform is posted, or the mode's next
// timer is due. What it waits for is read with the GUI lock held (other threads remove the
// timers of the views they release); the sleep keeps only a hold from an outer call: between
// the passes of a modal loop inside a host's call the code on the stack (a menu's tracking, an
// alert's run) uses views that a close on another thread would release, of whichever effect
// opened them, so such a close waits for the end of the call.
void Wait(RunLoop& loop, RunLoopModes mode)
{
    // A negative timeout makes poll sleep without limit; it stays so when the mode has no timer to
    // wait for.
    int timeout = -1;
    std::vector<pollfd> descriptors;
    {
        CGUILock const guiLock;
        std::int64_t const now = Now();
        for (RunLoopTimer const* timer : loop.m_Timers)
        {
            // A firing timer cannot fire again in a nested pass, so counting its due time would
            // only make the nested loop spin.
            if ((timer->m_Modes & mode) == 0 || !timer->m_Valid || timer->m_Firing)
                continue;
            std::int64_t const left = std::max<std::int64_t>(timer->m_FireTime - now, 0);
            // Rounds up: 1200000 ns becomes 2 ms, as 1 ms would wake the thread before the timer
            // is due. The cap keeps the value within int; a longer wait just gets an extra pass in
            // between.
            auto const milliseconds = static_cast<int>(
                std::min<std::int64_t>((left + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond, 1000000));
            timeout = timeout < 0 ? milliseconds : std::min(timeout, milliseconds);
        }
        if (loop.m_WakeDescriptor >= 0)
            descriptors.push_back({loop.m_WakeDescriptor, POLLIN, 0});
        for (auto const& source : loop.m_Sources)
        {
            // The descriptor of a running source may still be readable, which would end a nested
            // wait at once with no handler allowed to run.
            if ((source->m_Modes & mode) != 0 && !source->m_Running)
                descriptors.push_back({source->m_Descriptor, POLLIN, 0});
        }
    }
    // The result is not needed, since the next pass checks sources, timers and the queue for
    // itself.
    poll(descriptors.data(), descriptors.size(), timeout);
}
}

RunLoop::RunLoop()
    : m_WakeDescriptor(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

// End comes first to release callers blocked in WaitUntilDone. A timer may outlive the loop
// through its creator's reference, so its pointer back to the loop is cleared.
RunLoop::~RunLoop()
{
    End();
    for (RunLoopTimer* timer : m_Timers)
    {
        timer->m_Loop = nullptr;
        timer->m_Modes = 0;
        ReleaseTimer(timer);
    }
    if (m_WakeDescriptor >= 0)
        close(m_WakeDescriptor);
}

// Retains receiver and argument for the time in the queue. Whichever of RunPerforms, Cancel and
// End takes the entry out releases them, once. Returns null after End.
std::shared_ptr<Perform> RunLoop::Queue(Object* receiver, Platform::ObjC::Selector selector, Object* argument)
{
    auto perform = std::make_shared<Perform>();
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_QueueLock);
        // Tested under the lock in which End sets it, so no call can enter the queue after End has
        // emptied it.
        if (m_Ended)
            return nullptr;
        Platform::ObjC::Selector const retain = Platform::ObjC::RegisterSelector("retain");
        perform->m_Receiver = Send<Object*>(receiver, retain);
        perform->m_Selector = selector;
        perform->m_Argument = Send<Object*>(argument, retain);
        perform->m_Sequence = m_NextSequence++;
        m_Performs.push_back(perform);
    }
    // Written after the push, so a loop woken by it finds the call in the queue.
    std::uint64_t const one = 1;
    if (m_WakeDescriptor >= 0)
        (void)!write(m_WakeDescriptor, &one, sizeof one);
    return perform;
}

// The wait gives up the lock while asleep, which lets RunPerforms mark the call. One condition
// serves all performs, hence the test of this one's m_Done. On the loop's own thread it would
// block the very passes that run the call.
bool RunLoop::WaitUntilDone(Perform const& perform)
{
    std::unique_lock<Platform::Locks::CMutex> lock(m_QueueLock);
    m_PerformDone.wait(lock, [&perform] { return perform.m_Done; });
    return perform.m_Ran;
}

// Reaches only calls still queued; one that RunPerforms has already taken out runs to its end.
// m_Ran stays false, so a waiter learns that its call was dropped.
void RunLoop::Cancel(Object* receiver)
{
    std::vector<std::shared_ptr<Perform>> dropped;
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_QueueLock);
        for (auto perform = m_Performs.begin(); perform != m_Performs.end();)
        {
            if ((*perform)->m_Receiver != receiver)
            {
                ++perform;
                continue;
            }
            (*perform)->m_Done = true;
            dropped.push_back(*perform);
            perform = m_Performs.erase(perform);
        }
    }
    if (dropped.empty())
        return;
    m_PerformDone.notify_all();
    // Outside the lock: the last release deallocates, which may queue or cancel again.
    Platform::ObjC::Selector const release = Platform::ObjC::RegisterSelector("release");
    for (auto const& perform : dropped)
    {
        Send<void>(perform->m_Receiver, release);
        Send<void>(perform->m_Argument, release);
    }
}

// May run twice, as the destructor calls it again: the second time finds an empty queue.
void RunLoop::End()
{
    std::deque<std::shared_ptr<Perform>> dropped;
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_QueueLock);
        m_Ended = true;
        dropped.swap(m_Performs);
        for (auto const& perform : dropped)
            perform->m_Done = true;
    }
    m_PerformDone.notify_all();
    Platform::ObjC::Selector const release = Platform::ObjC::RegisterSelector("release");
    for (auto const& perform : dropped)
    {
        Send<void>(perform->m_Receiver, release);
        Send<void>(perform->m_Argument, release);
    }
}

// With calls 5 and 6 queued this gives 7. A call queued later in the pass gets 7 or more and is
// left for the next pass.
std::uint64_t RunLoop::GetNextSequence()
{
    std::lock_guard<Platform::Locks::CMutex> const lock(m_QueueLock);
    return m_NextSequence;
}

// Takes one call at a time, so Cancel and nested passes still see those that remain.
void RunLoop::RunPerforms(std::uint64_t sequence)
{
    for (;;)
    {
        std::shared_ptr<Perform> perform;
        {
            std::lock_guard<Platform::Locks::CMutex> const lock(m_QueueLock);
            // Numbers are given out under the lock that guards the push, so the queue is in
            // ascending order and the front alone decides.
            if (m_Performs.empty() || m_Performs.front()->m_Sequence >= sequence)
                return;
            perform = m_Performs.front();
            m_Performs.pop_front();
        }
        // Sent without the queue lock, so the method may itself queue, cancel or run a nested
        // pass.
        SendWithArgument(perform->m_Receiver, perform->m_Selector, perform->m_Argument);
        Platform::ObjC::Selector const release = Platform::ObjC::RegisterSelector("release");
        Send<void>(perform->m_Receiver, release);
        Send<void>(perform->m_Argument, release);
        {
            std::lock_guard<Platform::Locks::CMutex> const lock(m_QueueLock);
            // Both flags change under one hold of the lock; a waiter cannot see m_Done without the
            // right m_Ran.
            perform->m_Done = true;
            perform->m_Ran = true;
        }
        m_PerformDone.notify_all();
    }
}

void SendWithArgument(Object* receiver, Platform::ObjC::Selector selector, Object* argument)
{
    if (argument == nullptr)
        Send<void>(receiver, selector);
    else
        Send<void>(receiver, selector, argument);
}

// Fire times already stored are not converted, so existing timers are judged by the new source's
// count.
void SetTickSource(TickSource source)
{
    s_TickSource.store(source != nullptr ? source : &ReadClockTicks, std::memory_order_release);
}

double GetAbsoluteTime()
{
    return static_cast<double>(Now()) / static_cast<double>(kNanosecondsPerSecond);
}

void RunOnce(RunLoopModes mode)
{
    RunLoop* const loop = GetCurrentRunLoop();
    if (loop == nullptr)
        return;
    // A pass runs the image's GUI code: no other thread releases views or measures a GUI
    // meanwhile.
    CGUILock const guiLock;
    Platform::ObjC::Selector const init = Platform::ObjC::RegisterSelector("init");
    Object* const pool =
        Send<Object*>(Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool")), init);
    // Wakes are read before the queue is looked at, so that a post after this point wakes the
    // next wait.
    DrainWakeups(*loop);
    // Taken before any handler runs, so performs queued by this pass's sources and timers cannot
    // prolong it.
    std::uint64_t const sequence = loop->GetNextSequence();
    RunReadySources(*loop, mode);
    FireDueTimers(*loop, mode);
    if ((mode & kCFRunLoopCommonModes) != 0)
        loop->RunPerforms(sequence);
    RunObservers(*loop, mode);
    // Last, so that objects autoreleased by the observers go too, and still under the GUI lock.
    Send<void>(pool, Platform::ObjC::RegisterSelector("release"));
}

void RunUntil(RunLoopModes mode, std::function<bool()> const& stop)
{
    RunLoop* const loop = GetCurrentRunLoop();
    if (loop == nullptr)
        return;
    while (!stop())
    {
        RunOnce(mode);
        // Asked again because the pass may have met the condition; sleeping first could then last
        // without limit.
        if (stop())
            return;
        Wait(*loop, mode);
    }
}

RunLoopTimer* CreateTimer(double fireDate, double interval, TimerCallout callout, void* info)
{
    auto* const timer = new RunLoopTimer;
    timer->m_FireTime = SecondsToNanoseconds(fireDate);
    timer->m_Interval = SecondsToNanoseconds(interval);
    timer->m_Callout = callout;
    timer->m_Info = info;
    return timer;
}

// The count is a plain int, not atomic, which is why releases of a timer in a loop belong on that
// loop's thread.
void ReleaseTimer(RunLoopTimer* timer)
{
    if (timer != nullptr && --timer->m_References == 0)
        delete timer;
}

bool AddTimer(RunLoop* loop, RunLoopTimer* timer, RunLoopModes modes)
{
    if (loop == nullptr || timer == nullptr || !timer->m_Valid || (timer->m_Loop != nullptr && timer->m_Loop != loop))
        return false;
    // Only the first add takes a reference and a list entry. Later adds just widen the modes,
    // matching the single erase and release in DetachTimer.
    if (timer->m_Loop == nullptr)
    {
        ++timer->m_References;
        timer->m_Loop = loop;
        loop->m_Timers.push_back(timer);
    }
    timer->m_Modes |= modes;
    return true;
}

void RemoveTimer(RunLoop* loop, RunLoopTimer* timer, RunLoopModes modes)
{
    if (loop == nullptr || timer == nullptr || timer->m_Loop != loop)
        return;
    // Taking mode 1 out of modes 3 leaves 2, and the timer stays in the loop; only 0 detaches it.
    timer->m_Modes &= ~modes;
    if (timer->m_Modes == 0)
        DetachTimer(*loop, timer);
}

bool IsTimerValid(RunLoopTimer const* timer)
{
    return timer != nullptr && timer->m_Valid;
}

// For a repeating timer this is the next date, already advanced when read inside its callout.
double GetTimerFireDate(RunLoopTimer const* timer)
{
    return timer == nullptr ? 0.0 : static_cast<double>(timer->m_FireTime) / static_cast<double>(kNanosecondsPerSecond);
}

// The result is a bare handle that RemoveSource makes invalid. The descriptor stays the caller's
// to close.
RunLoopSource* AddDescriptorSource(RunLoop* loop, int descriptor, SourceHandler handler, void* info, RunLoopModes modes)
{
    if (loop == nullptr || descriptor < 0 || handler == nullptr)
        return nullptr;
    auto source = std::make_shared<RunLoopSource>();
    source->m_Descriptor = descriptor;
    source->m_Handler = handler;
    source->m_Info = info;
    source->m_Modes = modes;
    loop->m_Sources.push_back(source);
    return source.get();
}

// Matches by address, so an unknown or null source removes nothing.
void RemoveSource(RunLoop* loop, RunLoopSource* source)
{
    if (loop == nullptr)
        return;
    auto& sources = loop->m_Sources;
    sources.erase(
        std::remove_if(sources.begin(), sources.end(), [source](auto const& held) { return held.get() == source; }),
        sources.end());
}

// The loop owns the observer; the returned handle is good until RemoveObserver, or the end of the
// loop.
RunLoopObserver* AddObserver(RunLoop* loop, SourceHandler callout, void* info, RunLoopModes modes)
{
    if (loop == nullptr || callout == nullptr)
        return nullptr;
    auto observer = std::make_shared<RunLoopObserver>();
    observer->m_Callout = callout;
    observer->m_Info = info;
    observer->m_Modes = modes;
    loop->m_Observers.push_back(observer);
    return observer.get();
}

void RemoveObserver(RunLoop* loop, RunLoopObserver* observer)
{
    if (loop == nullptr)
        return;
    auto& observers = loop->m_Observers;
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [observer](auto const& held) { return held.get() == observer; }),
                    observers.end());
}
}

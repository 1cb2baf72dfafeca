#pragma once

#include <cstdint>
#include <functional>

// CoreFoundation's run loop, one per thread: timers, the perform queue, descriptor sources
// that the window-system layer adds, and observers that run at the end of each pass. A pass
// runs in its own autorelease pool. Passes may nest (a callout runs RunOnce or RunUntil
// again): the inner pass runs what is ready and returns, and no timer, source or observer
// runs twice at once. Timers, sources and observers are added, removed and run on the run
// loop's own thread; only performs (Foundation.h) cross threads.
namespace Platform::Cocoa
{
// CFRunLoopRef: made on a thread's first use, kept in the image's thread table until the
// image unloads, ended (its queued performs dropped) when its thread ends.
struct RunLoop;
// CFRunLoopTimerRef: counted references; the creator holds one, a run loop one more.
struct RunLoopTimer;
struct RunLoopSource;
struct RunLoopObserver;

// Run-loop modes, as a set: a timer, source or observer belongs to some; a pass runs in one.
using RunLoopModes = unsigned;
inline constexpr RunLoopModes kCFRunLoopDefaultMode = 1U << 0U;
inline constexpr RunLoopModes NSModalPanelRunLoopMode = 1U << 1U;
inline constexpr RunLoopModes NSEventTrackingRunLoopMode = 1U << 2U;
inline constexpr RunLoopModes kCFRunLoopCommonModes =
    kCFRunLoopDefaultMode | NSModalPanelRunLoopMode | NSEventTrackingRunLoopMode;

// Nanoseconds of a clock that never jumps with the wall clock.
using TickSource = std::uint64_t (*)();

// Replaces the clock that run loops and GetAbsoluteTime read (tests step a fake one); null
// restores the monotonic clock.
// Thread: any, while no run loop of the image is running.
void SetTickSource(TickSource source);

// CFAbsoluteTimeGetCurrent: seconds on the tick source's clock. Its origin is arbitrary; only
// differences and timer fire dates mean anything, and a wall-clock change moves nothing.
// Thread: any.
double GetAbsoluteTime();

// The calling thread's run loop, made on first use; null only when the image's runtime is
// gone.
// Thread: any.
RunLoop* GetCurrentRunLoop();

// One pass of the calling thread's run loop in one mode, never blocking: ready sources, due
// timers of the mode, the performs queued before the pass began, then observers.
// Thread: the run loop's own.
void RunOnce(RunLoopModes mode);

// Passes in the mode until stop answers true (asked before each pass and after it); between
// passes the thread waits for a source, a perform or the mode's next due timer.
// Thread: the run loop's own.
void RunUntil(RunLoopModes mode, std::function<bool()> const& stop);

using TimerCallout = void (*)(RunLoopTimer* timer, void* info);

// CFRunLoopTimerCreate: first fire date in GetAbsoluteTime's seconds; an interval above 0
// repeats on the fire date's schedule (a late pass fires once and skips the missed fires), an
// interval of 0 or below fires once and invalidates the timer. info is neither retained nor
// released. The caller holds one reference.
// Thread: any.
RunLoopTimer* CreateTimer(double fireDate, double interval, TimerCallout callout, void* info);
// CFRelease of a timer: the last reference frees it.
// Thread: the run loop's own while the timer is in a run loop, else any.
void ReleaseTimer(RunLoopTimer* timer);
// CFRunLoopAddTimer: a timer belongs to one run loop; adding it in more modes keeps it one
// timer that fires once per due time. False for an invalidated timer or another run loop's.
// Thread: the run loop's own.
bool AddTimer(RunLoop* loop, RunLoopTimer* timer, RunLoopModes modes);
// CFRunLoopRemoveTimer: out of the modes; out of the run loop (and its reference released)
// once in none. A callout may remove its own timer; no later call follows.
// Thread: the run loop's own.
void RemoveTimer(RunLoop* loop, RunLoopTimer* timer, RunLoopModes modes);
// Thread: the run loop's own.
bool IsTimerValid(RunLoopTimer const* timer);
// Thread: the run loop's own.
double GetTimerFireDate(RunLoopTimer const* timer);

using SourceHandler = void (*)(void* info);

// A window-system source: the handler runs in a pass of one of the modes when the descriptor
// is readable, and waits wake for it. The run loop owns the source until RemoveSource.
// Thread: the run loop's own.
RunLoopSource* AddDescriptorSource(RunLoop* loop, int descriptor, SourceHandler handler, void* info,
                                   RunLoopModes modes);
// Thread: the run loop's own; a handler may remove its own source.
void RemoveSource(RunLoop* loop, RunLoopSource* source);

// An observer runs at the end of each pass of its modes (the display pass is one).
// Thread: the run loop's own.
RunLoopObserver* AddObserver(RunLoop* loop, SourceHandler callout, void* info, RunLoopModes modes);
// Thread: the run loop's own; a callout may remove its own observer.
void RemoveObserver(RunLoop* loop, RunLoopObserver* observer);
}

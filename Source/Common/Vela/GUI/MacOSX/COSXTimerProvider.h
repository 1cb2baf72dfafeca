#pragma once

#include "Vela/System/ITimerProvider.h"

#include <atomic>
#include <unordered_map>

namespace Platform::Cocoa
{
struct RunLoop;
struct RunLoopTimer;
}

namespace Vela::GUI
{
// The timers of a native window or widget: one repeating run-loop timer per command, in the
// default, modal-panel and event-tracking modes, so that they go on firing in modal windows,
// alerts and mouse tracking. Its owner binds it to the run loop of the thread that made the
// native object. Unlike the interface's general rule it is bound to that thread, and a period
// of 0 or below fires once.
// Thread: GUI (the bound run loop's thread), or any thread while it holds the image's GUI lock
// (Platform/Cocoa/GUILock.h), under which the run loop's thread runs no pass: a host may close an
// effect, whose views go with their timers, on another thread than its editor's. Debug builds
// report a call on another thread without the lock once and go on.
class COSXTimerProvider : public Vela::System::ITimerProvider
{
public:
    // A null run loop leaves the timers unstarted until SetRunLoop.
    explicit COSXTimerProvider(Platform::Cocoa::RunLoop* runLoop = nullptr);
    // Stops every timer; the commands live on, as they belong to who registered them.
    // Thread: the bound run loop's or the GUI lock's holder while timers remain, else any.
    ~COSXTimerProvider() override;

    // Registers the command, replacing its earlier timer; the first call comes one period from
    // now. A null command is ignored.
    void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) override;
    // Stops the command's timer at once, also from its own Execute; with deleteCommand the
    // command is deleted, whether or not it had a timer.
    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override;

    // Moves every timer, fire dates and periods kept, to another run loop (null stops them).
    // Thread: the new run loop's (the bound one's when unbinding). A move from another
    // thread's run loop happens while that thread runs no pass: it has ended, or it waits
    // for the move.
    void SetRunLoop(Platform::Cocoa::RunLoop* runLoop);
    // Stops the timers until the next SetRunLoop when the provider is bound to the calling
    // thread's run loop; nothing on another thread. The owner's native object went: the next
    // one may be made on another thread.
    // Thread: any.
    void UnbindFromCurrentThread();

    COSXTimerProvider(COSXTimerProvider const&) = delete;
    COSXTimerProvider& operator=(COSXTimerProvider const&) = delete;

private:
    void CheckThread() const;

    Platform::Cocoa::RunLoop* m_RunLoop;
    mutable std::atomic<bool> m_BreachReported{false};
    std::unordered_map<Vela::Core::ICommand*, Platform::Cocoa::RunLoopTimer*> m_Timers;
};
}

#pragma once

#include "Platform/Locks/CMutex.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Types.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// What RunLoop.cpp and Foundation.cpp share of a run loop: the types behind the handles.
namespace Platform::Cocoa
{
// A call queued by PerformSelectorOnThread. A waiting caller keeps its own reference and
// sleeps until m_Done; m_Ran tells it whether the call ran or was dropped.
struct Perform
{
    Platform::ObjC::Object* m_Receiver = nullptr;
    Platform::ObjC::Selector m_Selector = nullptr;
    Platform::ObjC::Object* m_Argument = nullptr;
    std::uint64_t m_Sequence = 0;
    bool m_Done = false;
    bool m_Ran = false;
};

struct RunLoopTimer
{
    int m_References = 1;
    std::int64_t m_FireTime = 0; // nanoseconds on the tick source's clock
    std::int64_t m_Interval = 0; // nanoseconds; 0 or below fires once
    TimerCallout m_Callout = nullptr;
    void* m_Info = nullptr;
    RunLoop* m_Loop = nullptr;
    RunLoopModes m_Modes = 0;
    bool m_Valid = true;
    bool m_Firing = false;
};

struct RunLoopSource
{
    int m_Descriptor = -1;
    SourceHandler m_Handler = nullptr;
    void* m_Info = nullptr;
    RunLoopModes m_Modes = 0;
    bool m_Running = false;
};

struct RunLoopObserver
{
    SourceHandler m_Callout = nullptr;
    void* m_Info = nullptr;
    RunLoopModes m_Modes = 0;
    bool m_Running = false;
};

struct RunLoop
{
    RunLoop();
    ~RunLoop();
    RunLoop(RunLoop const&) = delete;
    RunLoop& operator=(RunLoop const&) = delete;

    // Queues a call unless the run loop has ended, and wakes a waiting pass.
    // Thread: any. Takes the queue lock.
    std::shared_ptr<Perform> Queue(Platform::ObjC::Object* receiver, Platform::ObjC::Selector selector,
                                   Platform::ObjC::Object* argument);
    // Waits until the call ran (true) or was dropped as the run loop ended (false).
    // Thread: any. Takes the queue lock and holds it while it waits.
    bool WaitUntilDone(Perform const& perform);
    // Drops the queued calls to the receiver, releasing them, and wakes their waiting callers.
    // Thread: any. Takes the queue lock.
    void Cancel(Platform::ObjC::Object* receiver);
    // Drops the queued calls and wakes every caller waiting for one; later calls queue nothing.
    // Thread: the run loop's own, as it ends. Takes the queue lock.
    void End();
    // Runs the calls queued before sequence, first in first out.
    // Thread: the run loop's own. Takes the queue lock between calls.
    void RunPerforms(std::uint64_t sequence);
    // Thread: the run loop's own. Takes the queue lock.
    std::uint64_t GetNextSequence();

    int m_WakeDescriptor = -1; // an eventfd; -1 when none could be made (waits then time out)
    Platform::Locks::CMutex m_QueueLock{Platform::Locks::ELock::PlatformTables};
    std::condition_variable_any m_PerformDone;
    std::deque<std::shared_ptr<Perform>> m_Performs;
    std::uint64_t m_NextSequence = 0;
    bool m_Ended = false;

    // The run loop's own thread only.
    std::vector<RunLoopTimer*> m_Timers; // one reference each
    std::vector<std::shared_ptr<RunLoopSource>> m_Sources;
    std::vector<std::shared_ptr<RunLoopObserver>> m_Observers;
};

// Sends the message, with the argument unless it is nil.
void SendWithArgument(Platform::ObjC::Object* receiver, Platform::ObjC::Selector selector,
                      Platform::ObjC::Object* argument);
}

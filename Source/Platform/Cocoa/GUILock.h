#pragma once

#include <chrono>

// The image's GUI lock: whichever thread runs this image's GUI code (views, windows, timers,
// run-loop passes, the window system, the pictures they share) holds it, so that a host that
// closes effects on its own threads releases their views while the GUI thread is outside the
// image, and never under one of its passes. One per image, recursive, fair: threads that wait
// get it in the order they asked, before a thread that let it go and asks again (a GUI thread
// that idles without a pause leaves a closing thread its turn). The GUI thread's idle passes,
// the editor's calls, a measure on a loader thread and an effect's close (its editor's views,
// then the engine's GUI) take it. A modal loop inside a host's call keeps it between its passes.
// No thread calls the plug-in's host while it holds the lock: its row of the lock table holds host
// calls, and the plug-in's calls to the host made under it wait for the end of the outermost hold
// (Platform::Locks::HoldsHostCalls). Its rank among the
// plug-in's locks (the first) and the rules of GUI work asked from a host thread: Source/LOCKS.md.
namespace Platform::Cocoa
{
// Holds the GUI lock for its scope, when it got it.
// Thread: any.
class CGUILock
{
public:
    // What a wait without bound is for.
    enum class EWait
    {
        // GUI code to run.
        kRun,
        // An effect's views and GUI to release: IsReleaseWaiting tells the holder meanwhile.
        kRelease
    };

    // Waits as long as it takes.
    explicit CGUILock(EWait wait = EWait::kRun);
    // Waits at most that long; a wait of 0 tries once, and gets nothing while another thread
    // waits for the lock.
    explicit CGUILock(std::chrono::milliseconds wait);
    ~CGUILock();
    CGUILock(CGUILock const&) = delete;
    CGUILock& operator=(CGUILock const&) = delete;

    bool IsHeld() const { return m_Held; }

    // Whether the calling thread holds the lock. No lock, no allocation: the audio thread
    // asks too.
    static bool IsHeldByCurrentThread();
    // Whether a thread waits for the lock to release an effect's views (EWait::kRelease). No
    // lock, no allocation: the holder asks between the steps of a long work.
    static bool IsReleaseWaiting();

private:
    bool m_Held = false;
    // The hold that took the lock for the thread, as opposed to a nested one.
    bool m_Outermost = false;
};
}

#pragma once

#include <chrono>

// The image's GUI lock: whichever thread runs this image's GUI code (views, windows, timers,
// run-loop passes, the window system, the pictures they share) holds it, so that a host that
// closes effects on its own threads releases their views while the GUI thread is outside the
// image, and never under one of its passes. One per image, recursive, fair: threads that wait
// get it in the order they asked, before a thread that let it go and asks again (a GUI thread
// that idles without a pause leaves a closing thread its turn). The GUI thread's idle passes,
// the editor's calls, a measure on a loader thread and an effect's close (its editor's views,
// then the engine's GUI) take it first, before any other lock. A modal loop inside a host's
// call keeps it between its passes.
namespace Platform::Cocoa
{
// Holds the GUI lock for its scope, when it got it.
// Thread: any.
class CGUILock
{
public:
    // Waits as long as it takes.
    CGUILock();
    // Waits at most that long; a wait of 0 tries once, and gets nothing while another thread
    // waits for the lock.
    explicit CGUILock(std::chrono::milliseconds wait);
    ~CGUILock();
    CGUILock(CGUILock const&) = delete;
    CGUILock& operator=(CGUILock const&) = delete;

    bool IsHeld() const { return m_Held; }

private:
    bool m_Held = false;
};
}

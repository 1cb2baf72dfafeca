#pragma once

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Vela::Testing
{
// A thread that waits in its run loop, in a mode that runs no performs, until a call aimed at
// it wakes it, and then ends: its run loop drops that call. The constructor returns once the
// thread waits, so that the wake of any later call ends the wait.
class CEndingRunLoopThread
{
public:
    // A mode of the stand-in that runs no performs: a wait in it ends at a post's wake.
    static constexpr Platform::Cocoa::RunLoopModes kNoPerformMode = 1U << 3U;

    CEndingRunLoopThread()
        : m_Thread([this] { Run(); })
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Changed.wait(lock, [this] { return m_Waiting; });
    }

    ~CEndingRunLoopThread() { Join(); }

    CEndingRunLoopThread(CEndingRunLoopThread const&) = delete;
    CEndingRunLoopThread& operator=(CEndingRunLoopThread const&) = delete;

    Platform::ObjC::Object* GetIdentity() const { return m_Identity; }

    void Join()
    {
        if (m_Thread.joinable())
            m_Thread.join();
    }

private:
    void Run()
    {
        m_Identity = Platform::Cocoa::GetCurrentThread();
        int asks = 0;
        // Asked before and after the first pass, which reads the wakes so far; the third ask
        // follows the wait, which only a call ends.
        Platform::Cocoa::RunUntil(kNoPerformMode,
                                  [this, &asks]
                                  {
                                      if (++asks == 2)
                                      {
                                          std::lock_guard<std::mutex> const lock(m_Lock);
                                          m_Waiting = true;
                                          m_Changed.notify_all();
                                      }
                                      return asks == 3;
                                  });
    }

    std::mutex m_Lock;
    std::condition_variable m_Changed;
    bool m_Waiting = false;
    Platform::ObjC::Object* m_Identity = nullptr;
    std::thread m_Thread;
};
}

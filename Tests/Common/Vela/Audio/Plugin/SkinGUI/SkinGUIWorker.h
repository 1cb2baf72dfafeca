#pragma once

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace Vela::Audio::Plugin::Testing
{
// Runs the body on a thread of its own, as a host's thread calls the plug-in, and waits for it
// up to the limit; false when it had not returned by then (it is joined later, by Join).
class CWorker
{
public:
    bool Run(std::function<void()> body)
    {
        std::packaged_task<void()> task(std::move(body));
        std::future<void> done = task.get_future();
        m_Thread = std::thread(std::move(task));
        return done.wait_for(Vela::Testing::kThreadWaitLimit) == std::future_status::ready;
    }
    // Run for a body that waits for the GUI thread (a disconnection while a skin shows leaves
    // the skin's end to it), called on that thread: its passes run while the body has not
    // returned, up to the limit.
    bool RunWithPasses(std::function<void()> body)
    {
        std::packaged_task<void()> task(std::move(body));
        std::future<void> done = task.get_future();
        m_Thread = std::thread(std::move(task));
        auto const limit = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
        while (done.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        }
        return true;
    }
    void Join()
    {
        if (m_Thread.joinable())
            m_Thread.join();
    }
    ~CWorker() { Join(); }

private:
    std::thread m_Thread;
};

// A state load, as a host restoring a session makes it: the skin model suspended, then resumed.
inline void LoadState(CAudioPluginSkinGUI& gui)
{
    gui.BeginStateLoad();
    gui.EndStateLoad();
}

// The box's step in which the worker loads a state into the GUI, as a host's thread does while
// the box shows; returned says whether the load came back within the limit.
inline Platform::Cocoa::AlertScriptEntry LoadStateFromWorkerInBox(CWorker& worker, CAudioPluginSkinGUI& gui,
                                                                  bool& returned)
{
    return Platform::Cocoa::ActInAlert(
        [&worker, &gui, &returned](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::AlertContent const&)
        { returned = worker.Run([&gui] { LoadState(gui); }); });
}
}

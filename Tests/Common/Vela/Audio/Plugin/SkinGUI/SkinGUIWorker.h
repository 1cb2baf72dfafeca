#pragma once

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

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

#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/System/IThreadInvoker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Vela::Testing
{
// Every wait on another thread ends after this long, so a broken test fails instead of hanging.
inline constexpr std::chrono::seconds kThreadWaitLimit{10};

// Work handed to another thread as a command.
class CFunctionCommand : public Vela::Core::ICommand
{
public:
    explicit CFunctionCommand(std::function<void()> body)
        : m_Body(std::move(body))
    {
    }
    void Execute() override { m_Body(); }

private:
    std::function<void()> m_Body;
};

// Runs a command the way an invoker runs one on its thread: at once, then deleted when the
// invoker was handed its ownership. True, as an invoke that ran.
inline bool RunCommand(Vela::Core::ICommand* command, bool deleteAfter)
{
    command->Execute();
    if (deleteAfter)
        delete command;
    return true;
}

// Runs the function on the invoker's thread and returns once it has run.
inline void RunOn(Vela::System::IThreadInvoker& invoker, std::function<void()> body)
{
    invoker.Invoke(new CFunctionCommand(std::move(body)), true);
}

// Returns once the invoker's thread has run every command posted to it before the call;
// false when that takes longer than the wait limit.
inline bool DrainPosts(Vela::System::IThreadInvoker& invoker)
{
    auto const done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    invoker.Post(new CFunctionCommand([done] { done->set_value(); }), true);
    return finished.wait_for(kThreadWaitLimit) == std::future_status::ready;
}

// Holds the invoker's thread in a posted command from construction until Open (or the wait
// limit), so that later posts queue up behind it. While it is closed, nothing may Invoke on
// that invoker.
class CInvokerGate
{
public:
    explicit CInvokerGate(Vela::System::IThreadInvoker& invoker)
        : m_State(std::make_shared<CState>())
    {
        std::shared_ptr<CState> const state = m_State;
        invoker.Post(new CFunctionCommand(
                         [state]
                         {
                             std::unique_lock<std::mutex> lock(state->mutex);
                             state->held = true;
                             state->changed.notify_all();
                             state->changed.wait_for(lock, kThreadWaitLimit, [&] { return state->open; });
                         }),
                     true);
        std::unique_lock<std::mutex> lock(m_State->mutex);
        m_State->changed.wait_for(lock, kThreadWaitLimit, [&] { return m_State->held; });
    }
    ~CInvokerGate() { Open(); }

    void Open()
    {
        std::lock_guard<std::mutex> const lock(m_State->mutex);
        m_State->open = true;
        m_State->changed.notify_all();
    }

    CInvokerGate(CInvokerGate const&) = delete;
    CInvokerGate& operator=(CInvokerGate const&) = delete;

private:
    struct CState
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        bool open = false;
    };
    std::shared_ptr<CState> m_State;
};

// Runs every command at once on the calling thread, posted or not: for objects that want an
// invoker where the test's own thread is the one to run on.
class CImmediateInvoker : public Vela::System::IThreadInvoker
{
public:
    bool Invoke(Vela::Core::ICommand* command, bool deleteAfter) override { return RunCommand(command, deleteAfter); }
    bool Post(Vela::Core::ICommand* command, bool deleteAfter) override { return Invoke(command, deleteAfter); }
};

// Passes everything on to another invoker and counts the posts.
class CCountingInvoker : public Vela::System::IThreadInvoker
{
public:
    explicit CCountingInvoker(Vela::System::IThreadInvoker& target)
        : m_Target(target)
    {
    }
    bool Invoke(Vela::Core::ICommand* command, bool deleteAfter) override
    {
        return m_Target.Invoke(command, deleteAfter);
    }
    bool Post(Vela::Core::ICommand* command, bool deleteAfter) override
    {
        ++m_Posts;
        return m_Target.Post(command, deleteAfter);
    }
    // The posts so far, starting again from zero.
    int TakePosts() { return m_Posts.exchange(0); }

private:
    Vela::System::IThreadInvoker& m_Target;
    std::atomic<int> m_Posts{0};
};

// Keeps posted commands until the test runs them with Pump, on the test's own thread; Invoke
// runs at once. Detach makes it behave as an invoker without a thread: posts are refused and
// owned commands deleted unrun. Pending owned commands it never ran are deleted with it.
class CQueuedInvoker : public Vela::System::IThreadInvoker
{
public:
    ~CQueuedInvoker() override { Drop(); }

    bool Invoke(Vela::Core::ICommand* command, bool deleteAfter) override { return RunCommand(command, deleteAfter); }
    bool Post(Vela::Core::ICommand* command, bool deleteAfter) override
    {
        if (m_Detached)
        {
            if (deleteAfter)
                delete command;
            return false;
        }
        m_Pending.emplace_back(command, deleteAfter);
        return true;
    }
    // Runs what was posted before the call, in order; posts made meanwhile wait for the next.
    // Answers how many ran.
    int Pump()
    {
        std::vector<std::pair<Vela::Core::ICommand*, bool>> const due = std::exchange(m_Pending, {});
        for (auto const& [command, deleteAfter] : due)
            RunCommand(command, deleteAfter);
        return static_cast<int>(due.size());
    }
    int GetPendingCount() const { return static_cast<int>(m_Pending.size()); }
    void Detach()
    {
        m_Detached = true;
        Drop();
    }

private:
    void Drop()
    {
        for (auto const& [command, deleteAfter] : std::exchange(m_Pending, {}))
            if (deleteAfter)
                delete command;
    }

    std::vector<std::pair<Vela::Core::ICommand*, bool>> m_Pending;
    bool m_Detached = false;
};
}

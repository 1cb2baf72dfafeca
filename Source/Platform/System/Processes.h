#pragma once

#include <atomic>
#include <memory>

namespace Platform::System
{
// What became of a program that SpawnDetached started, as the thread that collects it saw it;
// read without waiting, for instance once per pass of a GUI timer.
// Thread: any; no lock.
class CProgramExit
{
public:
    enum class EState
    {
        kRunning,
        // Exited with status 0.
        kSucceeded,
        // Exited with another status, or was ended by a signal.
        kFailed,
    };

    EState GetState() const { return m_State.load(); }
    // Thread: the collecting thread, once.
    void SetState(EState state) { m_State.store(state); }

private:
    std::atomic<EState> m_State{EState::kRunning};
};

// Starts the program, looked for on PATH, with the one argument, without a shell and without
// waiting for it; its exit is collected by a thread of this module, so that no finished child
// stays behind, and told through the answer. Every such thread is joined before the module
// unloads, which waits for the children still running then. Null when the program could not
// be started (not on PATH, not executable).
// Thread: any; takes the reaper's lock.
std::shared_ptr<CProgramExit const> SpawnDetached(char const* program, char const* argument);
}

#include "Platform/System/Processes.h"

#include "Platform/Locks/CMutex.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Platform::System
{
namespace
{
// The threads that wait for spawned children. Static, so its destructor joins them when the
// module unloads: no code of this module may run after that.
class CReaper
{
public:
    ~CReaper()
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
        for (std::unique_ptr<CWaiter>& waiter : m_Waiters)
            waiter->thread.join();
    }

    void Watch(pid_t child, std::shared_ptr<CProgramExit> exit)
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
        JoinFinished();
        auto waiter = std::make_unique<CWaiter>();
        CWaiter* const raw = waiter.get();
        raw->thread = std::thread(
            [raw, child, exit = std::move(exit)]
            {
                int status = 0;
                pid_t collected = -1;
                do
                    collected = waitpid(child, &status, 0);
                while (collected == -1 && errno == EINTR);
                bool const succeeded = collected == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
                exit->SetState(succeeded ? CProgramExit::EState::kSucceeded : CProgramExit::EState::kFailed);
                raw->done = true;
            });
        m_Waiters.push_back(std::move(waiter));
    }

private:
    struct CWaiter
    {
        std::thread thread;
        std::atomic<bool> done{false};
    };

    // Keeps the list as long as the children still running.
    void JoinFinished()
    {
        for (auto it = m_Waiters.begin(); it != m_Waiters.end();)
        {
            if ((*it)->done)
            {
                (*it)->thread.join();
                it = m_Waiters.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

    Platform::Locks::CMutex m_Lock{Platform::Locks::ELock::ProcessTables};
    std::vector<std::unique_ptr<CWaiter>> m_Waiters;
};

CReaper s_Reaper;
}

std::shared_ptr<CProgramExit const> SpawnDetached(char const* program, char const* argument)
{
    if (program == nullptr || argument == nullptr)
        return nullptr;
    // posix_spawnp takes non-const arguments for historical reasons; it does not change them.
    std::string programText(program);
    std::string argumentText(argument);
    char* arguments[] = {programText.data(), argumentText.data(), nullptr};
    // The child starts with no signal blocked, whatever the calling thread blocks.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return nullptr;
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    int const result = posix_spawnp(&child, program, nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    // The C library reports a program that is not on PATH, or cannot be run, here.
    if (result != 0)
        return nullptr;
    auto exit = std::make_shared<CProgramExit>();
    s_Reaper.Watch(child, exit);
    return exit;
}
}

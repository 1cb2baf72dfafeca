#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace Vela::Testing
{
// The threads of this process, as the kernel lists them.
inline std::ptrdiff_t CountThreads()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
}

// True once the process has that many threads again: a joined thread may still be listed for
// a moment after its join. Gives up after a minute, far beyond any busy machine's moment.
inline bool ThreadCountReturnsTo(std::ptrdiff_t count)
{
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (CountThreads() != count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return CountThreads() == count;
}

// Whether the kernel shows the thread (its gettid) asleep in a wait now.
inline bool IsAsleep(pid_t thread)
{
    std::string stat;
    std::getline(std::ifstream("/proc/self/task/" + std::to_string(thread) + "/stat"), stat);
    // The state follows the command name, which is in parentheses.
    std::size_t const name = stat.rfind(')');
    return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'S';
}

// True once the kernel shows the thread (its gettid) asleep in a wait, where another thread's
// call brings it: a test then acts while that call waits rather than after a guessed time.
// Gives up after a minute.
inline bool ThreadFallsAsleep(pid_t thread)
{
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!IsAsleep(thread))
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
}

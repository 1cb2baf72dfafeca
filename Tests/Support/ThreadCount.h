#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <thread>

namespace Vela::Testing
{
// The threads of this process, as the kernel lists them.
inline std::ptrdiff_t CountThreads()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
}

// True once the process has that many threads again: a joined thread may still be listed for
// a moment after its join. Gives up after two seconds.
inline bool ThreadCountReturnsTo(std::ptrdiff_t count)
{
    for (int i = 0; i < 200 && CountThreads() != count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return CountThreads() == count;
}
}

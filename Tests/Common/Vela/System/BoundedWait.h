#pragma once

#include <chrono>
#include <thread>

// Polls until the condition holds or the limit has passed; true when it holds. Threaded tests
// wait this way for what another thread does, so a fault fails the test instead of hanging it.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::milliseconds(5000))
{
    auto const deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

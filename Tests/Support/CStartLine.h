#pragma once

#include "Support/ThreadInvokerProbes.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Vela::Testing
{
// Sends a fixed number of threads off at the same moment: each arrives and spins until the
// last has arrived, so that their next calls meet as closely as the machine allows.
// Thread: any; each of the threads arrives once.
class CStartLine
{
public:
    explicit CStartLine(int threads)
        : m_Threads(threads)
    {
    }

    // False when the others did not all arrive within the wait limit.
    bool ArriveAndWait()
    {
        m_Arrived.fetch_add(1);
        auto const end = std::chrono::steady_clock::now() + kThreadWaitLimit;
        while (m_Arrived.load() < m_Threads)
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    CStartLine(CStartLine const&) = delete;
    CStartLine& operator=(CStartLine const&) = delete;

private:
    int const m_Threads;
    std::atomic<int> m_Arrived{0};
};
}

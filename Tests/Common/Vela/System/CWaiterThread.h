#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// Runs one blocking call on a thread of its own and tells whether it has returned.
class CWaiterThread
{
public:
    explicit CWaiterThread(std::function<bool()> call)
        : m_Thread(
              [this, call]
              {
                  m_Result = call();
                  m_Done.store(true);
              })
    {
    }

    ~CWaiterThread()
    {
        if (m_Thread.joinable())
            m_Thread.join();
    }

    // Gives a wrongly released call a moment to return. A true answer cannot prove that
    // the call would block for ever, but a false one always shows a fault.
    bool StillBlocked()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return !m_Done.load();
    }

    // Waits for the call to return and gives its result.
    bool Join()
    {
        m_Thread.join();
        return m_Result;
    }

private:
    std::atomic<bool> m_Done{false};
    bool m_Result = false;
    std::thread m_Thread;
};

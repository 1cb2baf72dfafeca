#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace VelaExt::VSTPlugin::Testing
{
// A host's plug-in list lock, recursive as a host's callback on the holding thread finds it,
// and whose wait in the callback gives up after a bound, so that a test ends when a deadlock
// returns. Built on a condition variable, whose waits the sanitizers follow; lock and unlock
// for std::lock_guard.
class CHostLock
{
public:
    void lock()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Free.wait(lock, [this] { return m_Holder == std::thread::id(); });
        m_Holder = std::this_thread::get_id();
    }
    void unlock()
    {
        {
            std::lock_guard<std::mutex> const lock(m_Mutex);
            m_Holder = std::thread::id();
        }
        m_Free.notify_all();
    }
    // Takes and lets go of the lock, as a callback that looks up a record does; false when the
    // wait ran out.
    bool Pass(std::chrono::seconds bound)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        auto const self = std::this_thread::get_id();
        return m_Free.wait_for(lock, bound, [this, self] { return m_Holder == std::thread::id() || m_Holder == self; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Free;
    std::thread::id m_Holder;
};
}

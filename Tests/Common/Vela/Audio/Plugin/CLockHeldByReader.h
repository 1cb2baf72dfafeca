#pragma once

#include "Vela/Core/ILock.h"

#include <future>
#include <thread>

namespace Vela::Testing
{
// A reader on a thread of its own that holds the lock, as while it copies a value, from its
// construction (which returns once the lock is held) until Release or its end.
class CLockHeldByReader
{
public:
    explicit CLockHeldByReader(Vela::Core::ILock& lock)
        : m_Reader(
              [this, &lock, release = m_Release.get_future()]
              {
                  lock.Lock();
                  m_Held.set_value();
                  release.wait();
                  lock.Unlock();
              })
    {
        m_WhenHeld.wait();
    }
    ~CLockHeldByReader() { Release(); }
    CLockHeldByReader(CLockHeldByReader const&) = delete;
    CLockHeldByReader& operator=(CLockHeldByReader const&) = delete;

    // Returns once the reader has let the lock go.
    void Release()
    {
        if (!m_Reader.joinable())
            return;
        m_Release.set_value();
        m_Reader.join();
    }

private:
    std::promise<void> m_Held;
    std::future<void> m_WhenHeld = m_Held.get_future();
    std::promise<void> m_Release;
    std::thread m_Reader;
};
}

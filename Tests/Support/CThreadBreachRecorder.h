#pragma once

#include "Vela/System/ThreadChecks.h"

#include <atomic>
#include <mutex>
#include <string>

namespace Vela::Testing
{
// Collects the broken thread rules reported while it lives instead of printing them, and
// puts the previous handler back at its end. One recorder at a time: the handler is global.
class CThreadBreachRecorder
{
public:
    CThreadBreachRecorder()
    {
        s_Count.store(0);
        m_Previous = Vela::System::SetThreadBreachHandler(&Record);
    }
    ~CThreadBreachRecorder() { Vela::System::SetThreadBreachHandler(m_Previous); }
    CThreadBreachRecorder(CThreadBreachRecorder const&) = delete;
    CThreadBreachRecorder& operator=(CThreadBreachRecorder const&) = delete;

    int GetCount() const { return s_Count.load(); }
    std::string GetLast() const
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        return s_Last;
    }

private:
    static void Record(char const* text)
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Last = text;
        s_Count.fetch_add(1);
    }

    inline static std::atomic<int> s_Count{0};
    inline static std::mutex s_Mutex;
    inline static std::string s_Last;
    Vela::System::ThreadBreachHandler m_Previous = nullptr;
};
}

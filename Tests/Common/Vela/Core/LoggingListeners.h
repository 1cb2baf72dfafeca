#pragma once

#include <functional>
#include <string>

// What the event providers' tests share: named listeners that write their calls into one log
// and may change the provider from inside a call.
namespace Vela::Testing
{
// A named listener's call: its entry into the shared log, then its action, run once so that
// nested notifications do not recurse without end.
class CListenerLog
{
public:
    CListenerLog(char const* name, std::string& log)
        : m_Name(name)
        , m_Log(log)
    {
    }

    void Record(std::string const& detail)
    {
        m_Log += m_Name + detail;
        if (action)
        {
            std::function<void()> const once = action;
            action = nullptr;
            once();
        }
    }

    std::function<void()> action;

private:
    std::string m_Name;
    std::string& m_Log;
};

// Listeners A, B and C subscribed in that order, and D ready to be added.
template <class Listener, class Provider>
struct TThreeListeners
{
    TThreeListeners()
    {
        for (Listener* listener : {&a, &b, &c})
            provider.AddListener(listener);
    }

    std::string log;
    Listener a{"A", log};
    Listener b{"B", log};
    Listener c{"C", log};
    Listener d{"D", log};
    Provider provider;
};
}

#pragma once

#include <gtest/gtest.h>

#include <cstddef>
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

// A change the listeners make to the list from inside a walk, and what that walk and the next
// one call.
template <class Listeners>
struct TWalkScenario
{
    char const* name;
    std::function<void(Listeners&)> arrange;
    char const* firstWalk;
    char const* secondWalk;
};

// Arranges each scenario on listeners of its own and checks its two walks; walk notifies once
// with the walk's number, 1 or 2, and answers what that walk logged.
template <class Listeners, std::size_t Count, class Walk>
void ExpectWalks(TWalkScenario<Listeners> const (&scenarios)[Count], Walk walk)
{
    for (TWalkScenario<Listeners> const& scenario : scenarios)
    {
        SCOPED_TRACE(scenario.name);
        Listeners listeners;
        scenario.arrange(listeners);
        EXPECT_EQ(scenario.firstWalk, walk(listeners, 1));
        EXPECT_EQ(scenario.secondWalk, walk(listeners, 2));
    }
}
}

#pragma once

#include "Vela/System/ITimerProvider.h"

#include <algorithm>
#include <vector>

// A timer provider that runs its commands only when the test ticks it, on the test's thread.
class CManualTimerProvider : public Vela::System::ITimerProvider
{
public:
    struct CTimer
    {
        int period;
        Vela::Core::ICommand* command;
    };

    void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) override
    {
        if (command != nullptr)
            m_Timers.push_back(CTimer{periodMilliseconds, command});
    }

    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override
    {
        m_Timers.erase(std::remove_if(m_Timers.begin(), m_Timers.end(),
                                      [command](CTimer const& timer) { return timer.command == command; }),
                       m_Timers.end());
        if (deleteCommand)
            delete command;
    }

    // Runs every registered command once.
    void Tick()
    {
        std::vector<CTimer> const timers = m_Timers;
        for (CTimer const& timer : timers)
            timer.command->Execute();
    }

    std::vector<CTimer> const& GetTimers() const { return m_Timers; }

private:
    std::vector<CTimer> m_Timers;
};

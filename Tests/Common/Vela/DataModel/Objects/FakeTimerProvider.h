#pragma once

#include "Vela/System/ITimerProvider.h"

#include <map>

namespace Vela::Testing
{
// A timer provider that keeps no time: the test ticks every registered command by hand, on
// its own thread, so timer behaviour is checked tick by tick.
class CFakeTimerProvider : public Vela::System::ITimerProvider
{
public:
    void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) override
    {
        periods[command] = periodMilliseconds;
    }

    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override
    {
        periods.erase(command);
        if (deleteCommand)
            delete command;
    }

    void Tick()
    {
        std::map<Vela::Core::ICommand*, int> const registered = periods;
        for (auto const& registration : registered)
            registration.first->Execute();
    }

    std::map<Vela::Core::ICommand*, int> periods;
};
}

#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/System/CPreciseCPUWatch.h"

#include <cstdint>

namespace Vela::Testing
{
// A clock that the test moves by hand, for the watches that time-driven objects copy: no test
// waits for real time.
class CFakeClock
{
public:
    CFakeClock() { s_Nanoseconds = 1000000000; }

    void Advance(int milliseconds) { s_Nanoseconds += static_cast<std::uint64_t>(milliseconds) * 1000000u; }

    // A watch over this clock, in nanoseconds.
    Vela::System::CPreciseCPUWatch Watch() const { return Vela::System::CPreciseCPUWatch(&Read, 1, 1); }

private:
    static std::uint64_t Read() { return s_Nanoseconds; }

    static inline std::uint64_t s_Nanoseconds = 0;
};

// Counts the notifications of one event while it lives.
class CEventCounter final : public Vela::Core::ICommand
{
public:
    explicit CEventCounter(Vela::Core::IEventProvider& provider)
        : m_Provider(provider)
    {
        m_Provider.AddCommand(this);
    }
    ~CEventCounter() override { m_Provider.RemoveCommand(this); }

    CEventCounter(CEventCounter const&) = delete;
    CEventCounter& operator=(CEventCounter const&) = delete;

    void Execute() override { ++count; }

    // The notifications since the last call.
    int Take()
    {
        int const taken = count;
        count = 0;
        return taken;
    }

    int count = 0;

private:
    Vela::Core::IEventProvider& m_Provider;
};
}

/*
 * Drives timer commands by hand, so a benchmark decides when they run: registered commands wait in
 * one list until Tick executes them in the order they were added.
 */
#pragma once

#include "Vela/System/ITimerProvider.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Runs every registered command at each Tick, on the calling thread.
class CManualTimer : public Vela::System::ITimerProvider
{
public:
    void AddTimer(int, Vela::Core::ICommand* command) override { m_Commands.push_back(command); }
    // Drops every entry of the command, even one added twice, before the optional delete, so no
    // dangling pointer stays listed.
    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override
    {
        m_Commands.erase(std::remove(m_Commands.begin(), m_Commands.end(), command), m_Commands.end());
        if (deleteCommand)
            delete command;
    }
    void Tick()
    {
        // Commands must not add or remove timers while they run: this loop walks the live list.
        for (Vela::Core::ICommand* command : m_Commands)
            command->Execute();
    }
    std::size_t GetCount() const { return m_Commands.size(); }

private:
    std::vector<Vela::Core::ICommand*> m_Commands;
};

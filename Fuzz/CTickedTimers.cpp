/*
 * Keeps commands in the order they were added, whatever their period, and runs them on demand.
 */
#include "CTickedTimers.h"

#include <algorithm>

namespace Fuzz
{
void CTickedTimers::AddTimer(int, Vela::Core::ICommand* command)
{
    if (command != nullptr)
        m_Commands.push_back(command);
}

void CTickedTimers::RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand)
{
    m_Commands.erase(std::remove(m_Commands.begin(), m_Commands.end(), command), m_Commands.end());
    if (deleteCommand)
        delete command;
}

void CTickedTimers::Tick()
{
    // A command may add or remove timers while it runs, so the loop walks a copy and checks the
    // live list before each call.
    std::vector<Vela::Core::ICommand*> const commands = m_Commands;
    for (Vela::Core::ICommand* const command : commands)
        if (std::find(m_Commands.begin(), m_Commands.end(), command) != m_Commands.end())
            command->Execute();
}
}

#pragma once

#include "Vela/Core/ICommand.h"

namespace Vela::Testing
{
// A command that counts its runs, for the tests of what runs a command (a listener, an
// action, a gesture's begin or end). One thread at a time.
class CCountingCommand : public Vela::Core::ICommand
{
public:
    void Execute() override { ++m_Runs; }
    int GetRuns() const { return m_Runs; }

private:
    int m_Runs = 0;
};
}

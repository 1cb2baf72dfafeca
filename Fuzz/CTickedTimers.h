#pragma once

#include "Vela/System/ITimerProvider.h"

#include <vector>

namespace Fuzz
{
// Timers that run only when the target ticks them, on its own thread: the model file target's
// stand-in for the plug-in model's thread, so that every input runs the same way.
// Thread: the targets' thread.
class CTickedTimers final : public Vela::System::ITimerProvider
{
public:
    void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) override;
    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override;
    // Runs every command registered when the tick starts once, but for those removed meanwhile.
    void Tick();

private:
    std::vector<Vela::Core::ICommand*> m_Commands;
};
}

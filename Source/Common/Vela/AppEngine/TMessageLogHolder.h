#pragma once

#include "Vela/Core/IMessageLog.h"

#include <utility>

namespace Vela::AppEngine
{
// Keeps the message log handed to an object of code-registered skin vocabulary (borrowed, null
// at first); the derived class does the interface's work and reports through GetMessageLog.
// Interface: declares virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog*).
// Thread: as Interface.
template <class Interface>
class TMessageLogHolder : public virtual Interface
{
public:
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override { return std::exchange(m_Log, log); }

protected:
    Core::IMessageLog* GetMessageLog() const { return m_Log; }

private:
    Core::IMessageLog* m_Log = nullptr;
};
}

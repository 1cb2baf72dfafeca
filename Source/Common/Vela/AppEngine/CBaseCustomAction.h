#pragma once

#include "Vela/AppEngine/ICustomAction.h"

namespace Vela::AppEngine
{
// Keeps the message log of a custom action (borrowed, null at first); the derived action
// links, unlinks and executes.
// Thread: as ICustomAction.
class CBaseCustomAction : public virtual ICustomAction
{
public:
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;

protected:
    Core::IMessageLog* GetMessageLog() const { return m_Log; }

private:
    Core::IMessageLog* m_Log = nullptr;
};
}

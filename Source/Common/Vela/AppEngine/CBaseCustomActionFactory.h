#pragma once

#include "Vela/AppEngine/ICustomActionFactory.h"

namespace Vela::AppEngine
{
// Keeps the message log of a custom action factory (borrowed, null at first); the derived
// factory creates the actions.
// Thread: as ICustomActionFactory.
class CBaseCustomActionFactory : public virtual ICustomActionFactory
{
public:
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;

protected:
    Core::IMessageLog* GetMessageLog() const { return m_Log; }

private:
    Core::IMessageLog* m_Log = nullptr;
};
}

/*
 * Swaps the action's message log and returns the previous one.
 */
#include "Vela/AppEngine/CBaseCustomAction.h"

#include <utility>

namespace Vela::AppEngine
{
Core::IMessageLog* CBaseCustomAction::SetMessageLog(Core::IMessageLog* log)
{
    return std::exchange(m_Log, log);
}
}

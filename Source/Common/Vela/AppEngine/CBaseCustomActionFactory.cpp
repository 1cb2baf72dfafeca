/*
 * Swaps the factory's message log and returns the previous one.
 */
#include "Vela/AppEngine/CBaseCustomActionFactory.h"

#include <utility>

namespace Vela::AppEngine
{
Core::IMessageLog* CBaseCustomActionFactory::SetMessageLog(Core::IMessageLog* log)
{
    return std::exchange(m_Log, log);
}
}

#pragma once

#include "Vela/AppEngine/ICustomActionFactory.h"
#include "Vela/AppEngine/TMessageLogHolder.h"

namespace Vela::AppEngine
{
// Keeps the message log of a custom action factory; the derived factory creates the actions.
using CBaseCustomActionFactory = TMessageLogHolder<ICustomActionFactory>;
}

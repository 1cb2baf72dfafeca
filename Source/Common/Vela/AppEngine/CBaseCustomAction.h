#pragma once

#include "Vela/AppEngine/ICustomAction.h"
#include "Vela/AppEngine/TMessageLogHolder.h"

namespace Vela::AppEngine
{
// Keeps the message log of a custom action; the derived action links, unlinks and executes.
using CBaseCustomAction = TMessageLogHolder<ICustomAction>;
}

#pragma once

#include "Vela/Core/TArgCommand.h"

namespace Vela::Core
{
// Runs a const member function of an object with the argument it is given.
template <class Target, class Argument>
using TConstArgCommand = TArgCommand<Target const, Argument>;
}

#pragma once

#include "Vela/Core/TSubscription.h"

namespace Vela::CoreUtilities
{
// The framework's historical name for a command subscription; owners usually hold it through a
// TDestroyAdapter so that it follows their lifetime.
using CCallbackHelper = Vela::Core::CSubscription;
}

#pragma once

#include "Vela/Core/IDisconnect.h"
#include "Vela/DataModel/Objects/IAction.h"

namespace Vela::DataModel::Objects
{
// An action that can let its command go before it dies.
class IConstActionWrapper : public virtual IAction, public virtual Core::IDisconnect
{
};
}

#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/IEnable.h"
#include "Vela/DataModel/Objects/IActionInfo.h"

namespace Vela::DataModel::Objects
{
// A named command of the model that the user triggers (an action button, a menu entry);
// its enabled state greys the widgets that show it. Executing a disabled action does nothing.
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
    virtual IConstActionInfo const& GetInfo() const = 0;
};

// An action whose enabled state can be set.
class IAction : public virtual IConstAction, public virtual Core::IEnable
{
};
}

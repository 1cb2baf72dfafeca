#pragma once

#include "Vela/AppEngine/ICustomAction.h"
#include "Vela/Core/Containers/INamedAttributes.h"

#include <memory>

namespace Vela::AppEngine
{
// Makes the actions of one custom action type from the attributes of their ACTION elements;
// registered with the skin model factory under the type's name.
// Thread: the one that loads the skin.
class ICustomActionFactory
{
public:
    // Returns the previous log; null stops the reports.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // A new action, or null when the attributes do not make one.
    virtual std::unique_ptr<ICustomAction> CreateAction(Containers::IConstNamedAttributes const& attributes) const = 0;
    virtual ~ICustomActionFactory() = default;
};
}

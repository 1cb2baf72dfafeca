#pragma once

#include "Vela/AppEngine/IAppModelConnect.h"
#include "Vela/Core/IMessageLog.h"

namespace Vela::AppEngine
{
// An action of a type registered from code: it finds the model objects it names in Link and
// performs its work in Execute. Its wrapper in the skin model owns it.
// Thread: the one that loads the skin for the set-up; Execute on the one that runs the
// model's actions (GUI).
class ICustomAction
{
public:
    // The log that receives the resolution errors, or null; returns the previous one.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // True when everything the action needs was found.
    virtual bool Link(IAppModelConnect& connection) = 0;
    // Forgets every object Link found.
    virtual void Unlink() = 0;
    virtual void Execute() = 0;
    virtual ~ICustomAction() = default;
};
}

#pragma once

#include "Vela/AppEngine/TConnectCommandBase.h"

namespace Vela::AppEngine
{
// Connects the target to the object by reference under the object's identifier: formula
// objects bind their free names this way, a FOREACH collection its sources.
// Thread: the one that builds the model; no lock.
//
// Target: the object to connect; Object: one of the interfaces of ModelObjectKinds.h.
template <class Target, class Object>
class TConnectByRefWithIdCommand : public TConnectCommandBase<Target, void (Target::*)(char const*, Object&)>
{
public:
    using TConnectCommandBase<Target, void (Target::*)(char const*, Object&)>::TConnectCommandBase;

    // True when the object was found and handed to the target.
    bool Execute() override
    {
        Object* const object = this->template FindObject<Object>();
        if (object == nullptr)
            return false;
        this->Connect(this->GetIdentifier(), *object);
        return true;
    }
};
}

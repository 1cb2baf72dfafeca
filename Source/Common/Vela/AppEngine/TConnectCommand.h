#pragma once

#include "Vela/AppEngine/TConnectCommandBase.h"

namespace Vela::AppEngine
{
// Connects the target to the object by pointer: links, multi-links, connections and value
// parameters.
// Thread: the one that builds the model; no lock.
//
// Target: the object to connect; Object: one of the interfaces of ModelObjectKinds.h.
template <class Target, class Object>
class TConnectCommand : public TConnectCommandBase<Target, void (Target::*)(Object*)>
{
public:
    using TConnectCommandBase<Target, void (Target::*)(Object*)>::TConnectCommandBase;

    // True when the object was found and handed to the target.
    bool Execute() override
    {
        Object* const object = this->template FindObject<Object>();
        if (object == nullptr)
            return false;
        this->Connect(object);
        return true;
    }
};
}

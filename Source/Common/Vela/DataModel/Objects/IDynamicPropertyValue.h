#pragma once

#include "Vela/Runtime/IDynamicObject.h"
#include "Vela/Serialization/ITypeSerializable.h"

namespace Vela::DataModel::Objects
{
// The value of a custom property: an object of a run-time class that stores its class
// identifier with its content, so that reading it back recreates the class through the
// object factory registry.
class IDynamicPropertyValue : public virtual Runtime::IDynamicObject, public virtual Serialization::ITypeSerializable
{
public:
    // A new value of the same class and content, owned by the caller.
    virtual IDynamicPropertyValue* Clone() const = 0;
    virtual bool IsEqual(IDynamicPropertyValue const& other) const = 0;
};
}

#pragma once

#include "Vela/Serialization/ISerializable.h"

namespace Vela::Serialization
{
// A serialisable object of a runtime type: it names its class so that a reader can
// recreate it through the object factory registry (see CTypeSerializer).
class ITypeSerializable : public virtual ISerializable
{
public:
    // The class identifier under which the class's factory is registered, a text
    // with static storage that the caller neither copies nor frees; or null for an
    // object that cannot be recreated.
    virtual char const* GetClassGUID() const = 0;
};
}

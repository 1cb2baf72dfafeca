#pragma once

#include "Vela/Serialization/ITypeSerializable.h"

namespace Vela::Math
{
// A number that is evaluated on every read: it may depend on other objects, as a
// composition or a parametrized formula does. Serialisable and creatable by class
// identifier, like every math object.
// Thread: any for evaluating, cloning and writing; whatever changes an object (reading
// it, a class's setters) needs its owner's synchronisation.
class IConstant : public virtual Serialization::ITypeSerializable
{
public:
    virtual double GetValue() const = 0;
    // A new object of the same class and state, owned by the caller.
    virtual IConstant* Clone() const = 0;
};
}

#pragma once

#include "Vela/Serialization/ITypeSerializable.h"

namespace Vela::Math
{
// A function of one variable: curves, position mappers, response curves and link
// transfer functions. Evaluation never fails; what a class answers outside its domain
// is said with the class.
// Thread: any for evaluating, cloning and writing; whatever changes an object (reading
// it, a class's setters) needs its owner's synchronisation.
class IFunction : public virtual Serialization::ITypeSerializable
{
public:
    virtual double Evaluate(double x) const = 0;
    // A new object of the same class and state, owned by the caller.
    virtual IFunction* Clone() const = 0;
};
}

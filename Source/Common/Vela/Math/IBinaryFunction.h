#pragma once

#include "Vela/Serialization/ITypeSerializable.h"

namespace Vela::Math
{
// A function of two variables, x then y: surfaces and the operators of formulas.
// Evaluation never fails.
// Thread: any for evaluating, cloning and writing; whatever changes an object (reading
// it, a class's setters) needs its owner's synchronisation.
class IBinaryFunction : public virtual Serialization::ITypeSerializable
{
public:
    virtual double Evaluate(double x, double y) const = 0;
    // A new object of the same class and state, owned by the caller.
    virtual IBinaryFunction* Clone() const = 0;
};
}

#pragma once

#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IFunction.h"

namespace Vela::Math
{
// A function of x and y whose value is function(binaryFunction(x, y)): what a formula makes
// of a function applied to an expression in x and y. Each member has its own owned flag.
// Thread: any for Evaluate, Clone and SerializeTo; DeSerializeFrom needs the owner's
// synchronisation.
class CBinaryFunctionComposition : public virtual IBinaryFunction
{
public:
    // The factory's: the shared Identity of the shared Average, both borrowed.
    CBinaryFunctionComposition();
    // Both members as passed, owned when ownership is 1. The value operations need both.
    CBinaryFunctionComposition(IFunction const* function, IBinaryFunction const* binaryFunction, int ownership);

    // "function", then "binaryFunction", each a typed record; both are attempted.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    char const* GetClassGUID() const override;
    double Evaluate(double x, double y) const override;
    // Owns clones of both members.
    IBinaryFunction* Clone() const override;
    // A member that cannot be read from a complete stream takes its default (the shared
    // Identity or Average, borrowed) and the other is still read. True when both were read,
    // otherwise the stream's IsIncremental.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    IFunction const* GetFunction() const { return m_Function.GetPointer(); }
    IBinaryFunction const* GetBinaryFunction() const { return m_BinaryFunction.GetPointer(); }

private:
    CBinaryFunctionComposition(CBinaryFunctionComposition const& other) = default;
    CBinaryFunctionComposition& operator=(CBinaryFunctionComposition const&) = delete;

    Core::TOwnershipWithClone<IFunction const> m_Function;
    Core::TOwnershipWithClone<IBinaryFunction const> m_BinaryFunction;
};
}

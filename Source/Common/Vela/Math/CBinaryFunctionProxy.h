#pragma once

#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/Math/IBinaryFunction.h"

namespace Vela::Math
{
// A function of x and y that evaluates through the function it holds: the placeholder of a named
// function parameter of a parametrized formula, bound later through SetFunction. Unbound, it
// borrows the shared Average function ((x + y) * 0.5).
// Thread: any for Evaluate, Clone and SerializeTo; SetFunction and DeSerializeFrom need the
// owner's synchronisation.
class CBinaryFunctionProxy : public virtual IBinaryFunction
{
public:
    // The factory makes it unbound.
    CBinaryFunctionProxy();
    // A null function leaves it unbound; otherwise it holds the function, owned when
    // ownership is 1.
    CBinaryFunctionProxy(IBinaryFunction const* function, int ownership);

    // "value": a typed record of the held function.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    char const* GetClassGUID() const override;
    double Evaluate(double x, double y) const override;
    // Owns a clone of the held function, also of a borrowed shared one.
    IBinaryFunction* Clone() const override;
    // A record that cannot be read from a complete stream unbinds the proxy and answers false;
    // an incremental stream keeps the function and answers true.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // Deletes the current function only when it is owned and is another object. A null
    // function unbinds the proxy.
    void SetFunction(IBinaryFunction const* function, int ownership);
    IBinaryFunction const* GetFunction() const { return m_function.GetPointer(); }

private:
    CBinaryFunctionProxy(CBinaryFunctionProxy const& other) = default;
    CBinaryFunctionProxy& operator=(CBinaryFunctionProxy const&) = delete;

    Core::TOwnershipWithClone<IBinaryFunction const> m_function;
};
}

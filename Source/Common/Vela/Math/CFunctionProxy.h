#pragma once

#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/Math/IFunction.h"

namespace Vela::Math
{
// A function of x that evaluates through the function it holds: the placeholder of a named
// function parameter of a parametrized formula, bound later through SetFunction. Unbound, it
// borrows the shared Identity function.
// Thread: any for Evaluate, Clone and SerializeTo; SetFunction and DeSerializeFrom need the
// owner's synchronisation.
class CFunctionProxy : public virtual IFunction
{
public:
    // The factory makes it unbound.
    CFunctionProxy();
    // A null function leaves it unbound; otherwise it holds the function, owned when
    // ownership is 1.
    CFunctionProxy(IFunction const* function, int ownership);

    // "value": a typed record of the held function.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    char const* GetClassGUID() const override;
    double Evaluate(double x) const override;
    // Owns a clone of the held function, also of a borrowed shared one.
    IFunction* Clone() const override;
    // A record that cannot be read from a complete stream unbinds the proxy and answers false;
    // an incremental stream keeps the function and answers true.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // Deletes the current function only when it is owned and is another object. A null
    // function unbinds the proxy.
    void SetFunction(IFunction const* function, int ownership);
    IFunction const* GetFunction() const { return m_function.GetPointer(); }

private:
    CFunctionProxy(CFunctionProxy const& other) = default;
    CFunctionProxy& operator=(CFunctionProxy const&) = delete;

    Core::TOwnershipWithClone<IFunction const> m_function;
};
}

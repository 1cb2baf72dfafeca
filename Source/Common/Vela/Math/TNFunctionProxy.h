#pragma once

#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IFunction.h"

namespace Vela::Math
{
// A function that evaluates through the function it holds: the placeholder of a named
// function parameter of a parametrized formula, bound later through SetFunction. Unbound, it
// borrows its default (see HeldMembers). The concrete classes give the value and the class.
// Thread: any for the value operation, Clone and SerializeTo; SetFunction and DeSerializeFrom
// need the owner's synchronisation.
//
// Object: IFunction or IBinaryFunction (instantiated in TNFunctionProxy.cpp).
template <class Object>
class TNFunctionProxy : public virtual Object
{
public:
    // "value": a typed record of the held function.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // A record that cannot be read from a complete stream unbinds the proxy and answers false;
    // an incremental stream keeps the function and answers true.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // Deletes the current function only when it is owned and is another object. A null
    // function unbinds the proxy.
    void SetFunction(Object const* function, int ownership);
    Object const* GetFunction() const { return m_Function.GetPointer(); }

protected:
    // Unbound: the factory's.
    TNFunctionProxy();
    // A null function leaves it unbound; otherwise it holds the function, owned when
    // ownership is 1.
    TNFunctionProxy(Object const* function, int ownership);
    // Owns a clone of the source's function, also of a borrowed shared one.
    TNFunctionProxy(TNFunctionProxy const& other) = default;
    TNFunctionProxy& operator=(TNFunctionProxy const&) = delete;

    Core::TOwnershipWithClone<Object const> m_Function;
};

extern template class TNFunctionProxy<IFunction>;
extern template class TNFunctionProxy<IBinaryFunction>;
}

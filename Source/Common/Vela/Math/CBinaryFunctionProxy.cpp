/*
 * Forwards x and y unchanged to a held function, while the base class does the holding and
 * binding.
 */
#include "Vela/Math/CBinaryFunctionProxy.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
CBinaryFunctionProxy::CBinaryFunctionProxy(IBinaryFunction const* function, int ownership)
    : TNFunctionProxy(function, ownership)
{
}

char const* CBinaryFunctionProxy::GetClassGUID() const
{
    return Runtime::ClassGuid::CBinaryFunctionProxy;
}

double CBinaryFunctionProxy::Evaluate(double x, double y) const
{
    // No null check is needed, because an unbound proxy still holds the shared Average.
    return m_Function.GetPointer()->Evaluate(x, y);
}

IBinaryFunction* CBinaryFunctionProxy::Clone() const
{
    // The copy constructor is private, so callers copy a proxy through here.
    return new CBinaryFunctionProxy(*this);
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CBinaryFunctionProxy, IBinaryFunction>(
    Runtime::ClassGuid::CBinaryFunctionProxy, Runtime::InterfaceGuid::IBinaryFunction);
}
}

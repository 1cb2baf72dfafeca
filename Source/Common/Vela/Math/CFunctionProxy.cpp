#include "Vela/Math/CFunctionProxy.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
CFunctionProxy::CFunctionProxy(IFunction const* function, int ownership)
    : TNFunctionProxy(function, ownership)
{
}

char const* CFunctionProxy::GetClassGUID() const
{
    return Runtime::ClassGuid::CFunctionProxy;
}

double CFunctionProxy::Evaluate(double x) const
{
    return m_Function.GetPointer()->Evaluate(x);
}

IFunction* CFunctionProxy::Clone() const
{
    return new CFunctionProxy(*this);
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CFunctionProxy, IFunction>(
    Runtime::ClassGuid::CFunctionProxy, Runtime::InterfaceGuid::IFunction);
}
}

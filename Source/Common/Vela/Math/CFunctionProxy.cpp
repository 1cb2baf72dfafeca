#include "Vela/Math/CFunctionProxy.h"

#include "Vela/Math/HeldMembers.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/IReadDataStream.h"

namespace Vela::Math
{
CFunctionProxy::CFunctionProxy()
{
    HeldMembers::SetDefault(m_function);
}

CFunctionProxy::CFunctionProxy(IFunction const* function, int ownership)
{
    SetFunction(function, ownership);
}

bool CFunctionProxy::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return HeldMembers::Write(stream, "value", m_function.GetPointer());
}

char const* CFunctionProxy::GetClassGUID() const
{
    return Runtime::ClassGuid::CFunctionProxy;
}

double CFunctionProxy::Evaluate(double x) const
{
    return m_function.GetPointer()->Evaluate(x);
}

IFunction* CFunctionProxy::Clone() const
{
    return new CFunctionProxy(*this);
}

bool CFunctionProxy::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    return HeldMembers::Read(stream, "value", m_function) || stream.IsIncremental();
}

void CFunctionProxy::SetFunction(IFunction const* function, int ownership)
{
    if (function == nullptr)
        HeldMembers::SetDefault(m_function);
    else
        m_function.Set(function, ownership == 1);
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CFunctionProxy, IFunction>(
    Runtime::ClassGuid::CFunctionProxy, Runtime::InterfaceGuid::IFunction);
}
}

#include "Vela/Math/CBinaryFunctionProxy.h"

#include "Vela/Math/HeldMembers.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/IReadDataStream.h"

namespace Vela::Math
{
CBinaryFunctionProxy::CBinaryFunctionProxy()
{
    HeldMembers::SetDefault(m_function);
}

CBinaryFunctionProxy::CBinaryFunctionProxy(IBinaryFunction const* function, int ownership)
{
    SetFunction(function, ownership);
}

bool CBinaryFunctionProxy::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return HeldMembers::Write(stream, "value", m_function.GetPointer());
}

char const* CBinaryFunctionProxy::GetClassGUID() const
{
    return Runtime::ClassGuid::CBinaryFunctionProxy;
}

double CBinaryFunctionProxy::Evaluate(double x, double y) const
{
    return m_function.GetPointer()->Evaluate(x, y);
}

IBinaryFunction* CBinaryFunctionProxy::Clone() const
{
    return new CBinaryFunctionProxy(*this);
}

bool CBinaryFunctionProxy::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    return HeldMembers::Read(stream, "value", m_function) || stream.IsIncremental();
}

void CBinaryFunctionProxy::SetFunction(IBinaryFunction const* function, int ownership)
{
    if (function == nullptr)
        HeldMembers::SetDefault(m_function);
    else
        m_function.Set(function, ownership == 1);
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CBinaryFunctionProxy, IBinaryFunction>(
    Runtime::ClassGuid::CBinaryFunctionProxy, Runtime::InterfaceGuid::IBinaryFunction);
}
}

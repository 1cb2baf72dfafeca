/*
 * Binds a placeholder to the function it evaluates through and carries that function through a
 * stream. The constructors and SetFunction put either the HeldMembers default or the caller's
 * function into one holder, the same one that is written and read.
 */
#include "Vela/Math/TNFunctionProxy.h"

#include "Vela/Math/HeldMembers.h"
#include "Vela/Serialization/IReadDataStream.h"

namespace Vela::Math
{
template <class Object>
TNFunctionProxy<Object>::TNFunctionProxy()
{
    HeldMembers::SetDefault(m_Function);
}

template <class Object>
TNFunctionProxy<Object>::TNFunctionProxy(Object const* function, int ownership)
{
    SetFunction(function, ownership);
}

template <class Object>
bool TNFunctionProxy<Object>::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return HeldMembers::Write(stream, "value", m_Function.GetPointer());
}

template <class Object>
bool TNFunctionProxy<Object>::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    return HeldMembers::Read(stream, "value", m_Function) || stream.IsIncremental();
}

template <class Object>
void TNFunctionProxy<Object>::SetFunction(Object const* function, int ownership)
{
    // Only ownership 1 hands the function over; with any other value it is borrowed and must
    // outlive its use here.
    if (function == nullptr)
        HeldMembers::SetDefault(m_Function);
    else
        m_Function.Set(function, ownership == 1);
}

template class TNFunctionProxy<IFunction>;
template class TNFunctionProxy<IBinaryFunction>;
}

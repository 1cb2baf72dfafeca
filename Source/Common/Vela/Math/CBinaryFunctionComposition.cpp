/*
 * Evaluates a function of x and y in two stages: the binary function reduces the pair to one
 * number, and the one-argument function maps that number. Construction, reading and cloning all
 * work on the same two holders, which evaluation then uses without a null check. No result is
 * cached, so each call asks both members again.
 */
#include "Vela/Math/CBinaryFunctionComposition.h"

#include "Vela/Math/HeldMembers.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/IReadDataStream.h"

namespace Vela::Math
{
CBinaryFunctionComposition::CBinaryFunctionComposition()
{
    HeldMembers::SetDefault(m_Function);
    HeldMembers::SetDefault(m_BinaryFunction);
}

// Any ownership other than 1 borrows both members, so the caller must then keep them alive as long
// as this object uses them.
CBinaryFunctionComposition::CBinaryFunctionComposition(IFunction const* function, IBinaryFunction const* binaryFunction,
                                                       int ownership)
    : m_Function(function, ownership == 1)
    , m_BinaryFunction(binaryFunction, ownership == 1)
{
}

bool CBinaryFunctionComposition::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // Separate locals keep && from skipping the second record when the first one fails.
    bool const function = HeldMembers::Write(stream, "function", m_Function.GetPointer());
    bool const binaryFunction = HeldMembers::Write(stream, "binaryFunction", m_BinaryFunction.GetPointer());
    return function && binaryFunction;
}

char const* CBinaryFunctionComposition::GetClassGUID() const
{
    return Runtime::ClassGuid::CBinaryFunctionComposition;
}

double CBinaryFunctionComposition::Evaluate(double x, double y) const
{
    // With a sum inside and a halving outside, (2, 4) gives 6, then 3.
    return m_Function.GetPointer()->Evaluate(m_BinaryFunction.GetPointer()->Evaluate(x, y));
}

IBinaryFunction* CBinaryFunctionComposition::Clone() const
{
    return new CBinaryFunctionComposition(*this);
}

bool CBinaryFunctionComposition::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    bool const function = HeldMembers::Read(stream, "function", m_Function);
    bool const binaryFunction = HeldMembers::Read(stream, "binaryFunction", m_BinaryFunction);
    // With one member unread, a complete stream gives false and an incremental one true.
    return (function && binaryFunction) || stream.IsIncremental();
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CBinaryFunctionComposition, IBinaryFunction>(
    Runtime::ClassGuid::CBinaryFunctionComposition, Runtime::InterfaceGuid::IBinaryFunction);
}
}

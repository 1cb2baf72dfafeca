/*
 * Applies a one-argument function to the value of a constant, giving another constant. The result
 * is worked out on every call and not stored, so a change in the inner constant shows in the next
 * value. Both members sit in holders that carry ownership through construction, reading and
 * cloning.
 */
#include "Vela/Math/CConstantComposition.h"

#include "Vela/Math/CConstant.h"
#include "Vela/Math/HeldMembers.h"
#include "Vela/Math/TFunction.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
// A single ownership value covers both arguments, and the new constant needs an owner. The shared
// Identity is therefore cloned, as owning the shared instance itself would end in deleting it.
CConstantComposition::CConstantComposition()
    : CConstantComposition(TFunction<&FunctionsLibrary::Identity>::GetInstance()->Clone(), new CConstant(0.0), 1)
{
}

CConstantComposition::CConstantComposition(IFunction const* function, IConstant const* constFunction, int ownership)
    : m_Function(function, ownership == 1)
    , m_ConstFunction(constFunction, ownership == 1)
{
}

bool CConstantComposition::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool const function = HeldMembers::Write(stream, "function", m_Function.GetPointer());
    bool const constFunction = HeldMembers::Write(stream, "constFunction", m_ConstFunction.GetPointer());
    return function && constFunction;
}

char const* CConstantComposition::GetClassGUID() const
{
    return Runtime::ClassGuid::CConstantComposition;
}

double CConstantComposition::GetValue() const
{
    // The inner constant comes first: with a squaring function over a constant 3, the value is 9.
    return m_Function.GetPointer()->Evaluate(m_ConstFunction.GetPointer()->GetValue());
}

IConstant* CConstantComposition::Clone() const
{
    return new CConstantComposition(*this);
}

bool CConstantComposition::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    bool const function = HeldMembers::Read(stream, "function", m_Function);
    bool const constFunction = HeldMembers::Read(stream, "constFunction", m_ConstFunction);
    // Unlike the composition over x and y, an incremental stream does not turn a missing member
    // into success.
    return function && constFunction;
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CConstantComposition, IConstant>(
    Runtime::ClassGuid::CConstantComposition, Runtime::InterfaceGuid::IConstant);
}
}

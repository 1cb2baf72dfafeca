#include "Vela/Math/CConstantComposition.h"

#include "Vela/Math/CConstant.h"
#include "Vela/Math/HeldMembers.h"
#include "Vela/Math/TFunction.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
CConstantComposition::CConstantComposition()
    : CConstantComposition(TFunction<&FunctionsLibrary::Identity>::GetInstance()->Clone(), new CConstant(0.0), 1)
{
}

CConstantComposition::CConstantComposition(IFunction const* function, IConstant const* constFunction, int ownership)
    : m_function(function, ownership == 1)
    , m_constFunction(constFunction, ownership == 1)
{
}

bool CConstantComposition::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool const function = HeldMembers::Write(stream, "function", m_function.GetPointer());
    bool const constFunction = HeldMembers::Write(stream, "constFunction", m_constFunction.GetPointer());
    return function && constFunction;
}

char const* CConstantComposition::GetClassGUID() const
{
    return Runtime::ClassGuid::CConstantComposition;
}

double CConstantComposition::GetValue() const
{
    return m_function.GetPointer()->Evaluate(m_constFunction.GetPointer()->GetValue());
}

IConstant* CConstantComposition::Clone() const
{
    return new CConstantComposition(*this);
}

bool CConstantComposition::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    bool const function = HeldMembers::Read(stream, "function", m_function);
    bool const constFunction = HeldMembers::Read(stream, "constFunction", m_constFunction);
    return function && constFunction;
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CConstantComposition, IConstant>(
    Runtime::ClassGuid::CConstantComposition, Runtime::InterfaceGuid::IConstant);
}
}

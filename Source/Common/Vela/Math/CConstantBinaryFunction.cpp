/*
 * Answers one stored number for every pair x and y, and can have that number replaced while others
 * hold the object. It reads and writes through the same ConstantValue helpers as the plain
 * constant.
 */
#include "Vela/Math/CConstantBinaryFunction.h"

#include "Vela/Math/ConstantValue.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
CConstantBinaryFunction::CConstantBinaryFunction(double value)
    : m_Value(value)
{
}

bool CConstantBinaryFunction::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return ConstantValue::Write(stream, m_Value);
}

char const* CConstantBinaryFunction::GetClassGUID() const
{
    return Runtime::ClassGuid::CConstantBinaryFunction;
}

// The parameters are unnamed because the result does not depend on them: holding 4, both (0, 0)
// and (7, -2) give 4.
double CConstantBinaryFunction::Evaluate(double, double) const
{
    return m_Value;
}

IBinaryFunction* CConstantBinaryFunction::Clone() const
{
    return new CConstantBinaryFunction(m_Value);
}

bool CConstantBinaryFunction::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    return ConstantValue::Read(stream, m_Value);
}

void CConstantBinaryFunction::SetValue(double value)
{
    // Whoever holds a pointer to this object sees the new number, while clones made earlier keep
    // theirs.
    m_Value = value;
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CConstantBinaryFunction, IBinaryFunction>(
    Runtime::ClassGuid::CConstantBinaryFunction, Runtime::InterfaceGuid::IBinaryFunction);
}
}

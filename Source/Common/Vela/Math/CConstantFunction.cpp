/*
 * Answers one stored number for every x, so a fixed value can stand wherever a function of x is
 * expected. The number can be replaced in place, and the next evaluation uses it.
 */
#include "Vela/Math/CConstantFunction.h"

#include "Vela/Math/ConstantValue.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
CConstantFunction::CConstantFunction(double value)
    : m_Value(value)
{
}

bool CConstantFunction::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return ConstantValue::Write(stream, m_Value);
}

char const* CConstantFunction::GetClassGUID() const
{
    return Runtime::ClassGuid::CConstantFunction;
}

double CConstantFunction::Evaluate(double) const
{
    return m_Value;
}

IFunction* CConstantFunction::Clone() const
{
    // Only the number is carried over, so the clone shares no state with this object and the
    // caller owns it.
    return new CConstantFunction(m_Value);
}

bool CConstantFunction::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    return ConstantValue::Read(stream, m_Value);
}

void CConstantFunction::SetValue(double value)
{
    // Unsynchronised, so evaluation on another thread must be kept out while the number changes.
    m_Value = value;
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CConstantFunction, IFunction>(
    Runtime::ClassGuid::CConstantFunction, Runtime::InterfaceGuid::IFunction);
}
}

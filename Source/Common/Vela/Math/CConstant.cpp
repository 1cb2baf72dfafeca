/*
 * Holds one number and answers it as a constant, with reading and writing left to the
 * ConstantValue helpers so that the record is handled in one place.
 */
#include "Vela/Math/CConstant.h"

#include "Vela/Math/ConstantValue.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
CConstant::CConstant(double value)
    : m_Value(value)
{
}

bool CConstant::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return ConstantValue::Write(stream, m_Value);
}

char const* CConstant::GetClassGUID() const
{
    return Runtime::ClassGuid::CConstant;
}

double CConstant::GetValue() const
{
    return m_Value;
}

IConstant* CConstant::Clone() const
{
    // The clone takes the number as it is now; a later SetValue on either object leaves the other
    // alone.
    return new CConstant(m_Value);
}

bool CConstant::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    return ConstantValue::Read(stream, m_Value);
}

void CConstant::SetValue(double value)
{
    // A plain store without a lock, so it must not run alongside a GetValue on another thread.
    m_Value = value;
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered =
    Runtime::RegisterClass<CConstant, IConstant>(Runtime::ClassGuid::CConstant, Runtime::InterfaceGuid::IConstant);
}
}

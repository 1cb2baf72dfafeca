/*
 * Implements a property value with no content, whose only observable trait is its class
 * identifier. GetProperty and GetConstProperty answer to that identifier alone, and IsEqual relies
 * on this by asking the other value for it, so no cast is needed. The class also registers itself
 * with the runtime under the same identifier.
 */
#include "Vela/DataModel/Objects/CEmptyDynamicPropertyValue.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

#include <cstring>

namespace Vela::DataModel::Objects
{
namespace
{
bool IsOwnClassGuid(char const* name)
{
    // The text is compared, not the pointer, so a caller's own copy of the identifier matches. The
    // null test must come first because strcmp may not be given null.
    return name != nullptr && std::strcmp(name, Runtime::ClassGuid::CEmptyDynamicPropertyValue) == 0;
}
}

void* CEmptyDynamicPropertyValue::GetProperty(char const* name)
{
    return IsOwnClassGuid(name) ? this : nullptr;
}

void const* CEmptyDynamicPropertyValue::GetConstProperty(char const* name) const
{
    return IsOwnClassGuid(name) ? this : nullptr;
}

IDynamicPropertyValue* CEmptyDynamicPropertyValue::Clone() const
{
    return new CEmptyDynamicPropertyValue();
}

bool CEmptyDynamicPropertyValue::IsEqual(IDynamicPropertyValue const& other) const
{
    return other.GetConstProperty(Runtime::ClassGuid::CEmptyDynamicPropertyValue) != nullptr;
}

char const* CEmptyDynamicPropertyValue::GetClassGUID() const
{
    return Runtime::ClassGuid::CEmptyDynamicPropertyValue;
}

bool CEmptyDynamicPropertyValue::SerializeTo(Serialization::IWriteDataStream&) const
{
    return true;
}

bool CEmptyDynamicPropertyValue::DeSerializeFrom(Serialization::IReadDataStream const&)
{
    return true;
}

namespace
{
// Runs while the library loads. Every custom-property description makes an empty value, so
// any image that uses custom properties links this unit and keeps the registration.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CEmptyDynamicPropertyValue, IDynamicPropertyValue>(
    Runtime::ClassGuid::CEmptyDynamicPropertyValue, Runtime::InterfaceGuid::IDynamicPropertyValue);
}
}

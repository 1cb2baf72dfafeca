/*
 * Keeps a custom property's description together with a default value it owns. The constructors
 * clone the source's default or start from an empty value, and both assignments go through
 * CopyFrom. GetDefaultValue dereferences the pointer unchecked, so Clone has to hand back an
 * object.
 */
#include "Vela/DataModel/Objects/CCustomPropertyInfo.h"

#include "Vela/DataModel/Objects/CEmptyDynamicPropertyValue.h"

namespace Vela::DataModel::Objects
{
CCustomPropertyInfo::CCustomPropertyInfo()
    : m_DefaultValue(new CEmptyDynamicPropertyValue())
{
}

CCustomPropertyInfo::CCustomPropertyInfo(IConstCustomPropertyInfo const& other)
    : m_DefaultValue(other.GetDefaultValue().Clone())
{
}

CCustomPropertyInfo::CCustomPropertyInfo(CCustomPropertyInfo const& other)
    : CObjectInfo(other)
    , m_DefaultValue(other.GetDefaultValue().Clone())
{
}

CCustomPropertyInfo::~CCustomPropertyInfo() = default;

CCustomPropertyInfo& CCustomPropertyInfo::operator=(IConstCustomPropertyInfo const& other)
{
    CopyFrom(other);
    return *this;
}

CCustomPropertyInfo& CCustomPropertyInfo::operator=(CCustomPropertyInfo const& other)
{
    CopyFrom(other);
    return *this;
}

IDynamicPropertyValue const& CCustomPropertyInfo::GetDefaultValue() const
{
    return *m_DefaultValue;
}

void CCustomPropertyInfo::CopyFrom(IConstCustomPropertyInfo const& other)
{
    // Copied silently so that listeners hear only the notification at the end, when the new
    // default is in place too.
    CopyInfoSilently(other);
    // The clone comes first: other may be this description.
    m_DefaultValue.reset(other.GetDefaultValue().Clone());
    NotifyInfoChanged();
}
}

#include "Vela/DataModel/Objects/CStringInfo.h"

namespace Vela::DataModel::Objects
{
CStringInfo::CStringInfo(IConstStringInfo const& other)
    : m_Default(other.GetDefault())
{
    CopyInfoSilently(other);
}

CStringInfo& CStringInfo::operator=(IConstStringInfo const& other)
{
    CopyFrom(other);
    return *this;
}

CStringInfo& CStringInfo::operator=(CStringInfo const& other)
{
    CopyFrom(other);
    return *this;
}

char const* CStringInfo::GetDefault() const
{
    return m_Default.GetString();
}

void CStringInfo::SetDefault(char const* text)
{
    m_Default = text;
    NotifyInfoChanged();
}

void CStringInfo::CopyFrom(IConstStringInfo const& other)
{
    CopyInfoSilently(other);
    // CCharString copes with a text that lies inside itself, so copying from this very
    // description is safe.
    m_Default = other.GetDefault();
    NotifyInfoChanged();
}
}

#include "Vela/DataModel/Objects/CProductInfo.h"

#include <cstring>

namespace Vela::DataModel::Objects
{
namespace
{
char* CopyText(char const* text)
{
    if (text == nullptr)
        return nullptr;
    std::size_t const size = std::strlen(text) + 1;
    char* const copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

// Copies before freeing, so that a text taken from this very field survives.
void ReplaceText(char*& field, char const* text)
{
    char* const copy = CopyText(text);
    delete[] field;
    field = copy;
}
}

CProductInfo::CProductInfo(char const* vendor, char const* name, char const* version, char const* rightsNotice,
                           char const* comment)
    : m_Vendor(vendor)
    , m_Name(CopyText(name))
    , m_Version(CopyText(version))
    , m_RightsNotice(CopyText(rightsNotice))
    , m_Comment(CopyText(comment))
{
}

CProductInfo::CProductInfo(CProductInfo const& other)
    : IConstObjectInfo()
    , IConstProductInfo()
    , m_Vendor(other.GetVendor())
    , m_Name(CopyText(other.GetName()))
    , m_Version(CopyText(other.GetVersion()))
    , m_RightsNotice(CopyText(other.GetRightsNotice()))
    , m_Comment(CopyText(other.GetComment()))
    , m_ShortName(other.GetShortName())
{
}

CProductInfo::CProductInfo(IConstProductInfo const& other)
    : m_Vendor(other.GetVendor())
    , m_Name(CopyText(other.GetName()))
    , m_Version(CopyText(other.GetVersion()))
    , m_RightsNotice(CopyText(other.GetRightsNotice()))
    , m_Comment(CopyText(other.GetComment()))
    , m_ShortName(other.GetShortName())
{
}

CProductInfo::~CProductInfo()
{
    delete[] m_Name;
    delete[] m_Version;
    delete[] m_RightsNotice;
    delete[] m_Comment;
}

CProductInfo& CProductInfo::operator=(CProductInfo const& other)
{
    CopyFrom(other);
    return *this;
}

CProductInfo& CProductInfo::operator=(IConstProductInfo const& other)
{
    CopyFrom(other);
    return *this;
}

char const* CProductInfo::GetName() const
{
    return m_Name;
}

char const* CProductInfo::GetComment() const
{
    return m_Comment;
}

Core::IEventProvider& CProductInfo::GetInfoChangedEventProvider() const
{
    return m_InfoChanged;
}

char const* CProductInfo::GetVendor() const
{
    return m_Vendor.GetString();
}

char const* CProductInfo::GetShortName() const
{
    if (m_ShortName.GetLength() == 0)
        return m_Name;
    return m_ShortName.GetString();
}

char const* CProductInfo::GetVersion() const
{
    return m_Version;
}

char const* CProductInfo::GetRightsNotice() const
{
    return m_RightsNotice;
}

void CProductInfo::SetName(char const* name)
{
    ReplaceText(m_Name, name);
    NotifyInfoChanged();
}

void CProductInfo::SetVersion(char const* version)
{
    ReplaceText(m_Version, version);
    NotifyInfoChanged();
}

void CProductInfo::SetRightsNotice(char const* rightsNotice)
{
    ReplaceText(m_RightsNotice, rightsNotice);
    NotifyInfoChanged();
}

void CProductInfo::SetComment(char const* comment)
{
    ReplaceText(m_Comment, comment);
    NotifyInfoChanged();
}

void CProductInfo::CopyFrom(IConstProductInfo const& other)
{
    SetComment(other.GetComment());
    SetRightsNotice(other.GetRightsNotice());
    SetName(other.GetName());
    // Read after the name: from this very product, an empty short name answers the name.
    char const* const shortName = other.GetShortName();
    if (m_ShortName != shortName)
    {
        m_ShortName = shortName;
        NotifyInfoChanged();
    }
    SetVersion(other.GetVersion());
    if (m_Vendor != other.GetVendor())
    {
        m_Vendor = other.GetVendor();
        NotifyInfoChanged();
    }
    NotifyInfoChanged();
}

void CProductInfo::NotifyInfoChanged() const
{
    m_InfoChanged.Notify();
}
}

/*
 * Keeps a product's texts and tells listeners when they change. Constructors fill the fields
 * directly and stay silent, while each setter stores its text and then raises the shared event.
 * Both assignments go through CopyFrom, which reuses those setters, so listeners are called in the
 * middle of a copy and can read a mixture of old and new texts until its last notification.
 */
#include "Vela/DataModel/Objects/CProductInfo.h"

namespace Vela::DataModel::Objects
{
CProductInfo::CProductInfo(char const* vendor, char const* name, char const* version, char const* rightsNotice,
                           char const* comment)
    : m_Vendor(vendor)
    , m_Name(name)
    , m_Version(version)
    , m_RightsNotice(rightsNotice)
    , m_Comment(comment)
{
}

// The short name is read through the getter, so an empty one arrives as the name. Copying a
// product named "A" without a short name stores "A" as the copy's short name; after SetName("B")
// the copy still answers "A", while the original would follow its name.
CProductInfo::CProductInfo(CProductInfo const& other)
    : IConstObjectInfo()
    , IConstProductInfo()
    , m_Vendor(other.GetVendor())
    , m_Name(other.GetName())
    , m_Version(other.GetVersion())
    , m_RightsNotice(other.GetRightsNotice())
    , m_Comment(other.GetComment())
    , m_ShortName(other.GetShortName())
{
}

CProductInfo::CProductInfo(IConstProductInfo const& other)
    : m_Vendor(other.GetVendor())
    , m_Name(other.GetName())
    , m_Version(other.GetVersion())
    , m_RightsNotice(other.GetRightsNotice())
    , m_Comment(other.GetComment())
    , m_ShortName(other.GetShortName())
{
}

// A parameter of the interface type does not make a copy assignment, so without this overload the
// compiler would declare its own, and plain assignment between two products would bypass CopyFrom.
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
    return m_Name.Get();
}

char const* CProductInfo::GetComment() const
{
    return m_Comment.Get();
}

// The provider is mutable, so listeners can be reached through a const product.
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
    // The choice is made on each call rather than stored, so a later SetName shows through. The
    // result is null when the name is null too.
    if (m_ShortName.GetLength() == 0)
        return m_Name.Get();
    return m_ShortName.GetString();
}

char const* CProductInfo::GetVersion() const
{
    return m_Version.Get();
}

char const* CProductInfo::GetRightsNotice() const
{
    return m_RightsNotice.Get();
}

void CProductInfo::SetName(char const* name)
{
    // The text is stored before the event is raised, so a listener that calls GetName from its
    // callback reads the new name. The other setters keep the same order.
    m_Name.Replace(name);
    NotifyInfoChanged();
}

void CProductInfo::SetVersion(char const* version)
{
    m_Version.Replace(version);
    NotifyInfoChanged();
}

void CProductInfo::SetRightsNotice(char const* rightsNotice)
{
    m_RightsNotice.Replace(rightsNotice);
    NotifyInfoChanged();
}

void CProductInfo::SetComment(char const* comment)
{
    m_Comment.Replace(comment);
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
    // The vendor has no setter, so the comparison and the notification are done here.
    if (m_Vendor != other.GetVendor())
    {
        m_Vendor = other.GetVendor();
        NotifyInfoChanged();
    }
    // Every field now holds its new text, so a listener that reads the whole product on this call
    // sees a consistent state.
    NotifyInfoChanged();
}

void CProductInfo::NotifyInfoChanged() const
{
    m_InfoChanged.Notify();
}
}

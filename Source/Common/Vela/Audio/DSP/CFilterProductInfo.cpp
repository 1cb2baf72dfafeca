/*
 * Stores the texts and category of a product description and reports changes through its event
 * provider. The setters and CopyFrom share one pattern that compares, stores and then notifies, so
 * setting an equal value stays silent. The first constructor fills the fields directly, while the
 * two copying constructors and the assignment hand over to CopyFrom.
 */
#include "Vela/Audio/DSP/CFilterProductInfo.h"

namespace Vela::Audio::DSP
{
CFilterProductInfo::CFilterProductInfo(char const* vendor, char const* name, char const* version,
                                       char const* rightsNotice, char const* comment, int category,
                                       char const* shortName)
    : m_Vendor(vendor)
    , m_Name(name)
    , m_ShortName(shortName)
    , m_Version(version)
    , m_RightsNotice(rightsNotice)
    , m_Comment(comment)
    , m_Category(category)
{
}

// The category needs a value before CopyFrom runs because SetCategory compares against it. The
// event provider is not carried over, so notifications raised during construction reach nobody.
CFilterProductInfo::CFilterProductInfo(CFilterProductInfo const& other)
    : IConstObjectInfo()
    , IConstProductInfo()
    , IConstFilterProductInfo()
    , m_Category(0)
{
    CopyFrom(other);
}

CFilterProductInfo::CFilterProductInfo(IConstFilterProductInfo const& other)
    : m_Category(0)
{
    CopyFrom(other);
}

CFilterProductInfo& CFilterProductInfo::operator=(CFilterProductInfo const& other)
{
    CopyFrom(other);
    return *this;
}

char const* CFilterProductInfo::GetShortName() const
{
    return m_ShortName.GetLength() > 0 ? m_ShortName.GetString() : m_Name.GetString();
}

void CFilterProductInfo::SetVendor(char const* vendor)
{
    SetAndNotify(m_Vendor, vendor);
}

void CFilterProductInfo::SetName(char const* name)
{
    SetAndNotify(m_Name, name);
}

void CFilterProductInfo::SetRightsNotice(char const* rightsNotice)
{
    SetAndNotify(m_RightsNotice, rightsNotice);
}

void CFilterProductInfo::SetComment(char const* comment)
{
    SetAndNotify(m_Comment, comment);
}

void CFilterProductInfo::SetCategory(int category)
{
    if (category == m_Category)
        return;
    m_Category = category;
    m_InfoChanged.Notify();
}

void CFilterProductInfo::CopyFrom(IConstFilterProductInfo const& other)
{
    SetAndNotify(m_Comment, other.GetComment());
    SetAndNotify(m_RightsNotice, other.GetRightsNotice());
    SetAndNotify(m_Vendor, other.GetVendor());
    SetAndNotify(m_Name, other.GetName());
    // The copy stores the answer, not the fallback: if the source has only the name "A", a later
    // SetName("B") on the copy leaves its GetShortName at "A".
    SetAndNotify(m_ShortName, other.GetShortName());
    SetAndNotify(m_Version, other.GetVersion());
    SetCategory(other.GetCategory());
    // Listeners that refresh a whole display hear of every copy, even one that
    // changed nothing.
    m_InfoChanged.Notify();
}

void CFilterProductInfo::SetAndNotify(Vela::Core::CCharString& field, char const* text)
{
    if (field == text)
        return;
    // The text is stored first so that a listener reading it back gets the new one.
    field = text;
    m_InfoChanged.Notify();
}
}

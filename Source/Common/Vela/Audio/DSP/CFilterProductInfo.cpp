#include "Vela/Audio/DSP/CFilterProductInfo.h"

namespace Vela::Audio::DSP
{
CFilterProductInfo::CFilterProductInfo(char const* vendor, char const* name, char const* version,
                                       char const* rightsNotice, char const* comment, int category,
                                       char const* shortName)
    : m_vendor(vendor)
    , m_name(name)
    , m_shortName(shortName)
    , m_version(version)
    , m_rightsNotice(rightsNotice)
    , m_comment(comment)
    , m_category(category)
{
}

CFilterProductInfo::CFilterProductInfo(CFilterProductInfo const& other)
    : IConstObjectInfo(), IConstProductInfo(), IConstFilterProductInfo(), m_category(0)
{
    CopyFrom(other);
}

CFilterProductInfo::CFilterProductInfo(IConstFilterProductInfo const& other) : m_category(0)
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
    return m_shortName.GetLength() > 0 ? m_shortName.GetString() : m_name.GetString();
}

void CFilterProductInfo::SetVendor(char const* vendor)
{
    SetAndNotify(m_vendor, vendor);
}

void CFilterProductInfo::SetName(char const* name)
{
    SetAndNotify(m_name, name);
}

void CFilterProductInfo::SetRightsNotice(char const* rightsNotice)
{
    SetAndNotify(m_rightsNotice, rightsNotice);
}

void CFilterProductInfo::SetComment(char const* comment)
{
    SetAndNotify(m_comment, comment);
}

void CFilterProductInfo::SetCategory(int category)
{
    if (category == m_category)
        return;
    m_category = category;
    m_infoChanged.Notify();
}

void CFilterProductInfo::CopyFrom(IConstFilterProductInfo const& other)
{
    SetAndNotify(m_comment, other.GetComment());
    SetAndNotify(m_rightsNotice, other.GetRightsNotice());
    SetAndNotify(m_vendor, other.GetVendor());
    SetAndNotify(m_name, other.GetName());
    SetAndNotify(m_shortName, other.GetShortName());
    SetAndNotify(m_version, other.GetVersion());
    SetCategory(other.GetCategory());
    // Listeners that refresh a whole display hear of every copy, even one that
    // changed nothing.
    m_infoChanged.Notify();
}

void CFilterProductInfo::SetAndNotify(Vela::Core::CCharString& field, char const* text)
{
    if (field == text)
        return;
    field = text;
    m_infoChanged.Notify();
}
}

#include "Vela/Audio/Plugin/CPackageInfo.h"

namespace Vela::Audio::Plugin
{
CPackageInfo::CPackageInfo(char const* vendor, char const* familyTitle, char const* edition)
    : m_Vendor(vendor)
    , m_FamilyTitle(familyTitle)
    , m_Edition(edition)
{
}

void CPackageInfo::Assign(IPackageInfo const& other)
{
    // The getters never answer null, and assigning a text of this object to itself is safe.
    m_Vendor = other.GetVendor();
    m_FamilyTitle = other.GetFamilyTitle();
    m_Edition = other.GetEdition();
}
}

#include "Vela/Audio/Plugin/CPackageInfo.h"

namespace Vela::Audio::Plugin
{
CPackageInfo::CPackageInfo(char const* vendor, char const* familyTitle, char const* edition)
    : m_vendor(vendor), m_familyTitle(familyTitle), m_edition(edition)
{
}

void CPackageInfo::Assign(IPackageInfo const& other)
{
    // The getters never answer null, and assigning a text of this object to itself is safe.
    m_vendor = other.GetVendor();
    m_familyTitle = other.GetFamilyTitle();
    m_edition = other.GetEdition();
}
}

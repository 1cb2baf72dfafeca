#pragma once

#include "Vela/Audio/Plugin/IPackageInfo.h"
#include "Vela/Core/CCharString.h"

namespace Vela::Audio::Plugin
{
// A package description with its own copies of the three texts. The product unit keeps a
// static one; the engine keeps a copy of the product's.
// Thread: host while it changes (built with the product unit or the engine); any afterwards.
class CPackageInfo : public IPackageInfo
{
public:
    // Each text is copied; a null one stays unset and reads as "".
    explicit CPackageInfo(char const* vendor = nullptr, char const* familyTitle = nullptr,
                          char const* edition = nullptr);
    CPackageInfo(CPackageInfo const& other) = default;
    CPackageInfo& operator=(CPackageInfo const& other) = default;
    ~CPackageInfo() override = default;

    // Copies the other's vendor, family title and edition, in that order.
    void Assign(IPackageInfo const& other);

    char const* GetVendor() const override { return m_Vendor.GetString(); }
    char const* GetFamilyTitle() const override { return m_FamilyTitle.GetString(); }
    char const* GetEdition() const override { return m_Edition.GetString(); }

private:
    Vela::Core::CCharString m_Vendor;
    Vela::Core::CCharString m_FamilyTitle;
    Vela::Core::CCharString m_Edition;
};
}

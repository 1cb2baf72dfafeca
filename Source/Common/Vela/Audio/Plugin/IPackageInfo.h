#pragma once

namespace Vela::Audio::Plugin
{
// The package a plug-in ships in: its maker, the product family and the edition. The
// family title and the edition name the user's folder for the product; the vendor names
// the maker's folders.
// Thread: any, once built; the texts do not change while others read them.
class IPackageInfo
{
public:
    // Each text belongs to the object and is never null: an unset one reads as "".
    virtual char const* GetVendor() const = 0;
    virtual char const* GetFamilyTitle() const = 0;
    virtual char const* GetEdition() const = 0;
    virtual ~IPackageInfo() = default;
};
}

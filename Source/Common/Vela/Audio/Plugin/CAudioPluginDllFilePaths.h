#pragma once

#include "Vela/Audio/Plugin/CAudioPluginFilePathsBase.h"

namespace Vela::Audio::Plugin
{
class IPackageInfo;

// The paths of a plug-in module, worked out once and with the user's folders created:
// the data folder beside the module, the preferences folder (preferences root, vendor,
// module name) and the user folder (Documents, vendor, family title, edition) with its
// "Skins" and "Presets" folders.
// Thread: host (construction creates folders); any afterwards.
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase
{
public:
    // The vendor is the package's, or "Harrow Audio" without a package. A package with an
    // empty family title gives no user folder: the user, skins and presets paths stay
    // empty and nothing is created for them. Without a package the user folder is
    // Documents, vendor, module name.
    explicit CAudioPluginDllFilePaths(IPackageInfo const* packageInfo);
    CAudioPluginDllFilePaths(CAudioPluginDllFilePaths const&) = delete;
    CAudioPluginDllFilePaths& operator=(CAudioPluginDllFilePaths const&) = delete;

private:
    void SetUserFolder(char* userFolder);
};
}

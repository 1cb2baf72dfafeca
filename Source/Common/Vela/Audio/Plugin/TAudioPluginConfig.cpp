/*
 * Instantiates the settings template once for the module's paths and holds the process-wide
 * object.
 */
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"

namespace Vela::Audio::Plugin
{
template class TAudioPluginConfig<CAudioPluginDllFilePaths>;

CAudioPluginConfig& GetStaticSettings(IPackageInfo const* packageInfo)
{
    static CAudioPluginConfig config(packageInfo);
    return config;
}
}

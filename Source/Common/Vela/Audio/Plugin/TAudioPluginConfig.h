#pragma once

#include "Vela/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include <mutex>

namespace Vela::Audio::Plugin
{
class IPackageInfo;

// The process-wide static settings: the paths of the module and the global settings
// document built over them.
//
// Paths: an IAudioPluginDataPath constructible from an IPackageInfo const* (which may be
//        null), such as CAudioPluginDllFilePaths.
template <typename Paths>
class TAudioPluginConfig : public CAudioPluginInternalsBase::IStaticSettings
{
public:
    // Thread: host. Works out the paths (creating the user's folders) for the package.
    explicit TAudioPluginConfig(IPackageInfo const* packageInfo)
        : m_Paths(packageInfo)
        , m_Settings(m_Paths)
    {
    }
    TAudioPluginConfig(TAudioPluginConfig const&) = delete;
    TAudioPluginConfig& operator=(TAudioPluginConfig const&) = delete;

    using CParamInfoList = CAudioPluginInternalsBase::CParamInfoList;

    void InitializeOnce(CParamInfoList const* inputs, CParamInfoList const* extras) override
    {
        // Hosts may build instances on several threads; the later ones wait for the loaded
        // settings rather than seeing them half prepared.
        std::call_once(m_Initialized,
                       [&]
                       {
                           m_Settings.PrepareForParameters(inputs, extras);
                           m_Settings.LoadGlobalSettings();
                       });
    }
    CAudioPluginDefaultSettings& GetDefaultSettings() override { return m_Settings; }
    IAudioPluginDataPath const& GetDataPaths() const override { return m_Paths; }

private:
    std::once_flag m_Initialized;
    Paths m_Paths;
    CAudioPluginDefaultSettings m_Settings;
};

extern template class TAudioPluginConfig<CAudioPluginDllFilePaths>;
using CAudioPluginConfig = TAudioPluginConfig<CAudioPluginDllFilePaths>;

// Thread: any. The process's static settings, built on the first call with that call's
// package description (null allowed) and destroyed when the module unloads. Later calls
// get the same object whatever they pass; concurrent first calls wait for the one that
// builds it.
CAudioPluginConfig& GetStaticSettings(IPackageInfo const* packageInfo);
}

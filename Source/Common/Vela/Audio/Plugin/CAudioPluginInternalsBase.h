#pragma once

#include "Vela/Core/Containers/IVector.h"
#include "Vela/DataModel/Objects/IParamInfo.h"

namespace Vela::Audio::Plugin
{
class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;

// The plug-in engine between the host wrapper and the filter; one per effect instance.
class CAudioPluginInternalsBase
{
public:
    using CParamInfoList = Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo>;

    // What every engine of the process shares: the data paths and the global settings.
    // The engine receives it at construction and never deletes it.
    class IStaticSettings
    {
    public:
        // Thread: host, from each engine's constructor. Only the first call of the process
        // acts: it prepares the default settings for these input and extra parameters (null
        // means none) and loads the global settings file. A concurrent caller waits for it.
        virtual void InitializeOnce(CParamInfoList const* inputs, CParamInfoList const* extras) = 0;
        // Thread: any.
        virtual CAudioPluginDefaultSettings& GetDefaultSettings() = 0;
        // Thread: any.
        virtual IAudioPluginDataPath const& GetDataPaths() const = 0;
        virtual ~IStaticSettings() = default;
    };
};
}

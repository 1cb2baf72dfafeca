#pragma once

#include "Vela/Audio/Plugin/CPluginOptions.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/TIValue.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/DataModel/TICaptureObjectFactory.h"

namespace Vela::Math
{
class IFunction;
class IBinaryFunction;
}

namespace Vela::Serialization
{
class IHistoryManager;
class ISerializable;
}

namespace Vela::Audio::DSP
{
class IConstFilterProductInfo;
class IProcessInfo;
}

namespace Vela::Audio::Plugin
{
class IAudioPluginDataPath;
class IAudioPluginDefaultSettings;
class IAudioPluginModel;
class IMIDIController;
class IPackageInfo;
class IPresetsManager;

// The table of engine objects through which a GUI and the plug-in model reach the engine.
// Every entry is a plain pointer that the table does not own, and any may be null: a reader
// skips what it does not find. The engine keeps the objects alive until it hands out null
// connections at its shut-down.
class IPluginGUIConnections
{
public:
    using CInputParams =
        Vela::Containers::IVector<Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>>;
    using COutputParams = Vela::Containers::IVector<
        Vela::DataModel::TIConstCaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>>;
    using CInputStrings = Vela::Containers::IVector<
        Vela::DataModel::TICaptureObjectFactory<char const*, Vela::DataModel::Objects::IConstStringInfo>>;
    using CInputCurves =
        Vela::Containers::IVector<Vela::DataModel::TICaptureObjectFactory<Vela::Math::IFunction const&,
                                                                          Vela::DataModel::Objects::IConstCurveInfo>>;
    using CInputSurfaces =
        Vela::Containers::IVector<Vela::DataModel::TICaptureObjectFactory<Vela::Math::IBinaryFunction const&,
                                                                          Vela::DataModel::Objects::IConstSurfaceInfo>>;
    using CInputCustomProperties = Vela::Containers::IVector<Vela::DataModel::TICaptureObjectFactory<
        Vela::DataModel::Objects::IDynamicPropertyValue const&, Vela::DataModel::Objects::IConstCustomPropertyInfo>>;
    // The output lists hand out their factories through the read-only factory interface, but
    // not as const objects: a reader subscribes to a factory's change event without a cast.
    using COutputStrings = Vela::Containers::IVector<
        Vela::DataModel::TIConstCaptureObjectFactory<char const*, Vela::DataModel::Objects::IConstStringInfo>>;
    using COutputCurves = Vela::Containers::IVector<Vela::DataModel::TIConstCaptureObjectFactory<
        Vela::Math::IFunction const&, Vela::DataModel::Objects::IConstCurveInfo>>;
    using COutputSurfaces = Vela::Containers::IVector<Vela::DataModel::TIConstCaptureObjectFactory<
        Vela::Math::IBinaryFunction const&, Vela::DataModel::Objects::IConstSurfaceInfo>>;
    using COutputCustomProperties = Vela::Containers::IVector<Vela::DataModel::TIConstCaptureObjectFactory<
        Vela::DataModel::Objects::IDynamicPropertyValue const&, Vela::DataModel::Objects::IConstCustomPropertyInfo>>;

    virtual Vela::Audio::DSP::IConstFilterProductInfo const* GetProductInfo() const = 0;
    virtual IPackageInfo const* GetPackageInfo() const = 0;
    virtual Vela::Audio::DSP::IProcessInfo const* GetProcessInfo() const = 0;
    virtual Vela::Core::TIValue<int>* GetConnectedInputsCount() const = 0;
    virtual Vela::Core::TIValue<int>* GetConnectedOutputsCount() const = 0;
    virtual CInputParams* GetInputParams() const = 0;
    virtual CInputStrings* GetInputStrings() const = 0;
    virtual CInputCurves* GetInputCurves() const = 0;
    virtual CInputSurfaces* GetInputSurfaces() const = 0;
    virtual CInputCustomProperties* GetInputCustomProperties() const = 0;
    virtual COutputParams* GetOutputParams() const = 0;
    // The engine puts the host wrapper's extra parameter objects here: the filter's outputs
    // that the host sees as parameters.
    virtual CInputParams* GetPrivateOutputParams() const = 0;
    virtual COutputStrings* GetOutputStrings() const = 0;
    virtual COutputCurves* GetOutputCurves() const = 0;
    virtual COutputSurfaces* GetOutputSurfaces() const = 0;
    virtual COutputCustomProperties* GetOutputCustomProperties() const = 0;
    virtual IAudioPluginModel* GetPluginModel() const = 0;
    virtual Vela::Serialization::ISerializable* GetPluginState() const = 0;
    virtual Vela::Serialization::IHistoryManager* GetHistoryManager() const = 0;
    virtual IMIDIController* GetMIDIController() const = 0;
    virtual IAudioPluginDefaultSettings* GetDefaultSettings() const = 0;
    virtual Vela::Core::TIValue<bool>* GetMIDIInputDefault() const = 0;
    virtual Vela::Core::TIValue<bool>* GetMIDIOutputDefault() const = 0;
    virtual IPresetsManager* GetPresetsManager() const = 0;
    virtual IAudioPluginDataPath const* GetDataPath() const = 0;
    virtual Vela::Core::TIValue<double>* GetSampleRate() const = 0;
    virtual Vela::Core::TIValue<double>* GetMaxBlockSize() const = 0;
    virtual CPluginOptions GetOptions() const = 0;
    virtual ~IPluginGUIConnections() = default;
};
}

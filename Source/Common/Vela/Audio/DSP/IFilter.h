#pragma once

#include "Vela/Audio/DSP/CProcessContext.h"
#include "Vela/Audio/DSP/CProcessSetup.h"
#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Audio/DSP/IFilterProperties.h"
#include "Vela/Audio/DSP/ILegacyPresets.h"
#include "Vela/Audio/DSP/IOutputDataSync.h"
#include "Vela/Audio/DSP/IProcessInfo.h"
#include "Vela/Core/Containers/IValueVector.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/IDirty.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"

namespace Vela::Serialization
{
class ISerializable;
}

namespace Vela::Audio::DSP
{
// The contract between a signal processor and the plug-in engine (and its bypass manager),
// which drive it without knowing its class: descriptions of its inputs and outputs in five
// kinds, set-up for a sample rate, new input values, blocks of real or silent input, and
// read-out of its output values.
// Thread: Initialize and Suspend on the host thread that resumes or suspends; Process,
// ProcessSilentInput, GetCurrentIOConfiguration and GetLatency on the audio thread (no
// allocation, no lock, no log, no file); OnSetupDone, UpdateOutputs and the output getters
// on the thread that publishes outputs. The engine's locking keeps them from overlapping.
class IFilter
{
public:
    using IParamsInfo = Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo>;
    using IStringsInfo = Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstStringInfo>;
    using ICurvesInfo = Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstCurveInfo>;
    using ISurfacesInfo = Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstSurfaceInfo>;
    using ICustomPropertiesInfo = Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstCustomPropertyInfo>;
    using IDirtyFlags = Vela::Containers::IVector<Vela::Core::IDirty>;

    // An independent copy with the same descriptions and settings, owned by the caller.
    virtual IFilter* Clone() const = 0;
    virtual IConstFilterProductInfo const& GetProductInfo() const = 0;
    virtual void Initialize(CProcessSetup const& setup, double sampleRate) = 0;
    virtual void Suspend() = 0;

    virtual IParamsInfo const& GetInputParamsInfo() const = 0;
    virtual IStringsInfo const& GetInputStringsInfo() const = 0;
    virtual ICurvesInfo const& GetInputCurvesInfo() const = 0;
    virtual ISurfacesInfo const& GetInputSurfacesInfo() const = 0;
    virtual ICustomPropertiesInfo const& GetInputCustomPropertiesInfo() const = 0;
    // New input values, applied without audio.
    virtual void UpdateProperties(IConstFilterProperties const& properties) = 0;

    virtual IProcessInfo const& GetProcessInfo() const = 0;
    virtual IIOConfiguration const& GetCurrentIOConfiguration() const = 0;
    // Samples of output that may follow the last input with sound; -1 for an endless tail.
    virtual int GetTailLength() const = 0;
    // Samples by which the output lags the input.
    virtual int GetLatency() const = 0;

    // One block with sound.
    virtual void Process(CProcessContext const& context) = 0;
    // One block whose input is silent: true when the filter processed it, false when it
    // only wrote silence.
    virtual bool ProcessSilentInput(CProcessContext const& context) = 0;
    // Forgets the signal history.
    virtual void Reset() = 0;
    // State that the engine saves and restores with its own, or null.
    virtual Vela::Serialization::ISerializable* GetInternalState() = 0;
    // The filter's own pace of output refreshes, or null to let the engine pace them.
    virtual IOutputDataSync* GetOutputDataSync() = 0;
    // Computes the outputs from the current input values without audio.
    virtual void OnSetupDone() = 0;
    // Brings the non-numeric output values up to date before they are read.
    virtual void UpdateOutputs() = 0;

    // Output values: one per description of the kind, in the same order. Strings, curves,
    // surfaces and custom properties carry one change flag per value, set by the filter
    // when the value changes and cleared by the reader that took it.
    virtual IParamsInfo const& GetExtraParamsInfo() const = 0;
    virtual Vela::Containers::IConstValueVector<double> const& GetExtraParamsValues() const = 0;
    virtual IParamsInfo const& GetOutputParamsInfo() const = 0;
    virtual Vela::Containers::IConstValueVector<double> const& GetOutputParamsValues() const = 0;
    virtual IStringsInfo const& GetOutputStringsInfo() const = 0;
    virtual Vela::Containers::IConstValueVector<char const*> const& GetOutputStringsValues() const = 0;
    virtual IDirtyFlags& GetOutputStringsDirtyFlags() = 0;
    virtual ICurvesInfo const& GetOutputCurvesInfo() const = 0;
    virtual Vela::Containers::IConstValueVector<Vela::Math::IFunction const&> const& GetOutputCurvesValues() const = 0;
    virtual IDirtyFlags& GetOutputCurvesDirtyFlags() = 0;
    virtual ISurfacesInfo const& GetOutputSurfacesInfo() const = 0;
    virtual Vela::Containers::IConstValueVector<Vela::Math::IBinaryFunction const&> const& GetOutputSurfacesValues()
        const = 0;
    virtual IDirtyFlags& GetOutputSurfacesDirtyFlags() = 0;
    virtual ICustomPropertiesInfo const& GetOutputCustomPropertiesInfo() const = 0;
    virtual Vela::Containers::IConstValueVector<Vela::DataModel::Objects::IDynamicPropertyValue const&> const&
    GetOutputCustomPropertiesValues() const = 0;
    virtual IDirtyFlags& GetOutputCustomPropertiesDirtyFlags() = 0;

    // The filter's built-in presets.
    virtual ILegacyPresets const& GetFactoryPresets() const = 0;

    virtual ~IFilter() = default;
};
}

#pragma once

#include "Vela/Audio/DSP/CBusInfo.h"
#include "Vela/Audio/DSP/CInputInfo.h"
#include "Vela/Audio/DSP/COutputInfo.h"
#include "Vela/Audio/DSP/IIOConfiguration.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/DataModel/CObjectInfo.h"

namespace Vela::Audio::DSP
{
// A channel layout that owns its descriptions. Its owner may rename entries or add buses
// through the writable lists; readers see the read-only interface.
// Thread: built and changed by its owner before the filter runs; then read from any thread.
class CIOConfiguration : public Vela::DataModel::CObjectInfo, public virtual IIOConfiguration
{
public:
    using CInputInfos =
        Vela::CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo, Vela::Containers::IVector<IInputInfo>>;
    using COutputInfos =
        Vela::CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo, Vela::Containers::IVector<IOutputInfo>>;
    using CBusInfos = Vela::CoreUtilities::TDynamicCollection<CBusInfo, IBusInfo, Vela::Containers::IVector<IBusInfo>>;

    // inputCount inputs named "In" and outputCount outputs named "Out" (a negative count
    // gives none), no buses. Input k takes name and comment from inputs[k] when the array is
    // given (it then holds inputCount descriptions); likewise the outputs.
    CIOConfiguration(int inputCount = 0, int outputCount = 0, char const* name = nullptr,
                     CInputInfo const* inputs = nullptr, COutputInfo const* outputs = nullptr);
    CIOConfiguration(CIOConfiguration const& other) = default;
    // Name and comment (one notification), then each list takes the other's count and
    // every entry is assigned from the other's.
    CIOConfiguration& operator=(CIOConfiguration const& other);

    Vela::Containers::IVector<IInputInfo> const& GetInputs() const override { return m_Inputs; }
    Vela::Containers::IVector<IOutputInfo> const& GetOutputs() const override { return m_Outputs; }
    Vela::Containers::IVector<IBusInfo> const& GetInputBuses() const override { return m_InputBuses; }
    Vela::Containers::IVector<IBusInfo> const& GetOutputBuses() const override { return m_OutputBuses; }

    // The owner's writable lists.
    CInputInfos& GetInputs() { return m_Inputs; }
    COutputInfos& GetOutputs() { return m_Outputs; }
    CBusInfos& GetInputBuses() { return m_InputBuses; }
    CBusInfos& GetOutputBuses() { return m_OutputBuses; }

private:
    CInputInfos m_Inputs;
    COutputInfos m_Outputs;
    CBusInfos m_InputBuses;
    CBusInfos m_OutputBuses;
};
}

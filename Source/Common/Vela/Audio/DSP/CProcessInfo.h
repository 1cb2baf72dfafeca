#pragma once

#include "Vela/Audio/DSP/CIOConfiguration.h"
#include "Vela/Audio/DSP/IProcessInfo.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"

namespace Vela::Audio::DSP
{
// A filter's channel layout: the main configuration "Main" and a list of alternatives,
// empty until the owner adds some. A filter owns one, or shares a function-local static
// one between its instances.
// Thread: built by its owner before the filter runs; then read from any thread.
class CProcessInfo : public CIOConfiguration, public virtual IProcessInfo
{
public:
    using CIOConfigurations = Vela::CoreUtilities::TDynamicCollection<CIOConfiguration, IIOConfiguration,
                                                                      Vela::Containers::IVector<IIOConfiguration>>;

    // The main configuration as CIOConfiguration builds it, named "Main".
    CProcessInfo(int inputCount, int outputCount, CInputInfo const* inputs = nullptr,
                 COutputInfo const* outputs = nullptr);
    CProcessInfo(CProcessInfo const& other) = default;
    CProcessInfo& operator=(CProcessInfo const& other) = default;

    Vela::Containers::IVector<IIOConfiguration> const& GetIOConfigurations() const override { return m_Configurations; }
    CIOConfigurations& GetIOConfigurations() { return m_Configurations; }

private:
    CIOConfigurations m_Configurations;
};
}

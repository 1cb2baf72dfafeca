#pragma once

#include "Plugins/Filters/CChorus.h"
#include "Vela/Audio/DSP/TStereoModulationFilter.h"

namespace PluginsFilters
{
// The stereo product's filter: one chorus voice per channel, their LFOs spread apart by
// "Spread" in place of "Phase".
// Thread: as IFilter; the engine serialises every call.
class CStereoChorus : public Vela::Audio::DSP::TStereoModulationFilter<CChorus>
{
public:
    CStereoChorus() = default;
    CStereoChorus(CStereoChorus const& other) = default;
    CStereoChorus& operator=(CStereoChorus const&) = delete;
    ~CStereoChorus() override = default;

    Vela::Audio::DSP::IFilter* Clone() const override;
    Vela::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override;
};
}

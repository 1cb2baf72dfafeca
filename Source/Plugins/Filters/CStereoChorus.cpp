#include "Plugins/Filters/CStereoChorus.h"

#include "Vela/Audio/DSP/CFilterProductInfo.h"

namespace PluginsFilters
{
Vela::Audio::DSP::IFilter* CStereoChorus::Clone() const
{
    return new CStereoChorus(*this);
}

Vela::Audio::DSP::IConstFilterProductInfo const& CStereoChorus::GetProductInfo() const
{
    // Hosts see the plug-in's own product texts; these name the filter inside the framework.
    static Vela::Audio::DSP::CFilterProductInfo const info(
        "Harrow Audio", "Harrow's Chorus (Stereo)", "2.0", "",
        "Classic stereo chorus: two voices whose oscillators run apart by the spread.", 9, "");
    return info;
}
}

// The stereo deliverable's answers: chorus-stereo links this edition and no other.
#include "Plugins/Chorus/CChorusEdition.h"

#include "Plugins/Filters/CStereoChorus.h"

namespace PluginsChorus
{
namespace
{
Vela::Audio::DSP::IFilter* CreateStereoChorus()
{
    return new PluginsFilters::CStereoChorus();
}
}

CChorusEdition GetChorusEdition()
{
    return {"Harrow's Chorus 4 (Stereo)", "HW Chorus 4 (Stereo)", "Stereo", 0x72303439, &CreateStereoChorus};
}
}

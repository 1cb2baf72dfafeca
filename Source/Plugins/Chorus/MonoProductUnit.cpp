// The mono deliverable's answers: chorus-mono links this edition and no other.
#include "Plugins/Chorus/CChorusEdition.h"

#include "Plugins/Filters/CChorus.h"

namespace PluginsChorus
{
namespace
{
Vela::Audio::DSP::IFilter* CreateMonoChorus()
{
    return new PluginsFilters::CChorus();
}
}

CChorusEdition GetChorusEdition()
{
    return {"Harrow's Chorus 4 (Mono)", "HW Chorus 4 (Mono)", "Mono", 0x62353169, &CreateMonoChorus};
}
}

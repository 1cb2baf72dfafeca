// The mono deliverable's answers: chorus-mono links this unit and no other.
#include "Vela/Audio/Plugin/ProductUnit.h"

#include "Plugins/Filters/CChorus.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"

namespace Vela::Audio::Plugin
{
namespace
{
// The host files a plug-in of category 5 as a plain effect.
constexpr int kCategory = 5;

// Built when the library loads, in this order, and destroyed when it unloads. The
// product carries no rights notice.
Vela::Audio::DSP::CFilterProductInfo const s_productInfo("Harrow Audio", "Harrow's Chorus 4 (Mono)", "4.1", "", "",
                                                         kCategory, "HW Chorus 4 (Mono)");
CPackageInfo const s_packageInfo("Harrow Audio", "Harrow's Chorus 4", "Mono");
}

Vela::Audio::DSP::IConstFilterProductInfo const* GetPluginProductInfo()
{
    return &s_productInfo;
}

IPackageInfo const* GetPluginPackageInfo()
{
    return &s_packageInfo;
}

std::int32_t GetPluginUniqueID()
{
    return 0x62353169;
}

double GetPluginDefaultOutputRefreshRate()
{
    return 50.0;
}

CPluginOptions GetPluginOptions()
{
    return CPluginOptions{{true, true, true, true, false}};
}

IPluginGUI* CreatePluginGUI()
{
    // The product has no editor yet.
    return nullptr;
}

Vela::Audio::DSP::IFilter* CreatePluginFilter()
{
    return new PluginsFilters::CChorus();
}
}

// The test product: the fake filter with extra parameters, filed as an instrument, no GUI.
#include "Common/VelaExt/VSTPlugin/Fakes/FakeProductUnit.h"

#include "Common/VelaExt/VSTPlugin/Fakes/CFakeExtrasFilter.h"

#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Audio/Plugin/ProductUnit.h"

namespace Vela::Audio::Plugin
{
namespace
{
// Both records have static storage because the getters below hand out their addresses, which have
// to stay valid after the call.
Vela::Audio::DSP::CFilterProductInfo const s_ProductInfo("Vela Tests", "Vela Test Plug", "1.2", "", "",
                                                         VelaExt::VSTPlugin::Testing::kFakeCategory, "Test Plug");
CPackageInfo const s_PackageInfo("Vela Tests", "Vela Test Plug", "Fake");
}

Vela::Audio::DSP::IConstFilterProductInfo const* GetPluginProductInfo()
{
    return &s_ProductInfo;
}

IPackageInfo const* GetPluginPackageInfo()
{
    return &s_PackageInfo;
}

std::int32_t GetPluginUniqueID()
{
    return VelaExt::VSTPlugin::Testing::kFakeUniqueID;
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
    // Null stands for no GUI; CreateVSTPlugTest relies on it when it expects an effect without
    // effFlagsHasEditor.
    return nullptr;
}

Vela::Audio::DSP::IFilter* CreatePluginFilter()
{
    // A new filter for each call, which the caller takes over. Its constructor logs nothing, so
    // the fake's log shows Initialize calls only.
    return new VelaExt::VSTPlugin::Testing::CFakeExtrasFilter();
}
}

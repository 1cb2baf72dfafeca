// The answers both chorus deliverables share: each links this unit with its own edition.
#include "Vela/Audio/Plugin/ProductUnit.h"

#include "Platform/Cocoa/X11/X11WindowSystem.h"
#include "Plugins/Chorus/CChorusEdition.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Audio/Plugin/SkinGUI/CreateSkinGUI.h"

namespace Vela::Audio::Plugin
{
namespace
{
using PluginsChorus::GetChorusEdition;

// The host files a plug-in of category 5 as a plain effect.
constexpr int kCategory = 5;

// The about box shows both under the product's name and version; the rights notice follows
// the licence the product ships in its "Legal" folder.
char const* const kRightsNotice = "\xC2\xA9 2026 Harrow Audio. MIT License.";
char const* const kComment = "A classic chorus, from a subtle doubling to a deep vibrato.";

// Built when the library loads, in this order, and destroyed when it unloads. The edition
// is asked each time rather than kept beside them: its answers are literals, right even
// before this library's objects are built.
Vela::Audio::DSP::CFilterProductInfo const s_ProductInfo("Harrow Audio", GetChorusEdition().productName, "4.1",
                                                         kRightsNotice, kComment, kCategory,
                                                         GetChorusEdition().productShortName);
CPackageInfo const s_PackageInfo("Harrow Audio", "Harrow's Chorus 4", GetChorusEdition().editionName);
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
    return GetChorusEdition().uniqueID;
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
    // The editor lives in the host's X11 windows. Choosing the backend opens no connection:
    // the first editor opening does, on the host's editor thread.
    static bool const s_WindowSystemChosen =
        Platform::Cocoa::InstallWindowSystem(Platform::Cocoa::CreateX11WindowSystem());
    static_cast<void>(s_WindowSystemChosen);
    return CreateSkinGUI();
}

Vela::Audio::DSP::IFilter* CreatePluginFilter()
{
    return GetChorusEdition().createFilter();
}
}

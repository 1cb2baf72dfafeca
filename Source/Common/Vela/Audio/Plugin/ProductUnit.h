#pragma once

#include "Vela/Audio/Plugin/CPluginOptions.h"

#include <cstdint>

namespace Vela::Audio::DSP
{
class IConstFilterProductInfo;
class IFilter;
}

// What the product unit answers: the one part of the source that differs between the
// deliverables. Each deliverable links exactly one unit that defines all of these; the
// host wrapper's effect factory calls them once per new effect instance.
namespace Vela::Audio::Plugin
{
class IPackageInfo;
class IPluginGUI;

// Thread: any. The unit's static product description, built when the library loads;
// never null, never freed by the caller.
Vela::Audio::DSP::IConstFilterProductInfo const* GetPluginProductInfo();
// Thread: any. The unit's static package description, as GetPluginProductInfo.
IPackageInfo const* GetPluginPackageInfo();
// Thread: any. The VST 2 unique identifier.
std::int32_t GetPluginUniqueID();
// Thread: any. Refreshes per second of the output values when no saved rate overrides it.
double GetPluginDefaultOutputRefreshRate();
// Thread: any.
CPluginOptions GetPluginOptions();
// Thread: host. A new GUI object for one effect instance, owned by the caller; null when
// the product has no editor.
IPluginGUI* CreatePluginGUI();
// Thread: host. A new filter for one effect instance, owned by the caller.
Vela::Audio::DSP::IFilter* CreatePluginFilter();
}

// The library's side of the entry: the effect that the product unit linked into this
// deliverable describes.
#include "VelaExt/VSTPlugin/CVSTPlug.h"
#include "VelaExt/VSTPlugin/Editor/CreateVSTPlug.h"

#include "Platform/VST2/PluginEntry.h"
#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/Plugin/IPluginGUI.h"
#include "Vela/Audio/Plugin/ProductUnit.h"

#include <memory>

namespace Platform::VST2
{
AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    namespace Plugin = Vela::Audio::Plugin;
    std::int32_t const uniqueID = Plugin::GetPluginUniqueID();
    // Held here until an engine takes them over.
    std::unique_ptr<Vela::Audio::DSP::IFilter> filter(Plugin::CreatePluginFilter());
    std::unique_ptr<Plugin::IPluginGUI> gui(Plugin::CreatePluginGUI());
    Plugin::CAudioPluginDescription description;
    description.filter = filter.get();
    description.gui = gui.get();
    description.productInfo = Plugin::GetPluginProductInfo();
    description.packageInfo = Plugin::GetPluginPackageInfo();
    description.defaultOutputRefreshRate = Plugin::GetPluginDefaultOutputRefreshRate();
    description.options = Plugin::GetPluginOptions();
    VelaExt::VSTPlugin::CVSTPlug* const effect = VelaExt::VSTPlugin::CreateVSTPlug(audioMaster, uniqueID, description);
    if (effect != nullptr)
    {
        filter.release();
        gui.release();
    }
    return effect;
}
}

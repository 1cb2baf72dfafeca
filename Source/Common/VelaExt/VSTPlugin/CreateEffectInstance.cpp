// The library's side of the entry: the effect that the product unit linked into this
// deliverable describes.
#include "VelaExt/VSTPlugin/CVSTPlug.h"
#include "VelaExt/VSTPlugin/CreateVSTPlug.h"

#include "Platform/VST2/PluginEntry.h"
#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/Plugin/IPluginGUI.h"
#include "Vela/Audio/Plugin/ProductUnit.h"

namespace Platform::VST2
{
// Gathers the product's parts into one description and hands it to CreateVSTPlug. The filter and
// GUI are raw pointers that this function must free itself when it gets null back, and must leave
// alone otherwise.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    namespace Plugin = Vela::Audio::Plugin;
    std::int32_t const uniqueID = Plugin::GetPluginUniqueID();
    Plugin::CAudioPluginDescription description;
    description.filter = Plugin::CreatePluginFilter();
    description.gui = Plugin::CreatePluginGUI();
    description.productInfo = Plugin::GetPluginProductInfo();
    description.packageInfo = Plugin::GetPluginPackageInfo();
    description.defaultOutputRefreshRate = Plugin::GetPluginDefaultOutputRefreshRate();
    description.options = Plugin::GetPluginOptions();
    VelaExt::VSTPlugin::CVSTPlug* const effect = VelaExt::VSTPlugin::CreateVSTPlug(audioMaster, uniqueID, description);
    // A product without a GUI needs no test of its own here, since deleting null does nothing. The
    // included interface headers give delete the complete types.
    if (effect == nullptr)
    {
        // No engine took them over.
        delete description.gui;
        delete description.filter;
    }
    return effect;
}
}

#include "VelaExt/VSTPlugin/Editor/CreateVSTPlug.h"

#include "VelaExt/VSTPlugin/CVSTPlug.h"
#include "VelaExt/VSTPlugin/Editor/VSTPlugEditor.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Vela/Audio/DSP/CProcessSetup.h"
#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/Plugin/IPluginGUI.h"

namespace VelaExt::VSTPlugin
{
namespace
{
// The rate that every effect starts at until the host sets its own.
constexpr double kFactorySampleRate = 44100.0;
}

CVSTPlug* CreateVSTPlug(Platform::VST2::audioMasterCallback audioMaster, std::int32_t uniqueID,
                        Vela::Audio::Plugin::CAudioPluginDescription const& description)
{
    if (description.filter == nullptr || audioMaster == nullptr)
        return nullptr;
    if (audioMaster(nullptr, Platform::VST2::audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    Vela::Audio::DSP::CProcessSetup setup;
    setup.applyDefaults = true;
    setup.variationsOrder = 2;
    description.filter->Initialize(setup, kFactorySampleRate);
    auto* const effect = new CVSTPlug(audioMaster, description);
    effect->setUniqueID(uniqueID);
    if (description.gui != nullptr)
    {
        effect->setEditor(new VSTPlugEditor(effect, description.gui));
        description.gui->SetConnections(&effect->GetEngine().GetConnections());
    }
    return effect;
}
}

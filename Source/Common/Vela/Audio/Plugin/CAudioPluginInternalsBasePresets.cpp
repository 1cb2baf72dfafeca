// The engine's presets as the presets manager shows them; the presets keep the lists, the
// current preset and the presets lock.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Audio/DSP/IConstFilterProductInfo.h"

#include <cstdio>

namespace Vela::Audio::Plugin
{
namespace
{
// The product as the host's log calls it, as the editor's boxes do: "This Plug-in" without a name.
char const* ProductNameOf(DSP::IConstFilterProductInfo const& product)
{
    char const* const name = product.GetName();
    return name != nullptr && name[0] != '\0' ? name : "This Plug-in";
}
}

Containers::IVector<IPreset>& CAudioPluginInternalsBase::GetFactoryPresets()
{
    return m_Presets.GetFactoryPresets();
}

Containers::IFolder<int> const& CAudioPluginInternalsBase::GetFactoryPresetsFolder() const
{
    return m_Presets.GetFactoryPresetsFolder();
}

Containers::IVector<IPreset>& CAudioPluginInternalsBase::GetUserPresets()
{
    return m_Presets.GetUserPresets();
}

Containers::IFolder<int> const& CAudioPluginInternalsBase::GetUserPresetsFolder() const
{
    return m_Presets.GetUserPresetsFolder();
}

char* CAudioPluginInternalsBase::GetCurrentPresetName() const
{
    return m_Presets.GetCurrentName();
}

int CAudioPluginInternalsBase::GetCurrentPresetIndex() const
{
    return m_Presets.GetCurrentIndex();
}

CPresetResult CAudioPluginInternalsBase::SelectPreviousPreset()
{
    return m_Presets.SelectPrevious();
}

CPresetResult CAudioPluginInternalsBase::SelectNextPreset()
{
    return m_Presets.SelectNext();
}

Core::IEventProvider& CAudioPluginInternalsBase::GetPresetChangedEvents()
{
    return m_Presets.GetChangedEvents();
}

bool CAudioPluginInternalsBase::LoadDefaultSettings()
{
    Core::CCharString failed;
    CPluginPresets::EDefaultPreset const result = m_Presets.ApplyDefaultPreset(failed);
    if (result == CPluginPresets::EDefaultPreset::Loaded)
        return true;
    ResetInputsToDefaults();
    // A new instance starts here, before any editor: the host's log is where its user can learn
    // that the saved default no longer loads. The file is left for them to mend or replace.
    if (result == CPluginPresets::EDefaultPreset::Failed)
        std::fprintf(stderr,
                     "%s: the default preset \"%s\" cannot be loaded. Starting with the factory defaults "
                     "instead; the file is kept as it is.\n",
                     ProductNameOf(GetProductInfo()), failed.GetString());
    return true;
}

void CAudioPluginInternalsBase::SetCurrentProgram(int index)
{
    m_Presets.SetCurrentProgram(index);
}

void CAudioPluginInternalsBase::ApplyPresetIndex()
{
    m_Presets.ApplyIndex();
}
}

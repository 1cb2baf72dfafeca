// The engine's presets as the presets manager shows them; the presets keep the lists, the
// current preset and the presets lock.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

namespace Vela::Audio::Plugin
{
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

bool CAudioPluginInternalsBase::SelectPreviousPreset()
{
    return m_Presets.SelectPrevious();
}

bool CAudioPluginInternalsBase::SelectNextPreset()
{
    return m_Presets.SelectNext();
}

Core::IEventProvider& CAudioPluginInternalsBase::GetPresetChangedEvents()
{
    return m_Presets.GetChangedEvents();
}

bool CAudioPluginInternalsBase::LoadDefaultSettings()
{
    if (!m_Presets.ApplyDefaultPreset())
        ResetInputsToDefaults();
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

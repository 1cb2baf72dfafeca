// The engine's presets: the two lists, the current preset and stepping through them.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Core/CAutoLock.h"

namespace Vela::Audio::Plugin
{
Containers::IVector<IPreset>& CAudioPluginInternalsBase::GetFactoryPresets()
{
    return *m_FactoryPresets;
}

Containers::IFolder<int> const& CAudioPluginInternalsBase::GetFactoryPresetsFolder() const
{
    return m_FactoryPresetsFolder;
}

Containers::IVector<IPreset>& CAudioPluginInternalsBase::GetUserPresets()
{
    return m_UserPresets;
}

Containers::IFolder<int> const& CAudioPluginInternalsBase::GetUserPresetsFolder() const
{
    return m_UserPresetsFolder;
}

char* CAudioPluginInternalsBase::GetCurrentPresetName() const
{
    Core::CAutoLock const lock(&m_PresetsLock);
    return m_CurrentPresetName.Duplicate();
}

int CAudioPluginInternalsBase::GetCurrentPresetIndex() const
{
    Core::CAutoLock const lock(&m_PresetsLock);
    return m_CurrentPresetIndex;
}

void CAudioPluginInternalsBase::SelectPreviousPreset()
{
    Core::CAutoLock const lock(&m_PresetsLock);
    --m_CurrentPresetIndex;
    ApplyPresetIndex();
}

void CAudioPluginInternalsBase::SelectNextPreset()
{
    Core::CAutoLock const lock(&m_PresetsLock);
    ++m_CurrentPresetIndex;
    ApplyPresetIndex();
}

Core::IEventProvider& CAudioPluginInternalsBase::GetPresetChangedEvents()
{
    return m_PresetChanged;
}

bool CAudioPluginInternalsBase::LoadDefaultSettings()
{
    if (m_DefaultPreset != nullptr)
        m_DefaultPreset->Apply();
    else
        ResetInputsToDefaults();
    return true;
}

void CAudioPluginInternalsBase::SetCurrentProgram(int index)
{
    {
        Core::CAutoLock const lock(&m_PresetsLock);
        m_CurrentPresetIndex = index;
        int const factoryCount = m_FactoryPresets->GetCount();
        if (index >= 0 && index < factoryCount)
            m_CurrentPresetName = m_FactoryPresets->GetAt(index).GetName();
        else if (index >= factoryCount && index - factoryCount < m_UserPresets.GetCount())
            m_CurrentPresetName = m_UserPresets.GetAt(index - factoryCount).GetName();
    }
    m_PresetChanged.Notify();
}

void CAudioPluginInternalsBase::ApplyPresetIndex()
{
    int const factoryCount = m_FactoryPresets->GetCount();
    int const total = factoryCount + m_UserPresets.GetCount();
    if (m_CurrentPresetIndex >= total)
        m_CurrentPresetIndex = 0;
    else if (m_CurrentPresetIndex < 0)
        m_CurrentPresetIndex = total > 0 ? total - 1 : 0;

    if (m_CurrentPresetIndex < factoryCount)
        m_FactoryPresets->GetAt(m_CurrentPresetIndex).Apply();
    else if (m_CurrentPresetIndex - factoryCount < m_UserPresets.GetCount())
        m_UserPresets.GetAt(m_CurrentPresetIndex - factoryCount).Apply();
}
}

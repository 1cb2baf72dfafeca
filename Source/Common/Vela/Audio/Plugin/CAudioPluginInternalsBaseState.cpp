// The plug-in state document and the preset files that hold it. The engine keeps no preset
// files and no state document of its own: the lists stay empty, and every request to write
// or read a document answers false with nothing changed.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Core/CAutoLock.h"

namespace Vela::Audio::Plugin
{
bool CAudioPluginInternalsBase::SerializeTo(Serialization::IWriteDataStream&) const
{
    return false;
}

bool CAudioPluginInternalsBase::DeSerializeFrom(Serialization::IReadDataStream const&)
{
    return false;
}

bool CAudioPluginInternalsBase::SaveState(Serialization::IWriteDataStream& stream) const
{
    if (!m_Options.IsStateSavingEnabled())
        return true;
    return SerializeTo(stream);
}

bool CAudioPluginInternalsBase::LoadState(Serialization::IReadDataStream const& stream)
{
    return DeSerializeFrom(stream);
}

void CAudioPluginInternalsBase::RefreshPresets()
{
    Core::CAutoLock const lock(&m_PresetsLock);
    m_UserPresets.SetCount(0, true);
    m_UserPresetsFolder.GetItems().SetCount(0);
    m_UserPresetsFolder.GetSubFolders().SetCount(0, true);
    m_DefaultPreset = nullptr;
}

bool CAudioPluginInternalsBase::SavePresetToFile(char const*)
{
    return false;
}

bool CAudioPluginInternalsBase::LoadPresetFromFile(char const*)
{
    return false;
}

bool CAudioPluginInternalsBase::SaveAsDefaultPreset()
{
    return false;
}

void CAudioPluginInternalsBase::ResetDefaultPreset()
{
    RefreshPresets();
}
}

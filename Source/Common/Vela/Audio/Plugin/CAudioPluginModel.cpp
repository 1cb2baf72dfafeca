#include "Vela/Audio/Plugin/CAudioPluginModel.h"

#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"

namespace Vela::Audio::Plugin
{
void CAudioPluginModel::GetModelFilePath(Vela::Core::CCharString& path) const
{
    IAudioPluginDataPath const* const paths = m_Connections.GetDataPath();
    path = paths != nullptr ? paths->GetModelFilePath() : "";
}

void CAudioPluginModel::GetSharedModelFilePath(Vela::Core::CCharString& path) const
{
    IAudioPluginDataPath const* const paths = m_Connections.GetDataPath();
    path = paths != nullptr ? paths->GetSharedModelFilePath() : "";
}

void CAudioPluginModel::GetGlobalModelFilePath(Vela::Core::CCharString& path) const
{
    IAudioPluginDataPath const* const paths = m_Connections.GetDataPath();
    path = paths != nullptr ? paths->GetGlobalModelFilePath() : "";
}

void CAudioPluginModel::SetConnections(IPluginGUIConnections const* connections)
{
    m_Connections.CopyFrom(connections);
}
}

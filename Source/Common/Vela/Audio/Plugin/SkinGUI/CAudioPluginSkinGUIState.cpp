// The GUI state's entry points; CEditorState reads and writes it.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Vela/Core/CAutoLock.h"

namespace Vela::Audio::Plugin
{
bool CAudioPluginSkinGUI::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    Core::CAutoLock const lock(&m_EditorLock);
    return SaveState(stream);
}

bool CAudioPluginSkinGUI::SaveState(Serialization::IWriteDataStream& stream) const
{
    return m_State.Write(stream);
}

bool CAudioPluginSkinGUI::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    // The skin builds without the lock.
    if (m_IsolationView.IsGUIThread())
    {
        LoadState(stream);
        return true;
    }
    Core::CAutoLock const lock(&m_EditorLock);
    // Open takes the lock to create the editor's view: the editor stays closed meanwhile.
    if (!m_Editor.IsOpen())
        LoadState(stream);
    else
        m_State.ReadForGUIThread(stream);
    return true;
}

void CAudioPluginSkinGUI::LoadState(Serialization::IReadDataStream const& stream)
{
    m_State.Read(stream);
}

void CAudioPluginSkinGUI::SetDataFolder(char const* folder)
{
    Core::CAutoLock const lock(&m_EditorLock);
    m_SkinFiles.SetDataFolder(Core::CCharString(folder));
    m_SkinWindow.GetParser().SetOtherAllowedFolder(m_SkinFiles.GetDataFolder());
}
}

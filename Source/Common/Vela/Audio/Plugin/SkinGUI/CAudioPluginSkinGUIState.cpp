// The GUI state that travels in the engine's state document: the skin choice, the
// changed-since-preset-loaded flag and the skin's own saved values.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <memory>
#include <utility>

namespace Vela::Audio::Plugin
{
bool CAudioPluginSkinGUI::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    Core::CAutoLock const lock(&m_GUILock);
    return SaveState(stream);
}

bool CAudioPluginSkinGUI::SaveState(Serialization::IWriteDataStream& stream) const
{
    bool const written = CGUIStateKeys::Write(stream, m_SkinFiles, m_PresetStatus);
    return stream.WriteObject("skin", m_SkinWindow) && written;
}

bool CAudioPluginSkinGUI::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    // The skin builds without the lock.
    if (m_IsolationView.IsGUIThread())
    {
        LoadState(stream);
        return true;
    }
    Core::CAutoLock const lock(&m_GUILock);
    // Open takes the lock to create the editor's view: the editor stays closed meanwhile.
    if (!m_Editor.IsOpen())
    {
        LoadState(stream);
        return true;
    }

    // Reads the skin window's "skin" object into a state of its own instead of its model: the
    // model belongs to the GUI thread while the editor is open.
    class CStateDeSerializer : public Serialization::IDeSerialize
    {
    public:
        CStateDeSerializer(AppEngine::CGUISkinWindow const& window, AppEngine::CSkinModel::CState& state)
            : m_Window(window)
            , m_State(state)
        {
        }
        bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
        {
            return m_Window.ReadState(stream, m_State);
        }

    private:
        AppEngine::CGUISkinWindow const& m_Window;
        AppEngine::CSkinModel::CState& m_State;
    };

    auto state = std::make_unique<CTempState>();
    if (ReadGUIState(stream, state->m_ChangedFlagChanged))
        m_SkinFiles.SetReloadPending();
    state->m_Incremental = stream.IsIncremental();
    CStateDeSerializer reader(m_SkinWindow, state->m_SkinState);
    state->m_HasSkinState = stream.ReadObject("skin", reader);
    state->m_Read = m_StateKeys.GetReadCount();
    // A host that sets states faster than the skin builds must not keep the GUI thread's pass
    // building: a read that still waits is replaced by this one (only its flag's change is still
    // told), and one posted call serves both. A read that comes while that call builds posts
    // the next, which runs in the next pass.
    bool const waiting = m_PendingState != nullptr;
    if (waiting)
        state->m_ChangedFlagChanged = state->m_ChangedFlagChanged || m_PendingState->m_ChangedFlagChanged;
    m_PendingState = std::move(state);
    if (!waiting && !PostToGUIThread(&CAudioPluginSkinGUI::ApplyDeferredState))
        m_PendingState.reset();
    return true;
}

void CAudioPluginSkinGUI::LoadState(Serialization::IReadDataStream const& stream)
{
    int connection = 0;
    int read = 0;
    {
        Core::CAutoLock const lock(&m_GUILock);
        bool changedFlag = false;
        // A choice that an earlier read on the host's thread changed is built here first.
        bool const reload = ReadGUIState(stream, changedFlag) || (m_SkinFiles.IsReloadPending() && m_Editor.IsOpen());
        if (changedFlag)
            m_PresetStatus.NotifyChanged();
        if (!reload)
        {
            stream.ReadObject("skin", m_SkinWindow);
            return;
        }
        m_SkinFiles.TakeReloadPending();
        connection = m_Editor.GetConnection();
        read = m_StateKeys.GetReadCount();
    }
    // Only an open editor reloads, and only on the GUI thread, without the lock, as Open does.
    CEditorTracker::CLock const lock = m_Editor.RunUnlocked(connection, [this] { LoadSkinWithoutAsking(); });
    // Closed, disconnected or given a newer state meanwhile: this skin state is stale.
    if (lock.IsEditorGone() || read != m_StateKeys.GetReadCount())
        return;
    stream.ReadObject("skin", m_SkinWindow);
}

bool CAudioPluginSkinGUI::ReadGUIState(Serialization::IReadDataStream const& stream, bool& changedFlag)
{
    CGUIStateKeys::CRead const read =
        m_StateKeys.Read(stream, m_SkinFiles, m_PresetStatus, m_Connections.GetDefaultSettings());
    // A skin choice under way belonged to the preset that this read replaces.
    if (m_SkinLoader.IsChoiceWaiting())
        m_Windows.Post(new System::TGuardedCommand<CSkinLoader>(
            m_Liveness.Watch(), Core::TCommand<CSkinLoader>(&CSkinLoader::CloseChoice, &m_SkinLoader)));
    changedFlag = read.m_ChangedFlagChanged;
    return m_Editor.IsOpen() && read.m_ChoiceChanged;
}

void CAudioPluginSkinGUI::ApplyDeferredState()
{
    std::unique_ptr<CTempState> state;
    auto const applySkinState = [this, &state]
    {
        // A later read brought newer values, or applies its own soon.
        if (state->m_HasSkinState && state->m_Read == m_StateKeys.GetReadCount())
            m_SkinWindow.SetModelState(state->m_SkinState, state->m_Incremental);
    };
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_GUILock);
        state = std::move(m_PendingState);
        if (state == nullptr)
            return;
        if (state->m_ChangedFlagChanged)
            m_PresetStatus.NotifyChanged();
        // One build serves every read that changed the choice meanwhile; a closed editor builds
        // the current choice at its next Open.
        bool const reload = m_SkinFiles.TakeReloadPending() && m_Editor.IsOpen();
        if (!reload)
        {
            applySkinState();
            return;
        }
        connection = m_Editor.GetConnection();
    }
    CEditorTracker::CLock const lock = m_Editor.RunUnlocked(connection, [this] { LoadSkinWithoutAsking(); });
    if (!lock.IsEditorGone())
        applySkinState();
}

void CAudioPluginSkinGUI::SetDataFolder(char const* folder)
{
    Core::CAutoLock const lock(&m_GUILock);
    m_SkinFiles.SetDataFolder(Core::CCharString(folder));
    m_SkinWindow.GetParser().SetOtherAllowedFolder(m_SkinFiles.GetDataFolder());
}
}

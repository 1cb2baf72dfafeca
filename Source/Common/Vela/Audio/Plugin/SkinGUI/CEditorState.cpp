#include "Vela/Audio/Plugin/SkinGUI/CEditorState.h"

#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"
#include "Vela/Audio/Plugin/SkinGUI/CGUIStateKeys.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinLoader.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/TCommand.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/System/CLivenessToken.h"

#include <utility>

namespace Vela::Audio::Plugin
{
// Whether the changed-since-preset-loaded flag changed, and the skin's state when the stream
// held one.
struct CEditorState::CTempState
{
    bool m_ChangedFlagChanged = false;
    bool m_Incremental = false;
    bool m_HasSkinState = false;
    AppEngine::CSkinModel::CState m_SkinState;
    // The count of reads when this one was made: a later read supersedes its skin state.
    int m_Read = 0;
};

CEditorState::CEditorState(CParts const& parts)
    : m_Parts(parts)
{
}

CEditorState::~CEditorState() = default;

bool CEditorState::Write(Serialization::IWriteDataStream& stream) const
{
    // The skin's values of a read whose skin still builds: the keys already name its skin.
    class CStateSerializer : public Serialization::ISerialize
    {
    public:
        explicit CStateSerializer(AppEngine::CSkinModel::CState const& state)
            : m_State(state)
        {
        }
        bool SerializeTo(Serialization::IWriteDataStream& stream) const override
        {
            return AppEngine::CGUISkinWindow::WriteState(stream, m_State);
        }

    private:
        AppEngine::CSkinModel::CState const& m_State;
    };

    bool const written = CGUIStateKeys::Write(stream, m_Parts.skinFiles, m_Parts.presetStatus);
    if (m_Waiting != nullptr && m_Waiting->m_HasSkinState && !m_Waiting->m_Incremental &&
        m_Waiting->m_Read == m_Parts.stateKeys.GetReadCount())
        return stream.WriteObject("skin", CStateSerializer(m_Waiting->m_SkinState)) && written;
    return stream.WriteObject("skin", m_Parts.skinWindow) && written;
}

void CEditorState::Read(Serialization::IReadDataStream const& stream)
{
    int connection = 0;
    int read = 0;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        bool changedFlag = false;
        // A choice that an earlier read on the host's thread changed is built here first.
        bool const reload =
            ReadGUIState(stream, changedFlag) || (m_Parts.skinFiles.IsReloadPending() && m_Parts.editor.IsOpen());
        if (changedFlag)
            m_Parts.presetStatus.NotifyChanged();
        if (!reload)
        {
            stream.ReadObject("skin", m_Parts.skinWindow);
            return;
        }
        // A whole state's skin builds on a later pass, out of the state load that reads it: a
        // host's chunk taken meanwhile is this document, its skin's values included (Write).
        if (!stream.IsIncremental())
        {
            m_Parts.skinFiles.SetReloadPending();
            WaitForGUIThread(stream, false);
            return;
        }
        m_Parts.skinFiles.TakeReloadPending();
        connection = m_Parts.editor.GetConnection();
        read = m_Parts.stateKeys.GetReadCount();
    }
    // Only an open editor reloads, and only on the GUI thread, without the lock, as Open does.
    CEditorTracker::CLock const lock =
        m_Parts.editor.RunUnlocked(connection, [this] { m_Parts.skinLoader.LoadWithoutAsking(); });
    // Closed, disconnected or given a newer state meanwhile: this skin state is stale.
    if (lock.IsEditorGone() || read != m_Parts.stateKeys.GetReadCount())
        return;
    stream.ReadObject("skin", m_Parts.skinWindow);
}

void CEditorState::ReadForGUIThread(Serialization::IReadDataStream const& stream)
{
    bool changedFlag = false;
    if (ReadGUIState(stream, changedFlag))
        m_Parts.skinFiles.SetReloadPending();
    WaitForGUIThread(stream, changedFlag);
}

void CEditorState::WaitForGUIThread(Serialization::IReadDataStream const& stream, bool changedFlag)
{
    // Reads the skin window's "skin" object into a state of its own instead of its model.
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

    auto state = std::make_shared<CTempState>();
    state->m_ChangedFlagChanged = changedFlag;
    state->m_Incremental = stream.IsIncremental();
    CStateDeSerializer reader(m_Parts.skinWindow, state->m_SkinState);
    state->m_HasSkinState = stream.ReadObject("skin", reader);
    state->m_Read = m_Parts.stateKeys.GetReadCount();
    // A host that sets states faster than the skin builds must not keep the GUI thread's pass
    // building: a read that still waits is replaced by this one (only its flag's change is still
    // told), and one posted call serves both. A read that comes while that call builds posts
    // the next, which runs in the next pass.
    if (m_Waiting != nullptr)
        state->m_ChangedFlagChanged = state->m_ChangedFlagChanged || m_Waiting->m_ChangedFlagChanged;
    m_Waiting = std::move(state);
    PostDeferredState();
}

void CEditorState::ForgetWaitingRead()
{
    m_Waiting.reset();
    m_Posted = false;
}

bool CEditorState::ReadGUIState(Serialization::IReadDataStream const& stream, bool& changedFlag)
{
    CGUIStateKeys::CRead const read = m_Parts.stateKeys.Read(stream, m_Parts.skinFiles, m_Parts.presetStatus,
                                                             m_Parts.connections.GetDefaultSettings());
    // A skin choice under way belonged to the preset that this read replaces.
    if (m_Parts.skinLoader.IsChoiceWaiting())
        m_Parts.windows.Post(new System::TGuardedCommand<CSkinLoader>(
            m_Parts.liveness.Watch(), Core::TCommand<CSkinLoader>(&CSkinLoader::CloseChoice, &m_Parts.skinLoader)));
    changedFlag = read.m_ChangedFlagChanged;
    return m_Parts.editor.IsOpen() && read.m_ChoiceChanged;
}

void CEditorState::ApplyDeferredState()
{
    std::shared_ptr<CTempState> state;
    // The caller holds the editor lock. The read stays the one that waits until its values are in
    // the skin, so that the state written meanwhile is this read's.
    auto const applySkinState = [this, &state]
    {
        // A later read brought newer values, or applies its own soon.
        if (state->m_HasSkinState && state->m_Read == m_Parts.stateKeys.GetReadCount())
            m_Parts.skinWindow.SetModelState(state->m_SkinState, state->m_Incremental);
        if (m_Waiting == state)
            m_Waiting.reset();
    };
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        m_Posted = false;
        state = m_Waiting;
        if (state == nullptr)
            return;
        if (std::exchange(state->m_ChangedFlagChanged, false))
            m_Parts.presetStatus.NotifyChanged();
        // One build serves every read that changed the choice meanwhile; a closed editor builds
        // the current choice at its next Open.
        bool const reload = m_Parts.skinFiles.TakeReloadPending() && m_Parts.editor.IsOpen();
        if (!reload)
        {
            applySkinState();
            return;
        }
        connection = m_Parts.editor.GetConnection();
    }
    bool gaveWay = false;
    CEditorTracker::CLock const lock = m_Parts.editor.RunUnlocked(
        connection, [this, &gaveWay] { gaveWay = !m_Parts.skinLoader.LoadUnlessGivingWay(); });
    if (lock.IsEditorGone())
    {
        if (m_Waiting == state)
            m_Waiting.reset();
    }
    else if (gaveWay)
    {
        // The build gave way to an effect's close that waits for the GUI lock: the pass ends
        // without it, the close runs, and the next pass builds the choice, with the values of
        // whichever read waits by then.
        m_Parts.skinFiles.SetReloadPending();
        PostDeferredState();
    }
    else
    {
        applySkinState();
    }
}

void CEditorState::PostDeferredState()
{
    if (m_Posted)
        return;
    // The GUI thread takes no call once its views are gone.
    m_Posted = System::PostGuarded(m_Parts.isolationView.GetThreadInvoker(), m_Parts.liveness, *this,
                                   &CEditorState::ApplyDeferredState);
    if (!m_Posted)
        m_Waiting.reset();
}
}
